// The main-thread hand-off with the engine's run-on-main-thread queue as the poster, the way
// the launch installs it: tasks from workers run later, once each, on the main thread, in
// the order each worker handed them over; on the main thread, or before any poster is
// installed, a task runs at once.
#include "core/Thread.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "tests/support/EngineTest.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Tasks go through kelvo::Thread, which either runs them directly or gives them to the poster;
// with the engine's poster they wait in the scheduler until the test runs a frame. The poster and
// the choice of main thread are shared by all threads. Setting a poster makes the calling thread
// the main one, so each test installs it on its own thread before starting workers. The first test
// needs a start without a poster.
class ThreadTest : public testing_support::EngineTest {
protected:
    static void installEnginePoster() {
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            // This runs on the posting worker and only queues the task; the next frame runs it on
            // the test's thread.
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
    }
};

TEST_F(ThreadTest, BeforeAnyPosterATaskRunsAtOnceOnTheCallingThread) {
    std::thread::id ranOn;
    std::thread worker([&ranOn] {
        kelvo::Thread::runOnAppMainThread([&ranOn] { ranOn = std::this_thread::get_id(); });
        EXPECT_EQ(ranOn, std::this_thread::get_id()); // before runOnAppMainThread returned
    });
    // The id has to be taken before the join, because a joined thread object no longer has one.
    const std::thread::id workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(ranOn, workerId);

    int count = 0;
    kelvo::Thread::runOnAppMainThread([&count] { count++; });
    EXPECT_EQ(count, 1);
    // An empty task has nothing to call, so getting past this line is the check.
    kelvo::Thread::runOnAppMainThread(kelvo::Thread::Task()); // ignored
}

TEST_F(ThreadTest, OnTheMainThreadATaskRunsBeforeTheCallReturns) {
    installEnginePoster();
    std::vector<int> order;
    kelvo::Thread::runOnAppMainThread([&order] { order.push_back(1); });
    order.push_back(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // A task that was both run and queued would add a third entry in this frame.
    frames(1);
    EXPECT_EQ(order.size(), 2u) << "nothing was queued as well";
}

TEST_F(ThreadTest, WorkerTasksRunOnceEachOnTheMainThreadInPostingOrder) {
    installEnginePoster();
    constexpr int kWorkers = 4;
    constexpr int kTasks = 250;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    // One list per worker, since order is promised only among the tasks of the same worker.
    std::vector<std::vector<int>> ran(kWorkers);
    std::atomic<int> offMain{0};
    std::atomic<int> posted{0};

    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; w++) {
        workers.emplace_back([&, w] {
            for (int t = 0; t < kTasks; t++) {
                kelvo::Thread::runOnAppMainThread([&, w, t] {
                    if (std::this_thread::get_id() != mainThread) offMain++;
                    // The lock keeps the lists sound even if tasks wrongly ran on their workers,
                    // so the test fails by its checks and not by a data race.
                    std::lock_guard<std::mutex> lock(mutex);
                    ran[w].push_back(t);
                });
                posted++;
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    // All 4 x 250 = 1,000 tasks are handed over before the first frame, so the lists must still be
    // empty.
    ASSERT_EQ(posted, kWorkers * kTasks);
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& list : ran) EXPECT_TRUE(list.empty()) << "a task ran on its worker";
    }

    // One frame has to run the whole queue, however long it is.
    frames(1);
    EXPECT_EQ(offMain, 0);
    std::vector<int> expected(kTasks);
    for (int t = 0; t < kTasks; t++) expected[t] = t;
    for (int w = 0; w < kWorkers; w++) EXPECT_EQ(ran[w], expected) << "worker " << w;
    frames(2);
    for (int w = 0; w < kWorkers; w++) EXPECT_EQ(ran[w].size(), size_t(kTasks)) << "a task ran twice";
}

TEST_F(ThreadTest, TasksPostedWhileTheMainThreadRunsFramesArriveInOrder) {
    installEnginePoster();
    std::vector<int> ran;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // No lock guards the list: the tasks run on the main thread, and the worker only posts
        // them.
        for (int t = 0; t < 500; t++) kelvo::Thread::runOnAppMainThread([&ran, t] { ran.push_back(t); });
        done = true;
    });
    until([&] { return done.load(); }, 100000);
    worker.join();
    // The worker may post its last tasks after the last frame of the wait, so one more frame
    // collects them.
    frames(1);
    ASSERT_EQ(ran.size(), 500u);
    for (int t = 0; t < 500; t++) EXPECT_EQ(ran[t], t);
}

TEST_F(ThreadTest, ANewPosterMovesTheMainThread) {
    installEnginePoster();
    std::vector<std::string> posted;
    std::thread other([&posted] {
        // Installing from this thread makes it the main one, so its own task below runs directly
        // and the poster records nothing.
        kelvo::Thread::setOnRequestAppMainThreadCallback(
            [&posted](const kelvo::Thread::Task& task) { posted.push_back("posted"), task(); });
        int ranAtOnce = 0;
        kelvo::Thread::runOnAppMainThread([&ranAtOnce] { ranAtOnce++; });
        EXPECT_EQ(ranAtOnce, 1);
    });
    other.join();
    EXPECT_TRUE(posted.empty());
    // The thread that was main before now goes through the poster, which notes the call and runs
    // the task on the spot.
    kelvo::Thread::runOnAppMainThread([] {});
    EXPECT_EQ(posted, std::vector<std::string>{"posted"}); // this thread is a worker now
}

} // namespace
