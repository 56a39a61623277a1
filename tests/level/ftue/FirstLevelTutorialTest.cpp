// The sample game's first level with its tutorial, on a board screen of the tests' own:
// the guide's welcome, the first swap on the open cells (the level's move finishes it), the
// goal, each chained to the next; the progress kept across a kill and the group never
// shown again once finished. And the sample screens all build.
#include "tests/level/ftue/TutorialFixture.h"

#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/DrawNode.h"

namespace ftue_test {
namespace {

using engine::Vec2;

class FirstLevelTutorialTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR});
        loadSample();
    }
    static void loadSample() {
        ftue()->reload();
        FTUIManager::getInstance()->parseFile();
    }
    // What the level screen does when its goal tip closes, and after an accepted move.
    static void levelStarts(int level) { ftue()->showFTUE(level * 100 + 200001, nullptr); }
    static void moveAccepted() {
        if (ftue()->isDoingFTUE()) ftue()->finishFTUE(false);
    }
};

TEST_F(FirstLevelTutorialTest, StepsOfTheFirstLevel) {
    BoardScreen* board = putBoardScreen();
    levelStarts(1);
    ASSERT_TRUE(ftue()->isDoingFTUE(200101));
    ASSERT_NE(overlay(), nullptr);
    seconds(0.5);
    tap(Vec2(320, 900)); // the welcome: a tap anywhere goes on
    EXPECT_TRUE(board->touches.empty());

    // The first swap: hidden for 0.5 s, then the cells (3, 4) and (4, 4) take touches.
    ASSERT_TRUE(ftue()->isDoingFTUE(200102));
    EXPECT_EQ(stored(200101), 200101);
    EXPECT_EQ(overlay()->getStencil()->getPrimitives().size(), 4u);
    const Vec2 from = board->getFTCellCentre(Vec2(3, 4)), to = board->getFTCellCentre(Vec2(4, 4));
    engine::TouchInjector::swipe(from, to, 4);
    EXPECT_TRUE(board->touches.empty()); // swallowed while hidden
    seconds(0.6);
    ASSERT_EQ(overlay()->getFingers().size(), 1u);
    auto* finger = dynamic_cast<engine::skeleton::SkeletonAnimation*>(overlay()->getFingers()[0]);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->getCurrent(0)->getAnimation()->getName(), "yi_you");
    EXPECT_EQ(finger->getPosition(), from);
    tap(board->getFTCellCentre(Vec2(4, 5))); // open to see, not to touch
    EXPECT_TRUE(board->touches.empty());
    engine::TouchInjector::swipe(from, to, 4);
    ASSERT_FALSE(board->touches.empty());
    EXPECT_EQ(board->touches.front(), "began 295,515");
    EXPECT_TRUE(ftue()->isDoingFTUE(200102)); // until the level takes the move
    moveAccepted();

    // The goal: a first tap shows the whole text, the next one finishes the group.
    ASSERT_TRUE(ftue()->isDoingFTUE(200103));
    EXPECT_EQ(stored(200101), 200102);
    seconds(0.5);
    board->touches.clear();
    ASSERT_TRUE(overlay()->isTyping());
    tap(Vec2(100, 300));
    EXPECT_FALSE(overlay()->isTyping());
    EXPECT_TRUE(ftue()->isDoingFTUE(200103));
    tap(Vec2(100, 300));
    EXPECT_FALSE(ftue()->isDoingFTUE());
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(stored(200101), 0);
    EXPECT_TRUE(board->touches.empty());

    // Played again, even after a kill, the level shows nothing.
    levelStarts(1);
    EXPECT_FALSE(ftue()->isDoingFTUE());
    restart();
    putBoardScreen();
    levelStarts(1);
    EXPECT_FALSE(ftue()->isDoingFTUE());
    EXPECT_EQ(overlay(), nullptr);
}

// Killed after the swap (a step marked to resume): the next start shows the goal step;
// killed after the welcome (marked to start over): the welcome again.
TEST_F(FirstLevelTutorialTest, ProgressKeptAcrossAKill) {
    putBoardScreen();
    levelStarts(1);
    seconds(0.5);
    tap(Vec2(320, 900));
    ASSERT_TRUE(ftue()->isDoingFTUE(200102));
    restart();
    putBoardScreen();
    levelStarts(1);
    EXPECT_TRUE(ftue()->isDoingFTUE(200101));

    seconds(0.5);
    tap(Vec2(320, 900));
    moveAccepted(); // the swap done
    ASSERT_TRUE(ftue()->isDoingFTUE(200103));
    restart();
    putBoardScreen();
    levelStarts(1); // the welcome is not due: the group resumes after the swap
    EXPECT_FALSE(ftue()->isDoingFTUE());
    EXPECT_TRUE(ftue()->willDoFTUEInside(200103));
    EXPECT_TRUE(ftue()->showFTUE(200103, nullptr));
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getUIData().getID(), 200103);
}

// Every sample screen builds an overlay, on the board screen and on the map.
TEST_F(FirstLevelTutorialTest, EverySampleScreenBuilds) {
    const int ids[] = {200101, 200102, 200103, 200201, 200202, 200404, 200801, 1001, 4001, 1041, 1091, 1115,
                       2001,   3001};
    for (bool onBoard : {true, false}) {
        runNewScene();
        if (onBoard)
            putBoardScreen();
        else
            putMapScreen();
        for (int id : ids) {
            const FTUIData* screen = FTUIManager::getInstance()->getFTUIData(id);
            ASSERT_NE(screen, nullptr) << id;
            ASSERT_NE(ftue()->getFTUEData(id), nullptr) << id;
            FTLayer* layer = FTLayer::create(*screen);
            ASSERT_NE(layer, nullptr) << id;
            EXPECT_NE(layer->getSkipButton(), nullptr) << id;
            scene()->addChild(layer, 100);
            seconds(4);
            EXPECT_FALSE(layer->isHidden()) << id;
            EXPECT_FALSE(layer->isTyping()) << id;
            layer->removeFromParent();
        }
    }
}

} // namespace
} // namespace ftue_test
