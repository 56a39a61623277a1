// Timers: catch-up, delays, repeats, rescheduling, pausing and the main-thread queue.
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/scene/Layer.h"
#include "tests/support/EngineTest.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

using SchedulerTest = testing_support::EngineTest;

// Registers callbacks with the scheduler, steps frames of 1/60 s and checks how often, when and in
// what order they ran. Some tests go through a node, whose timers run only while it is on stage
// and not paused; others call the Scheduler directly with a target pointer and a key, which
// together name one timer. Those targets are plain local ints that serve as identities. Since many
// callbacks capture locals by reference, such tests unschedule everything before they return. Work
// from other threads enters through performFunctionInMainThread and runs during a later frame.
TEST_F(SchedulerTest, ShortIntervalCatchesUpWithinALongerFrame) {
    Node* n = Node::create();
    scene()->addChild(n);
    std::vector<int> perFrame;
    int count = 0;
    n->schedule(
        [&](float dt) {
            // A timer with an interval is given that interval as dt, not the frame's time, because
            // one frame may hold several calls.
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
    // Time left over is carried on: the first 0.0167 s makes one call and leaves 0.0067 s, the
    // next frame brings that to 0.0233 s and makes two.
    for (int k : perFrame) EXPECT_TRUE(k == 1 || k == 2) << k;
}

TEST_F(SchedulerTest, DelayRepeatAndOneShot) {
    Node* n = Node::create();
    scene()->addChild(n);
    std::vector<unsigned> at;
    // The arguments after the function are the interval, the number of repeats and the delay.
    n->schedule([&](float) { at.push_back(Director::getInstance()->getTotalFrames()); }, 0.5f, 2, 1.0f, "r");
    int once = 0;
    n->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    unsigned start = Director::getInstance()->getTotalFrames();
    frames(240);
    ASSERT_EQ(at.size(), 3u) << "one call after the delay and two repeats";
    // The 1 s delay takes the place of the first interval and does not add to it, so the first
    // call comes at frame 60 and not 90. The repeats follow every 30 frames.
    EXPECT_EQ(at[0] - start, 60u);
    EXPECT_EQ(at[1] - start, 90u);
    EXPECT_EQ(at[2] - start, 120u);
    EXPECT_EQ(once, 1);
    // Timers that have made their last call remove themselves.
    EXPECT_FALSE(n->isScheduled("once"));
    EXPECT_FALSE(n->isScheduled("r"));
}

TEST_F(SchedulerTest, ReschedulingAKeyUpdatesTheTimerInsteadOfAddingOne) {
    Node* n = Node::create();
    scene()->addChild(n);
    int a = 0, b = 0;
    n->schedule([&](float) { ++a; }, 1.0f, "k");
    // The same key on the same node replaces both the function and the interval, so one second
    // brings two calls of the second function and none of the first.
    n->schedule([&](float) { ++b; }, 0.5f, "k");
    frames(60);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, UnschedulingInsideTheCallbackAndTargetPause) {
    Node* n = Node::create();
    scene()->addChild(n);
    int calls = 0, other = 0;
    n->schedule(
        [&](float) {
            ++calls;
            // The timer is removed while its own callback runs, and the other timer must still
            // tick in that frame.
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
    // One frame after resuming brings one call: the paused frames are not made up for.
    EXPECT_EQ(other, 4);
}

TEST_F(SchedulerTest, NodeOffStageDoesNotTick) {
    Node* n = Node::create();
    // With no parent, only this reference keeps the node alive once the pool lets go at the end of
    // the frame.
    n->retain();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "tick");
    frames(2);
    EXPECT_EQ(calls, 0);
    scene()->addChild(n);
    frames(2);
    EXPECT_EQ(calls, 2);
    // Passing false leaves out the cleanup, so it is leaving the stage that stops the ticking
    // here.
    n->removeFromParentAndCleanup(false);
    frames(2);
    EXPECT_EQ(calls, 2);
    n->release();
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationAndMayChangePriority) {
    Scheduler* sch = Director::getInstance()->getScheduler();
    std::vector<std::string> order;
    // Only the addresses are used; the values are never read.
    int targets[6];
    auto logAs = [&](const char* name) { return [&order, name](float) { order.push_back(name); }; };
    sch->scheduleUpdate(&targets[0], 0, false, logAs("zero1"));
    sch->scheduleUpdate(&targets[1], 5, false, logAs("five"));
    sch->scheduleUpdate(&targets[2], -3, false, logAs("minus3"));
    sch->scheduleUpdate(&targets[3], 0, false, logAs("zero2"));
    sch->scheduleUpdate(&targets[4], -3, false, logAs("minus3b"));
    // Registered last but run first, since this priority sorts below all the others here.
    sch->scheduleUpdate(&targets[5], Scheduler::PRIORITY_SYSTEM, false, logAs("system"));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"system", "minus3", "minus3b", "zero1", "zero2", "five"}));

    // The same priority keeps the place and takes the new function; another one moves it.
    sch->scheduleUpdate(&targets[0], 0, false, logAs("zero1'"));
    // Moving from priority 0 to 9 takes this update from before "five" to after it.
    sch->scheduleUpdate(&targets[3], 9, false, logAs("nine"));
    sch->unscheduleUpdate(&targets[5]);
    order.clear();
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"minus3", "minus3b", "zero1'", "five", "nine"}));
    for (int& t : targets) sch->unscheduleUpdate(&t);
    EXPECT_FALSE(sch->isUpdateScheduled(&targets[1]));
}

