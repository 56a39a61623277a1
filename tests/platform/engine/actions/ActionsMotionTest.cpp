// What actions do to a node: exact end states, eased fractions, reversals, splines,
// progress timers and clones.
#include "tests/platform/engine/actions/ActionTestSupport.h"

#include <functional>

using namespace engine;
using action_test::framesOf;

namespace {

// Checks what actions do to a node's position, scale, colour, visibility and progress, in two
// ways. Some tests run an action on a node in the scene and step frames, where the first frame
// counts no time, so n frames of motion need n + 1 steps. Others skip the frames and drive the
// action by hand at one chosen fraction, which makes the expected value easy to work out. Relative
// actions start from the node's current state, so tests reset the node wherever an earlier run
// would shift the result.
class ActionMotionTest : public action_test::ActionTest {};

// Drives an action by hand at one fraction, as its owner's step would.
void applyAt(Action* action, Node* target, float fraction) {
    // Starting reads the node's present state as the origin, so callers place the node first. The
    // stop at the end closes the run, and the same action can then be started again, as the ease
    // test does three times.
    action->startWithTarget(target);
    action->update(fraction);
    action->stop();
}

} // namespace

// The checks compare floats with plain equality where most tests allow a tolerance. Adding a
// rounded difference to the start, such as 0.7 + (0.1 - 0.7), may miss 0.1 in the last bit, so the
// final update has to land on the target itself.
TEST_F(ActionMotionTest, ToActionsEndExactlyOnTheirTargets) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    };
    // Makes a new array for each spline; its last point, (0.1, 0.7), is the end that both spline
    // cases expect.
    auto points = [] {
        PointArray* p = PointArray::create();
        p->addControlPoint(Vec2(3.3f, 1.1f));
        p->addControlPoint(Vec2(40.7f, -9.9f));
        p->addControlPoint(Vec2(0.1f, 0.7f));
        return p;
    };
    const std::vector<Case> cases = {
        {"MoveTo", [] { return MoveTo::create(framesOf(7), Vec2(0.1f, 0.3f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.3f)); }},
        {"JumpTo", [] { return JumpTo::create(framesOf(7), Vec2(-3.7f, 0.3f), 40, 3); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-3.7f, 0.3f)); }},
        {"BezierTo",
         [] {
             // The first point is the end of the curve and the other two are its control points,
             // which is why the check expects (9.1, 0.7).
             return BezierTo::create(framesOf(7), {Vec2(9.1f, 0.7f), Vec2(50, 80), Vec2(-20, 3)});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(9.1f, 0.7f)); }},
        {"CardinalSplineTo", [&] { return CardinalSplineTo::create(framesOf(7), points(), 0); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.7f)); }},
        {"CatmullRomTo", [&] { return CatmullRomTo::create(framesOf(7), points()); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.7f)); }},
        {"ScaleTo x/y", [] { return ScaleTo::create(framesOf(7), 0.3f, 1.7f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.3f);
             EXPECT_EQ(n->getScaleY(), 1.7f);
         }},
        {"RotateTo", [] { return RotateTo::create(framesOf(7), 33.3f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 33.3f); }},
        {"FadeTo", [] { return FadeTo::create(framesOf(7), 77); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"FadeOut", [] { return FadeOut::create(framesOf(7)); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", [] { return TintTo::create(framesOf(7), 10, 200, 33); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 200, 33)); }},
        {"EaseBackOut(MoveTo)",
         [] { return EaseBackOut::create(MoveTo::create(framesOf(7), Vec2(0.1f, 0.3f))); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.3f)); }},
        {"EaseElasticInOut(ScaleTo)",
         [] { return EaseElasticInOut::create(ScaleTo::create(framesOf(7), 0.3f)); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 0.3f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        // A start away from zero makes the actions cover an uneven distance, so that rounding in
        // the end state can show.
        n->setPosition(0.7f, 0.3f);
        n->setRotation(10);
        n->runAction(c.make());
        // One frame that counts no time, then seven that fill the duration of just under 7/60 s.
        EXPECT_EQ(framesUntilIdle(n), 8);
        c.check(n);
    }
}

TEST_F(ActionMotionTest, EasesBendTheFractionAsTheirCurvesSay) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        float fraction;
        float expected; // eased fraction
    };
    // With rate 2, EaseIn gives 0.5 squared = 0.25 and EaseOut the root of 0.25 = 0.5; the in-out
    // form squares within each half, so 0.25 gives 0.5 * 0.5 squared = 0.125. ExponentialIn gives
    // 2 to the power of -5 = 0.03125. In and out mirror each other, so their values at 0.5 add up
    // to 1, as 0.234375 and 0.765625 do for the bounce. Back and elastic curves leave the range 0
    // to 1 on purpose, so a clamp on the fraction would break them.
    const std::vector<Case> cases = {
        {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.5f, 0.25f},
        {"EaseOut 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.25f, 0.5f},
        {"EaseInOut 2 first half", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.25f, 0.125f},
        {"EaseInOut 2 second half", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.75f, 0.875f},
        {"ExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.5f, 0.03125f},
        {"ExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.5f, 0.96875f},
        {"ExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 0.25f,
         0.015625f},
        {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.5f, 0.29289322f},
        {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.5f, 0.70710678f},
        {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.25f, 0.14644661f},
        {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.5f, -0.0876975f},
        {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.5f, 1.0876975f},
        {"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.75f, 1.0996818f},
        {"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, 0.5f, -0.015625f},
        {"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.5f, 1.015625f},
        {"ElasticOut period 0.45", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); }, 0.5f,
         0.9760611f},
        {"ElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }, 0.25f, -0.0078125f},
        {"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.5f, 0.234375f},
        {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.5f, 0.765625f},
        {"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.25f, 0.1171875f},
    };
    Node* n = addNode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The move is 100 wide, so x reads as the eased fraction times 100: BackIn at 0.5 puts the
        // node at about -8.77.
        ActionInterval* ease = c.wrap(MoveBy::create(1, Vec2(100, 0)));
        ASSERT_NE(ease, nullptr);
        EXPECT_FLOAT_EQ(ease->getDuration(), 1.0f);
        n->setPosition(0, 0);
        applyAt(ease, n, c.fraction);
        EXPECT_NEAR(n->getPositionX(), 100 * c.expected, 1e-3);
        // The move is relative, so without this reset it would start from where the last check
        // left the node. No reset is needed before the run at 1, since the run at 0 leaves x at 0.
        n->setPosition(0, 0);
        // Both ends must be exact. The plain exponential formula gives 2 to the power of -10 at 0,
        // which would put x near 0.098, so such curves need their ends handled apart.
        applyAt(ease, n, 0);
        EXPECT_EQ(n->getPositionX(), 0.0f);
        applyAt(ease, n, 1);
        EXPECT_EQ(n->getPositionX(), 100.0f);
    }
}

TEST_F(ActionMotionTest, EasedMoveFollowsItsCurveFrameByFrame) {
    Node* n = addNode();
    n->runAction(EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2));
    // Sixteen steps count 15/60 = 0.25 s, and 0.25 squared is 0.0625, hence 6.25 of the 100.
    frames(1 + 15);
    EXPECT_NEAR(n->getPositionX(), 6.25f, 1e-3);
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 25.0f, 1e-3);
    // Now at 0.75 s: 0.75 squared is 0.5625.
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 56.25f, 1e-3);
    framesUntilIdle(n);
    EXPECT_EQ(n->getPositionX(), 100.0f);
}

TEST_F(ActionMotionTest, ReverseOfMoveByScaleByAndSequenceGoesBack) {
    Node* n = addNode();
    n->setPosition(20, 10);
    n->setScale(1.5f);
    MoveBy* move = MoveBy::create(framesOf(4), Vec2(30, -20));
    // Scales 1.5 to 3.0 and 0.75; the reverse uses the factors 0.5 and 2. These are powers of two,
    // so the way back is exact and can be compared without a tolerance.
    ScaleBy* scale = ScaleBy::create(framesOf(4), 2.0f, 0.5f);
    n->runAction(Sequence::create(move, move->reverse(), scale, scale->reverse(), nullptr));
    framesUntilIdle(n);
    EXPECT_EQ(n->getPosition(), Vec2(20, 10));
    EXPECT_EQ(n->getScaleX(), 1.5f);
    EXPECT_EQ(n->getScaleY(), 1.5f);

    std::vector<Vec2> seen;
    // Each use makes a new call action; it gets the node it runs on and notes where that node is
    // at that moment.
    auto mark = [&] { return CallFuncN::create([&](Node* t) { seen.push_back(t->getPosition()); }); };
    Sequence* seq = Sequence::create(MoveBy::create(framesOf(3), Vec2(10, 0)), mark(),
                                     MoveBy::create(framesOf(3), Vec2(0, 10)), mark(), nullptr);
    // Reversing turns the order of the children round and reverses each one; a mark stays a mark,
    // so it still records on the way back.
    Sequence* back = seq->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), seq->getDuration());
    n->runAction(Sequence::create(seq, back, nullptr));
    framesUntilIdle(n);
    // Forward: after each move; backward: the marks first, each before its move back.
    EXPECT_EQ(seen, (std::vector<Vec2>{{30, 10}, {30, 20}, {30, 20}, {30, 10}}));
    EXPECT_EQ(n->getPosition(), Vec2(20, 10));

    // MoveTo names only its end, so it has nothing to go back to, and the null passes up through
    // the sequence.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2(1, 1)), MoveTo::create(1, Vec2()), nullptr)->reverse(),
              nullptr)
        << "no reversal when a child has none";
}

