// When actions run: sequences with instant actions, nesting, spawn and repeat timing,
// stopping from inside a callback, actions on a node off the stage, and what a custom
// timed action can rely on.
#include "tests/platform/engine/actions/ActionTestSupport.h"

#include <cfloat>

using namespace engine;
using action_test::framesOf;

namespace {

// Runs actions on nodes frame by frame and pins down the frame in which an effect lands. The tests
// lean on one rule: an action's first step counts no time, so a length of N frames completes in
// step N+1, and the instants right behind it run in that same step. Callbacks write to the shared
// events log or to locals, often with a loop counter captured by reference as the time stamp. A
// test therefore queues its action first, steps the frames, then compares what was recorded.
class ActionTimingTest : public action_test::ActionTest {};

} // namespace

TEST_F(ActionTimingTest, SequenceWithCallFuncAndRemoveSelfEndsInTheFrameTheMoveCompletes) {
    bool freed = false;
    Node* n = action_test::Probe::create(&freed);
    scene()->addChild(n);
    int frame = 0;
    Vec2 atCall;
    // Both flags start at the opposite of the expected value, so a callback that did not run fails
    // the checks below.
    bool parentedAtCall = false, parentedAfterRemove = true;
    n->runAction(Sequence::create(MoveTo::create(framesOf(10), Vec2(0.1f, 0.3f)), CallFunc::create([&] {
                                      events.push_back("call@" + std::to_string(frame));
                                      atCall = n->getPosition();
                                      parentedAtCall = n->getParent() != nullptr;
                                  }),
                                  RemoveSelf::create(), CallFunc::create([&] {
                                      // Still alive here: the step holds the node until it returns.
                                      events.push_back("after@" + std::to_string(frame));
                                      parentedAfterRemove = n->getParent() != nullptr;
                                  }),
                                  DelayTime::create(1), log("never"), nullptr));
    // Ten steps bring the clock to only 9 of the move's 10 frames, so nothing behind the move has
    // run yet.
    for (frame = 1; frame <= 10; ++frame) frames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(n->getParent(), scene());

    frames(1); // frame 11
    EXPECT_EQ(events, (std::vector<std::string>{"call@11", "after@11"}));
    EXPECT_EQ(atCall, Vec2(0.1f, 0.3f)) << "the move ends exactly on its target";
    EXPECT_TRUE(parentedAtCall);
    EXPECT_FALSE(parentedAfterRemove);
    EXPECT_TRUE(freed) << "removed with cleanup, the node is freed once the step returns";
    EXPECT_EQ(scene()->getChildrenCount(), 0u);

    // At 60 frames a second this outlasts the one-second delay, so a sequence that had survived
    // the removal would by now have logged "never".
    frames(90);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ActionTimingTest, RemoveSelfWithoutCleanupKeepsTheNodeAndPausesItsActions) {
    Node* n = addNode();
    // The scene's reference goes away with the removal, so the test holds its own until the
    // release at the end.
    n->retain();
    n->runAction(
        Sequence::create(RemoveSelf::create(false), MoveBy::create(framesOf(2), Vec2(10, 0)), nullptr));
    frames(1);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(5);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0)) << "off the stage its actions wait";
    scene()->addChild(n);
    // Two frames are enough: the move had its timeless first step in frame 1, right after the
    // removal, and the return to the stage does not add another.
    frames(2);
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
    n->release();
}

TEST_F(ActionTimingTest, SequenceOfInstantsRunsWholeInItsFirstStepNeverInsideRunAction) {
    Node* n = addNode();
    // The outer sequence takes a braced list, which needs no end mark; the inner ones use the
    // argument form, which must end in nullptr.
    n->runAction(
        Sequence::create({log("a"), Sequence::create(log("b"), Sequence::create(log("c"), nullptr), nullptr),
                          Place::create(Vec2(5, 6)), CallFuncN::create([&](Node* target) {
                              events.push_back(target == n ? "d on n" : "d elsewhere");
                          })}));
    // runAction only queues the sequence, so a caller can finish its own set-up before the first
    // callback arrives.
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "d on n"}));
    EXPECT_EQ(n->getPosition(), Vec2(5, 6));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << "done in the same frame";
    frames(3);
    EXPECT_EQ(events.size(), 4u) << "nothing runs twice";
}