// What a callback does to the scheduler takes effect safely: its own key rescheduled takes
// the new function from the next call (the running one is not destroyed under it), timers
// it unschedules never fire, timers it starts count time from the next frame.
TEST_F(SchedulerTest, ACallbackMayRescheduleUnscheduleAndStartTimers) {
    Scheduler* sch = Director::getInstance()->getScheduler();
    int target = 0, other = 0;
    std::vector<std::string> log;
    sch->schedule([&](float) { log.push_back("early"); }, &other, 0, false, "early");
    const std::string mine(64, 'm'); // captured by value: on the heap with the function
    sch->schedule(
        [&, mine](float) {
            log.push_back("first " + std::to_string(mine.size()));
            // This replaces the function that is running right now. The captured string lives
            // inside it, so the line after would read freed memory if the old function were
            // destroyed at once.
            sch->schedule([&](float) { log.push_back("second"); }, &target, 0, false, "self");
            log.push_back("still " + std::to_string(mine.size())); // the old function is alive
            sch->unschedule("early", &other);
            // This timer is still due later in the same frame, so the running pass has to notice
            // the removal and skip it. The one unscheduled just before has already fired.
            sch->unschedule("late", &other);
            sch->schedule([&](float dt) { log.push_back("new " + std::to_string(dt).substr(0, 5)); }, &other,
                          0, false, "new");
        },
        &target, 0, false, "self");
    sch->schedule([&](float) { log.push_back("late"); }, &other, 0, false, "late");
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "first 64", "still 64"}));
    log.clear();
    frames(1);
    // The new timer's first dt is a single frame, 0.016667 s cut to five characters, so no time
    // from the frame that started it is counted.
    EXPECT_EQ(log, (std::vector<std::string>{"second", "new 0.016"}));
    sch->unscheduleAllForTarget(&target);
    sch->unscheduleAllForTarget(&other);
    EXPECT_FALSE(sch->isScheduled("new", &other));
}

// An unscheduled function lets go of what it holds at once, not at some later sweep.
TEST_F(SchedulerTest, UnschedulingReleasesTheFunctionAtOnce) {
    Scheduler* sch = Director::getInstance()->getScheduler();
    int target = 0;
    auto held = std::make_shared<int>(1);
    sch->schedule([held](float) {}, &target, 0.5f, false, "hold");
    sch->scheduleUpdate(&target, 0, false, [held](float) {});
    // One reference is the local and one belongs to each scheduled function; a spare copy kept by
    // the scheduler would show up here.
    EXPECT_EQ(held.use_count(), 3);
    frames(1);
    sch->unschedule("hold", &target);
    sch->unscheduleUpdate(&target);
    // No frame has run since the two calls, so a release put off until the next one would fail
    // this check.
    EXPECT_EQ(held.use_count(), 1);
}

// Thousands of timers on as many targets, most unscheduled and some started again in
// between: each fires exactly as often as it is scheduled.
TEST_F(SchedulerTest, ManyTargetsComeAndGo) {
    Scheduler* sch = Director::getInstance()->getScheduler();
    constexpr int kTargets = 3000;
    std::vector<int> targets(kTargets), calls(kTargets);
    // The targets vector is never resized, so the address of an element stays a valid identity
    // throughout.
    auto start = [&](int i) { sch->schedule([&calls, i](float) { ++calls[i]; }, &targets[i], 0, false, "t"); };
    for (int i = 0; i < kTargets; ++i) start(i);
    frames(2);
    for (int i = 0; i < kTargets; ++i)
        if (i % 4 != 0) sch->unschedule("t", &targets[i]);
    frames(2);
    for (int i = 0; i < kTargets; i += 2) start(i); // a key already running (i % 4 == 0) is kept
    frames(1);
    for (int i = 0; i < kTargets; ++i) {
        // Target 4 runs in all 2 + 2 + 1 frames, target 6 misses the middle two and gets 3, and
        // target 7 is never restarted and stays at 2.
        const int expected = i % 4 == 0 ? 5 : i % 2 == 0 ? 3 : 2;
        ASSERT_EQ(calls[i], expected) << i;
        EXPECT_EQ(sch->isScheduled("t", &targets[i]), i % 2 == 0) << i;
    }
    sch->unscheduleAll();
    frames(1);
    EXPECT_FALSE(sch->isScheduled("t", &targets[0]));
}

TEST_F(SchedulerTest, MainThreadQueueFromEightThreadsRunsEachTaskOnceInPostingOrder) {
    Scheduler* sch = Director::getInstance()->getScheduler();
    constexpr int kThreads = 8, kTasks = 500;
    std::map<int, std::vector<int>> seen; // only touched on the main thread
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i)
                sch->performFunctionInMainThread([&, t, i] {
                    // The counter is atomic because a task run on the wrong thread would change it
                    // from there.
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    seen[t].push_back(i);
                });
        });
    }
    // Frames run while the threads post.
    while (sch->pendingMainThreadFunctions() > 0 || seen.size() < kThreads) {
        frames(1);
        bool all = true;
        // Indexing creates an empty list for a thread not heard from yet, so after one pass the
        // map has eight entries and the loop depends on the queue alone.
        for (int t = 0; t < kThreads; ++t) all = all && seen[t].size() == kTasks;
        if (all) break;
    }
    // The queue can be empty for a moment while a thread still has tasks to post, so the loop may
    // end early. Joining first and then running one more frame picks up whatever is left.
    for (auto& th : threads) th.join();
    frames(1);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kTasks));
        // Order is checked within each thread only; how the threads' tasks interleave is left
        // open.
        for (int i = 0; i < kTasks; ++i) ASSERT_EQ(seen[t][i], i);
    }
}