TEST_F(ActionMotionTest, ReversedSpawnDelaysItsShorterChildren) {
    Node* n = addNode();
    Spawn* spawn = Spawn::create(MoveBy::create(framesOf(10), Vec2(100, 0)),
                                 MoveBy::create(framesOf(5), Vec2(0, 50)), nullptr);
    // The forward spawn is never run; the node is put where it would have ended, so the reverse
    // has to bring it to the origin.
    n->setPosition(100, 50);
    Spawn* back = spawn->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), spawn->getDuration());
    n->runAction(back);
    // Six steps count 5/60 s. The two durations differ by that same amount, which is the wait put
    // before the shorter move, so y must still be untouched.
    frames(1 + 5);
    EXPECT_EQ(n->getPositionY(), 50.0f) << "the shorter move waits for the first half";
    EXPECT_LT(n->getPositionX(), 100.0f);
    framesUntilIdle(n);
    // Two moves change the same position in turn, and their small roundings add up, hence the
    // tolerance.
    EXPECT_NEAR(n->getPositionX(), 0.0f, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 0.0f, 1e-3);
}

TEST_F(ActionMotionTest, ReverseOfEasesAndInstants) {
    auto* easeIn = dynamic_cast<EaseIn*>(EaseIn::create(MoveBy::create(1, Vec2(10, 0)), 4)->reverse());
    ASSERT_NE(easeIn, nullptr);
    // The reverse stays an EaseIn and takes the inverse rate, 1/4, while the sine and bounce eases
    // below change to their opposite class.
    EXPECT_FLOAT_EQ(easeIn->getRate(), 0.25f);
    EXPECT_NE(dynamic_cast<EaseSineOut*>(EaseSineIn::create(MoveBy::create(1, Vec2()))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBounceIn*>(EaseBounceOut::create(MoveBy::create(1, Vec2()))->reverse()),
              nullptr);
    // An ease can be reversed only if the action inside it can, and MoveTo cannot.
    EXPECT_EQ(EaseIn::create(MoveTo::create(1, Vec2()), 2)->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_EQ(RotateTo::create(1, 10)->reverse(), nullptr);

    Node* n = addNode();
    n->runAction(
        Sequence::create(Hide::create(), ToggleVisibility::create(), ToggleVisibility::create(), nullptr));
    // Instant actions take no time, so all three run in this one frame: hidden, shown, hidden
    // again.
    frames(1);
    EXPECT_FALSE(n->isVisible());
}

TEST_F(ActionMotionTest, IntervalActionsAtIntermediateFractions) {
    Node* n = addNode();
    n->setPosition(10, 10);
    // At 0.25 of two jumps the first is half done, at its full height: y = 10 + 40 and x = 10 +
    // 25.
    applyAt(JumpBy::create(1, Vec2(100, 0), 40, 2), n, 0.25f);
    EXPECT_NEAR(n->getPositionY(), 50.0f, 1e-4) << "the top of the first of two jumps";
    EXPECT_NEAR(n->getPositionX(), 35.0f, 1e-4);

    n->setPosition(0, 0);
    // At the middle the four points weigh 1/8, 3/8, 3/8 and 1/8, the start being the origin. That
    // gives x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
    applyAt(BezierBy::create(1, {Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)}), n, 0.5f);
    EXPECT_NEAR(n->getPositionX(), 50.0f, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 75.0f, 1e-4);

    n->setRotation(350);
    // From 350 to 10 the plain difference is -340, so the turn goes +20 instead. Halfway is 360,
    // and the rotation is not wrapped back to 0.
    applyAt(RotateTo::create(1, 10), n, 0.5f);
    EXPECT_NEAR(n->getRotation(), 360.0f, 1e-4) << "turns the shorter way";

    n->setColor(Color3B(250, 10, 100));
    // Red would reach 270 and green -10, so they are held at 255 and 0.
    applyAt(TintBy::create(1, 20, -20, 50), n, 1);
    EXPECT_EQ(n->getColor(), Color3B(255, 0, 150)) << "channels are held in range";
    // The reverse starts from the held values, so red ends at 235 and green at 20, not at the 250
    // and 10 from before: what the limit cut off is not given back.
    applyAt(TintBy::create(1, 20, -20, 50)->reverse(), n, 1);
    EXPECT_EQ(n->getColor(), Color3B(235, 20, 100));

    n->setPosition(0, 0);
    // Time runs backwards, so 0.25 shows the inner move at 0.75, which is 30 of 40.
    applyAt(ReverseTime::create(MoveBy::create(1, Vec2(40, 0))), n, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 30.0f, 1e-4);
}

TEST_F(ActionMotionTest, ReverseTimeRetracesSequencesAndSpawns) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        Vec2 halfWay;
        float endTolerance; // moves that run together round a little
    };
    // The half-way points differ because the sequence has done only its first move at half time,
    // while the spawn's shorter move is already complete and its longer one is half done.
    const std::vector<Case> cases = {
        {"sequence",
         [] {
             return Sequence::create(MoveBy::create(framesOf(4), Vec2(10, 0)),
                                     MoveBy::create(framesOf(4), Vec2(0, 10)), nullptr);
         },
         Vec2(10, 0), 0},
        {"spawn",
         [] {
             return Spawn::create(MoveBy::create(framesOf(8), Vec2(10, 0)),
                                  MoveBy::create(framesOf(4), Vec2(0, 10)), nullptr);
         },
         Vec2(5, 10), 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->runAction(ReverseTime::create(c.make()));
        // The first frame is time zero, which for the inner action is its end, so the node jumps
        // straight to (10, 10).
        frames(1);
        EXPECT_EQ(n->getPosition(), Vec2(10, 10));
        frames(4);
        // The durations are a hair shorter than whole frames, so four frames go slightly past the
        // middle; the tolerance allows for that.
        EXPECT_NEAR(n->getPositionX(), c.halfWay.x, 0.05);
        EXPECT_NEAR(n->getPositionY(), c.halfWay.y, 0.05);
        framesUntilIdle(n);
        // A tolerance of 0 asks the sequence to return exactly.
        EXPECT_NEAR(n->getPositionX(), 0, c.endTolerance);
        EXPECT_NEAR(n->getPositionY(), 0, c.endTolerance);
    }
}

