// Timers: catch-up, delays, repeats, rescheduling, pausing and the main-thread queue.
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/scene/Layer.h"
#include "tests/support/EngineTest.h"

#include <atomic>
#include <map>
#include <thread>
#include <vector>

using namespace engine;

using SchedulerTest = testing_support::EngineTest;

// Runs timers by stepping whole frames of 1/60 s and then compares how often, and in which frame,
// their callbacks ran. Most tests hang a node on the running scene, since a node's timers tick
// only while it is on the stage and not paused. The last test posts work from other threads while
// the main thread keeps stepping frames, and joins the threads before it reads the results.
TEST_F(SchedulerTest, ShortIntervalCatchesUpWithinALongerFrame) {
    Node* n = Node::create();
    scene()->addChild(n);
    std::vector<int> perFrame;
    int count = 0;
    n->schedule(
        [&](float dt) {
            // Each call gets the interval as its dt, not the frame's 0.0167 s, even when two calls
            // share a frame.
            EXPECT_FLOAT_EQ(dt, 0.01f);
            ++count;
        },
        0.01f, "fast");
    for (int i = 0; i < 60; ++i) {
        int before = count;
        frames(1);
        perFrame.push_back(count - before);
    }
    // 1/60 s holds the 0.01 s interval once or twice: 100 calls a second.
    EXPECT_NEAR(count, 100, 1);
    // The first 0.0167 s holds one interval and leaves 0.0067 s over; with the next frame that
    // makes 0.0233 s, enough for two calls.
    for (int k : perFrame) EXPECT_TRUE(k == 1 || k == 2) << k;
}

TEST_F(SchedulerTest, DelayRepeatAndOneShot) {
    Node* n = Node::create();
    scene()->addChild(n);
    std::vector<unsigned> at;
    // The arguments are interval 0.5 s, two repeats and a delay of 1 s. The calls fall at 1.0, 1.5
    // and 2.0 s, which are frames 60, 90 and 120.
    n->schedule([&](float) { at.push_back(Director::getInstance()->getTotalFrames()); }, 0.5f, 2, 1.0f, "r");
    int once = 0;
    n->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    // Read before any frame is stepped, so the differences below count frames since scheduling.
    unsigned start = Director::getInstance()->getTotalFrames();
    // Four seconds run far past the last expected call, so an extra repeat would show as a fourth
    // entry.
    frames(240);
    ASSERT_EQ(at.size(), 3u) << "one call after the delay and two repeats";
    EXPECT_EQ(at[0] - start, 60u);
    EXPECT_EQ(at[1] - start, 90u);
    EXPECT_EQ(at[2] - start, 120u);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(n->isScheduled("once"));
    EXPECT_FALSE(n->isScheduled("r"));
}

TEST_F(SchedulerTest, ReschedulingAKeyUpdatesTheTimerInsteadOfAddingOne) {
    Node* n = Node::create();
    scene()->addChild(n);
    int a = 0, b = 0;
    n->schedule([&](float) { ++a; }, 1.0f, "k");
    n->schedule([&](float) { ++b; }, 0.5f, "k");
    frames(60);
    EXPECT_EQ(a, 0);
    // The second call replaced both callback and interval: 60 frames are 1 s, which holds two
    // intervals of 0.5 s.
    EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, UnschedulingInsideTheCallbackAndTargetPause) {
    Node* n = Node::create();
    scene()->addChild(n);
    int calls = 0, other = 0;
    n->schedule(
        [&](float) {
            ++calls;
            // The timer removes itself while it is being run; the one scheduled after it must
            // still get its call in that frame.
            n->unschedule("self");
        },
        "self");
    n->schedule([&](float) { ++other; }, "other");
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 3);

    n->pause();
    frames(3);
    EXPECT_EQ(other, 3);
    n->resume();
    frames(1);
    // One frame gives one call: the three paused frames are not made up for.
    EXPECT_EQ(other, 4);
}

TEST_F(SchedulerTest, NodeOffStageDoesNotTick) {
    Node* n = Node::create();
    // No parent owns the node at first or after its removal, so the test holds its own reference
    // until the end.
    n->retain();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "tick");
    frames(2);
    EXPECT_EQ(calls, 0);
    scene()->addChild(n);
    frames(2);
    EXPECT_EQ(calls, 2);
    // The false asks for no cleanup, so leaving the stage is what has to stop the ticks.
    n->removeFromParentAndCleanup(false);
    frames(2);
    EXPECT_EQ(calls, 2);
    n->release();
}

TEST_F(SchedulerTest, MainThreadQueueFromEightThreadsRunsEachTaskOnceInPostingOrder) {
    Scheduler* sch = Director::getInstance()->getScheduler();
    constexpr int kThreads = 8, kTasks = 500;
    std::map<int, std::vector<int>> seen; // only touched on the main thread
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i)
                sch->performFunctionInMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    seen[t].push_back(i);
                });
        });
    }
    // Frames run while the threads post.
    while (sch->pendingMainThreadFunctions() > 0 || seen.size() < kThreads) {
        frames(1);
        bool all = true;
        for (int t = 0; t < kThreads; ++t) all = all && seen[t].size() == kTasks;
        // The loop can also end on a queue that is empty only for a moment, while threads still
        // have tasks to post.
        if (all) break;
    }
    for (auto& th : threads) th.join();
    // After the joins nothing more can be posted, so this frame runs what was queued since the
    // loop ended.
    frames(1);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kTasks));
        // Order is checked within each thread's own tasks; how the threads mix is left open.
        for (int i = 0; i < kTasks; ++i) ASSERT_EQ(seen[t][i], i);
    }
}
