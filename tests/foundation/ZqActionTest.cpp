// The game's circle, bouncing-fall and throw actions, run frame by frame on a node.
#include "foundation/ZqActionInterval.h"

#include <cmath>
#include <vector>

#include "platform/engine/scene/Node.h"
#include "tests/support/EngineTest.h"

namespace {

// Puts a node at a known point, runs one action on it, and compares its position over time with
// values worked out from the formula of that motion. Each test also covers an end or a limit: a
// radius of zero, no gravity, a goal above the start, or a throw too short for its speed. Where
// the action should have finished, the count of running actions is checked too.
class ZqActionTest : public testing_support::EngineTest {
protected:
    engine::Node* node(Vec2 at) {
        auto* n = engine::Node::create();
        n->setPosition(at);
        scene()->addChild(n);
        return n;
    }
    void SetUp() override {
        EngineTest::SetUp();
        runNewScene();
    }
};

TEST_F(ZqActionTest, CircleStartsAtTheTopAndEndsJustLeftOfIt) {
    auto* n = node(Vec2(100, 100));
    // The node's starting position is the centre, and the distance from there to the given point
    // is the radius, here 50. The angle is measured from the top, so the node jumps to (100, 150)
    // first.
    n->runAction(ZqCircularBy::create(1.0f, Vec2(100, 50)));
    frames(1);  // the first step runs at fraction 0
    EXPECT_NEAR(n->getPosition().x, 100, 1e-3);
    EXPECT_NEAR(n->getPosition().y, 150, 1e-3);
    seconds(0.5);
    // Half a turn (a little less, 6.28 per turn) brings it near the bottom point.
    EXPECT_NEAR(n->getPosition().y, 50, 2);
    seconds(1);
    // A turn is 6.28, slightly short of two pi, so the end is x = 100 - 0.16 = 99.84 and not 100.
    EXPECT_NEAR(n->getPosition().x, 100 + 50 * std::sin(6.28), 1e-2);
    EXPECT_NEAR(n->getPosition().y, 100 + 50 * std::cos(6.28), 1e-2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ZqActionTest, CircleAroundItsOwnPositionStaysPut) {
    auto* n = node(Vec2(30, 40));
    // The point equals the node's position, so the radius is zero and each step gives the same
    // place.
    n->runAction(ZqCircularBy::create(0.5f, Vec2(30, 40)));
    seconds(0.25);
    EXPECT_FLOAT_EQ(n->getPosition().x, 30);
    EXPECT_FLOAT_EQ(n->getPosition().y, 40);
}

TEST_F(ZqActionTest, FreeFallBouncesLowerEachTimeAndEndsOnTheGoal) {
    auto* fall = ZqFreeFallBy::create(Vec2(0, -300), true, 30, 15);
    // Twice the drop over gravity is 2 * 300 / 30 = 20, and its root times 0.1 gives about 0.447
    // s.
    EXPECT_NEAR(fall->getDuration(), std::sqrt(20.0) * 0.1, 1e-5);
    auto* n = node(Vec2(10, 400));
    n->runAction(fall);
    std::vector<float> tops;
    float lowest = 1e9, previous = 400;
    bool rising = false;
    // The frame limit turns an action that never ends into a failed check below instead of an
    // endless loop.
    for (int i = 0; i < 3000 && n->getNumberOfRunningActions() > 0; ++i) {
        frames(1);
        float y = n->getPosition().y;
        ASSERT_TRUE(std::isfinite(y));
        EXPECT_FLOAT_EQ(n->getPosition().x, 10);  // x stays until it is put on the goal
        lowest = std::min(lowest, y);
        if (y > previous) rising = true;
        // The first drop after a rise marks a peak, so the previous height is stored, measured
        // from the goal at 400 - 300 = 100.
        if (rising && y < previous) {
            tops.push_back(previous - 100);
            rising = false;
        }
        previous = y;
    }
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_GE(lowest, 100 - 1e-3);
    ASSERT_GE(tops.size(), 2u);
    // Each rise reaches about two thirds of the height before it.
    EXPECT_NEAR(tops[0], 200, 12);
    EXPECT_NEAR(tops[1], 133, 12);
    for (size_t i = 1; i < tops.size(); ++i) EXPECT_LT(tops[i], tops[i - 1]);
    EXPECT_FLOAT_EQ(n->getPosition().y, 100);
}

TEST_F(ZqActionTest, ReversedFallGoesUpWithoutBounceAndNeverLeavesTheNumbers) {
    auto* down = ZqFreeFallBy::create(Vec2(0, -300), true, 30, 15);
    // With the goal above the start, a root of drop over gravity would have no real value; the
    // finite check below guards against that reaching the position.
    auto* up = down->reverse();
    ASSERT_NE(up, nullptr);
    EXPECT_NEAR(up->getDuration(), down->getDuration(), 1e-6);
    auto* n = node(Vec2(0, 0));
    n->runAction(up);
    frames(5);
    EXPECT_TRUE(std::isfinite(n->getPosition().y));
    EXPECT_FLOAT_EQ(n->getPosition().y, 300);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ZqActionTest, FreeFallWithoutGravityLandsOnTheGoal) {
    auto* n = node(Vec2(0, 200));
    // Zero gravity would mean a division by zero in the fall time, so the action has to end on the
    // goal without using it.
    n->runAction(ZqFreeFallBy::create(Vec2(5, -100), true, 0, 0));
    frames(3);
    EXPECT_FLOAT_EQ(n->getPosition().x, 5);
    EXPECT_FLOAT_EQ(n->getPosition().y, 100);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ZqActionTest, ThrowFollowsItsParabolaAndLastsAtLeastHalfASecond) {
    auto* action = GhostMoveAction::create(400, 10, Vec2(0, 0), Vec2(100, 50));
    // A run of 100 at speed 400 would take 0.25 s, so the lower limit of 0.5 s applies.
    EXPECT_FLOAT_EQ(action->getDuration(), 0.5f);
    EXPECT_EQ(action->reverse(), nullptr);
    EXPECT_EQ(action->clone(), nullptr);
    auto* n = node(Vec2(0, 0));
    n->runAction(action);
    frames(1);
    seconds(0.25);
    // Midway: x is f of the run of 100; y = tau*vy - g/2*tau^2 with tau = f * 0.5 s.
    float f = n->getPosition().x / 100.0f;
    // Taking the fraction from x makes the check independent of how many frames have run. The
    // upward speed is (50 + 5 * 0.25) / 0.5 = 102.5, which brings y to 51.25 - 1.25 = 50 at the
    // end.
    float tau = f * 0.5f;
    EXPECT_NEAR(n->getPosition().y, tau * 102.5f - 5 * tau * tau, 1e-3);
    seconds(0.5);
    EXPECT_NEAR(n->getPosition().x, 100, 1e-3);
    EXPECT_NEAR(n->getPosition().y, 50, 1e-3);
}

TEST_F(ZqActionTest, ThrowToTheLeftMovesLeftByTheSameDistance) {
    auto* n = node(Vec2(200, 0));
    // The run is -100 here, so its sign has to set the direction without upsetting the duration.
    n->runAction(GhostMoveAction::create(400, 10, Vec2(200, 0), Vec2(100, 0)));
    seconds(1);
    EXPECT_NEAR(n->getPosition().x, 100, 1e-3);
    EXPECT_NEAR(n->getPosition().y, 0, 1e-3);
}

} // namespace