TEST_F(ActionMotionTest, BlinkTogglesAndRestoresVisibility) {
    Node* n = addNode();
    std::vector<bool> shown;
    // Each blink takes four frames, hidden for the first half and shown for the second. Frame 1 is
    // at fraction 0 and so hides the node at once; frame 3 is just past the middle of the first
    // blink and shows it.
    n->runAction(Blink::create(framesOf(8), 2));
    for (int i = 0; i < 8; ++i) {
        frames(1);
        shown.push_back(n->isVisible());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, false, false, true, true}));
    // The ninth frame ends the action, which must leave the node as visible as it was before.
    framesUntilIdle(n);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionMotionTest, CardinalSplinesPassThroughTheirControlPoints) {
    Node* n = addNode();
    PointArray* pts = PointArray::create();
    pts->addControlPoint(Vec2(0, 0));
    pts->addControlPoint(Vec2(100, 0));
    pts->addControlPoint(Vec2(100, 100));
    // Three points make two spans, so 0.5 falls exactly on the middle point whatever the tension.
    applyAt(CardinalSplineTo::create(1, pts, 0), n, 0.5f);
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
    applyAt(CardinalSplineTo::create(1, pts, 1), n, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 50.0f, 1e-4) << "tension 1 runs straight";
    EXPECT_NEAR(n->getPositionY(), 0.0f, 1e-4);
    // In the middle of the first span the point after it weighs -1/32, so its y of 100 pulls the
    // curve to -3.125, a small dip before the turn.
    applyAt(CatmullRomTo::create(1, pts), n, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 50.0f, 1e-3);
    EXPECT_NEAR(n->getPositionY(), -3.125f, 1e-3);

    n->setPosition(7, 9);
    // The points count as offsets from the node's start, so the last one leads from (7, 9) to
    // (107, 109).
    CardinalSplineBy* by = CardinalSplineBy::create(framesOf(6), pts, 0.2f);
    n->runAction(Sequence::create(by, CallFuncN::create([&](Node* t) {
                                      events.push_back(t->getPosition() == Vec2(107, 109) ? "end" : "off");
                                  }),
                                  by->reverse(), nullptr));
    framesUntilIdle(n);
    // One entry shows that the call between the two splines ran once and found the node exactly at
    // the far end.
    EXPECT_EQ(events, std::vector<std::string>{"end"});
    EXPECT_EQ(n->getPosition(), Vec2(7, 9));
}