TEST_F(ActionTimingTest, NestedSequencesFireEachInstantInTheFrameItsTurnComes) {
    Node* n = addNode();
    std::vector<int> at;
    int frame = 0;
    // Makes a new CallFunc at each call, so the four places in the tree do not share one action
    // object.
    auto mark = [&] { return CallFunc::create([&] { at.push_back(frame); }); };
    n->runAction(Sequence::create(Sequence::create(MoveBy::create(framesOf(5), Vec2(50, 0)), mark(), nullptr),
                                  Sequence::create(mark(), DelayTime::create(framesOf(5)), mark(), nullptr),
                                  mark(), nullptr));
    for (frame = 1; frame <= 20; ++frame) frames(1);
    // The 5-frame move completes in step 6, which also runs the mark behind it and the one opening
    // the second sequence. The 5-frame delay then ends in step 11, together with its own mark and
    // the outer one.
    EXPECT_EQ(at, (std::vector<int>{6, 6, 11, 11}));
    EXPECT_EQ(n->getPosition(), Vec2(50, 0));
}

TEST_F(ActionTimingTest, SpawnLastsAsLongAsItsLongestChild) {
    Node* n = addNode();
    Spawn* spawn =
        Spawn::create(MoveBy::create(framesOf(10), Vec2(100, 0)), ScaleTo::create(framesOf(20), 2.0f),
                      MoveBy::create(framesOf(5), Vec2(0, 50)), log("instant"), nullptr);
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), framesOf(20));
    n->runAction(spawn);
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"instant"});
    // The clock is now at 10 of 20 frames: the 5-frame and 10-frame moves are complete, while the
    // scale is half way.
    frames(10);
    EXPECT_EQ(n->getPosition(), Vec2(100, 50)) << "moves of one node add up";
    EXPECT_LT(n->getScale(), 2.0f);
    // 1 + 10 + 10 steps make 21, the longest child's 20 frames plus the timeless first step.
    EXPECT_EQ(framesUntilIdle(n), 10);
    EXPECT_EQ(n->getScale(), 2.0f);
}

TEST_F(ActionTimingTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    Node* n = addNode();
    std::vector<int> at;
    int frame = 0;
    n->runAction(Repeat::create(Sequence::create(MoveBy::create(framesOf(3), Vec2(10, 0)),
                                                 CallFunc::create([&] { at.push_back(frame); }), nullptr),
                                3));
    for (frame = 1; frame <= 15; ++frame) frames(1);
    // Only the first round pays for the timeless step: it ends in step 4, and the later ones
    // follow 3 frames apart.
    EXPECT_EQ(at, (std::vector<int>{4, 7, 10}));
    EXPECT_EQ(n->getPosition(), Vec2(30, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    int calls = 0;
    n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    frames(1);
    EXPECT_EQ(calls, 4) << "repeated instants all run in one frame";
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatForeverRestartsWithoutLosingFrames) {
    Node* n = addNode();
    std::vector<int> at;
    int frame = 0;
    n->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(framesOf(5)), CallFunc::create([&] { at.push_back(frame); }), nullptr)));
    for (frame = 1; frame <= 31; ++frame) frames(1);
    // The first round ends in step 6 and the rest 5 frames apart. A timeless step in each round
    // would have stretched the gaps to 6.
    EXPECT_EQ(at, (std::vector<int>{6, 11, 16, 21, 26, 31}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    int ticks = 0;
    // Unlike the counted Repeat above, an endless one cannot run its instants to the end within a
    // step, as there is no end.
    n->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++ticks; }), nullptr)));
    frames(3);
    EXPECT_EQ(ticks, 3) << "an endless instant runs once a frame";
}

TEST_F(ActionTimingTest, StopByTagFromInsideACallFunc) {
    Node* n = addNode();
    Action* spin = n->runAction(RepeatForever::create(RotateBy::create(framesOf(10), 90)));
    // Setting the tag after runAction is early enough, because the callback that looks for it runs
    // in a later frame.
    spin->setTag(7);
    Action* seq = n->runAction(Sequence::create(DelayTime::create(framesOf(3)), CallFunc::create([n] {
                                                    n->stopActionByTag(7);
                                                    n->stopActionByTag(8); // the sequence itself
                                                }),
                                                log("same step"), DelayTime::create(framesOf(3)),
                                                log("never"), nullptr));
    seq->setTag(8);
    // The 3-frame delay ends in step 4, where the callback stops both actions.
    frames(4);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->getActionByTag(8), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // The exact angle is left open; what counts is that it has moved and then stays the same for
    // ten more frames.
    float rotation = n->getRotation();
    EXPECT_GT(rotation, 0.0f);
    frames(10);
    EXPECT_EQ(n->getRotation(), rotation);
    EXPECT_EQ(events, std::vector<std::string>{"same step"}) << "the rest of the stopping step still runs";
}

TEST_F(ActionTimingTest, ActionOnANodeOffTheStageWaitsUntilItEnters) {
    Node* n = Node::create();
    n->runAction(Sequence::create(MoveBy::create(framesOf(5), Vec2(50, 0)), log("done"), nullptr));
    frames(20);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    scene()->addChild(n);
    frames(1);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0)) << "the first step counts no time";
    // Waiting off the stage used up nothing, not even the timeless first step, so the move still
    // needs its full 5 frames here.
    frames(5);
    EXPECT_EQ(n->getPosition(), Vec2(50, 0));
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(ActionTimingTest, SpeedAndTargetedActionTiming) {
    Node* n = addNode();
    Node* other = addNode();
    n->runAction(Speed::create(MoveBy::create(framesOf(20), Vec2(40, 0)), 2));
    n->runAction(TargetedAction::create(other, MoveBy::create(framesOf(10), Vec2(0, 30))));
    int calls = 0;
    // A call on the wrong node would add 100, so a total of 1 proves both the target and the
    // single run.
    n->runAction(
        TargetedAction::create(other, CallFuncN::create([&](Node* t) { calls += t == other ? 1 : 100; })));
    // Speed 2 squeezes 20 frames into 10, the same length as the targeted move; the timeless first
    // step makes it 11.
    EXPECT_EQ(framesUntilIdle(n), 11);
    EXPECT_EQ(n->getPosition(), Vec2(40, 0));
    EXPECT_EQ(other->getPosition(), Vec2(0, 30));
    EXPECT_EQ(calls, 1);
}

namespace {

// A game-side timed action: restarts its clock once when it first completes, then stops
// itself from inside update, as free-falling and bouncing actions do.
class RestartingAction : public ActionInterval {
public:
    // The action keeps the bare pointer and appends to it in each update, so the vector must
    // outlive the action. The caller gets an autoreleased object and has to run or retain it to
    // keep it.
    static RestartingAction* create(float duration, std::vector<float>* fractions) {
        auto* a = new RestartingAction();
        a->initWithDuration(duration);
        a->_fractions = fractions;
        a->autorelease();
        return a;
    }
    // With a length of 4 frames t goes 0, 0.25, 0.5, 0.75, 1, then after the restart 0.25, 0.5,
    // where the action stops itself.
    void update(float t) override {
        _fractions->push_back(t);
        // The flag limits the restart to one; without it each completion would set the clock back
        // and the action would not end.
        if (t >= 1 && !_restarted) {
            _restarted = true;
            _elapsed = 0;
        } else if (_restarted && t >= 0.5f) {
            // Stopping may drop the last reference to this action, so nothing may touch its
            // members after this call.
            getTarget()->stopAction(this);
        }
    }

private:
    std::vector<float>* _fractions = nullptr;
    bool _restarted = false;
};

} // namespace

TEST_F(ActionTimingTest, CustomTimedActionGetsZeroFirstCanRestartItsClockAndStopItself) {
    Node* n = addNode();
    std::vector<float> fractions;
    RestartingAction* a = RestartingAction::create(framesOf(4), &fractions);
    // The class overrides neither method, so it gets the base's null; code that copies or reverses
    // actions must expect that.
    EXPECT_EQ(a->clone(), nullptr);
    EXPECT_EQ(a->reverse(), nullptr);
    n->runAction(a);
    EXPECT_TRUE(fractions.empty());
    frames(1);
    ASSERT_EQ(fractions.size(), 1u);
    EXPECT_EQ(fractions[0], 0.0f);
    // Steps 2 to 5 take the clock from 0 to the full 4 frames, where update sets it back.
    frames(4);
    EXPECT_EQ(fractions.back(), 1.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << "the clock was set back";
    frames(2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << "stopped itself past half way";
    size_t seen = fractions.size();
    frames(5);
    EXPECT_EQ(fractions.size(), seen);

    // A zero length is stored as the smallest step above nothing, so a fraction of it can be
    // worked out without dividing by zero.
    RestartingAction* instantaneous = RestartingAction::create(0, &fractions);
    EXPECT_EQ(instantaneous->getDuration(), FLT_EPSILON);
}