TEST_F(ActionMotionTest, ProgressActionsDriveAProgressTimer) {
    Node* picture = Node::create();
    picture->setContentSize(Size(80, 20));
    ProgressTimer* timer = ProgressTimer::create(picture);
    ASSERT_NE(timer, nullptr);
    scene()->addChild(timer);
    EXPECT_EQ(timer->getSprite(), picture);
    EXPECT_EQ(timer->getContentSize(), Size(80, 20));
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(-1, 2));
    // The midpoint is held between 0 and 1 on each axis, so (-1, 2) becomes (0, 1); the percentage
    // below is held at 100 likewise.
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100.0f);

    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(framesOf(10), 80));
    // Half the time has passed, so the value is 20 + 60 * 0.5 = 50.
    frames(1 + 5);
    EXPECT_NEAR(timer->getPercentage(), 50.0f, 0.1f);
    framesUntilIdle(timer);
    EXPECT_EQ(timer->getPercentage(), 80.0f);

    ProgressFromTo* fromTo = ProgressFromTo::create(framesOf(4), 10, 90);
    timer->runAction(Sequence::create(fromTo, fromTo->reverse(), nullptr));
    // Five steps count 4/60 s, about 0.0001 s more than the first part lasts. That leftover goes
    // into the way back, which has then dropped to about 89.9.
    frames(1 + 4);
    EXPECT_NEAR(timer->getPercentage(), 90.0f, 0.2f) << "the way back starts in the same frame";
    framesUntilIdle(timer);
    EXPECT_EQ(timer->getPercentage(), 10.0f);

    Node* plain = addNode();
    plain->runAction(ProgressTo::create(framesOf(2), 50));
    // One frame without time and two with it: the action still runs to its end on a node that has
    // no percentage to set.
    EXPECT_EQ(framesUntilIdle(plain), 3) << "on another node it only takes its time";
}

TEST_F(ActionMotionTest, CloneRunsIndependentlyOnAnotherNode) {
    Node* a = addNode();
    Node* b = addNode();
    int calls = 0;
    Sequence* seq = Sequence::create(MoveBy::create(framesOf(3), Vec2(10, 5)),
                                     EaseSineOut::create(ScaleTo::create(framesOf(3), 2.0f)),
                                     CallFunc::create([&] { ++calls; }), nullptr);
    // Copied before either one runs, so both begin from the same settings, and each then keeps its
    // own target and elapsed time.
    Sequence* copy = seq->clone();
    ASSERT_NE(copy, nullptr);
    copy->retain(); // kept past the frames below
    a->runAction(seq);
    // Puts the first node three frames ahead, so shared progress between the two sequences would
    // upset the end states.
    frames(3);
    b->runAction(copy);
    copy->release();
    // Waiting for the second node is enough, since the first began earlier with the same
    // durations.
    framesUntilIdle(b);
    for (Node* n : {a, b}) {
        EXPECT_EQ(n->getPosition(), Vec2(10, 5));
        EXPECT_EQ(n->getScale(), 2.0f);
    }
    // The copy calls the same function with the same captured counter, so each run adds one.
    EXPECT_EQ(calls, 2);
}
