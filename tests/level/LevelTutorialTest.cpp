// Level 1's tutorial as the level screen runs it: its first step when the goal tip closes,
// the hints held back while a step shows, only the step's cells taking a swap, a move
// finishing the step and chaining the next, and the progress kept across a kill.
#include "board/GameManage.h"
#include "level/BaseGameLayer.h"
#include "level/ftue/FTUEData.h"
#include "level/ftue/FTUEManager.h"
#include "level/ftue/FTUIManager.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Scene.h"
#include "tests/level/LevelPlayFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LevelTutorialTest : public level_test::LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        // The fixture skipped the tutorial; this test plays it from a fresh install.
        for (int group : {200101, 200201}) UserDefault::getInstance()->deleteValueForKey(FTUEManager::progressKey(group));
        FTUEManager::getInstance()->reload();
    }
    static int current() {
        FTUEData* step = FTUEManager::getInstance()->getCurrentFTUEData();
        return step ? step->id : 0;
    }
    static bool overlayUp() {
        Scene* scene = Director::getInstance()->getRunningScene();
        return scene && scene->getChildByTag(FTUIManager::kOverlayTag) != nullptr;
    }
};

TEST_F(LevelTutorialTest, TheFirstStepsOfLevelOne) {
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    seconds(1.9);
    EXPECT_EQ(current(), 0); // not while the goal tip is up
    seconds(0.4);
    EXPECT_EQ(current(), 200101);
    seconds(1.5);
    EXPECT_TRUE(overlayUp());
    EXPECT_FALSE(s->getGameManage()->getPromptsEnabled()); // no hints during a step

    FTUEManager::getInstance()->finishFTUE(false); // the player read the welcome
    EXPECT_EQ(current(), 200102);
    seconds(1.0);
    GameManage* board = s->getGameManage();
    EXPECT_TRUE(s->isObjectBeHandled(board->getObjectOf(Vec2(3, 4))));
    EXPECT_TRUE(s->isObjectBeHandled(board->getObjectOf(Vec2(4, 4))));
    EXPECT_FALSE(s->isObjectBeHandled(board->getObjectOf(Vec2(4, 5)))); // in the map, not touchable
    EXPECT_FALSE(s->isObjectBeHandled(board->getObjectOf(Vec2(0, 0)))); // not in the map

    // The step's swap makes a line on level 1's board: the counted move finishes the step
    // and the group goes on.
    play.swipeCell(3, 4, 4, 4);
    EXPECT_TRUE(within(1, [s] { return s->getUsedSteps() == 1; }));
    EXPECT_EQ(current(), 200103);

    // A kill now: the group resumes after the last step finished.
    FTUEManager::getInstance()->finishFTUE(false);
    FTUEManager::getInstance()->reload();
    EXPECT_FALSE(FTUEManager::getInstance()->willDoAnyFTUE(200101));
    EXPECT_FALSE(FTUEManager::getInstance()->willDoAnyFTUE(200102));
}

TEST_F(LevelTutorialTest, AFinishedStepIsNeverShownAgain) {
    ASSERT_TRUE(play.open(1));
    seconds(2.3);
    ASSERT_EQ(current(), 200101);
    FTUEManager::getInstance()->finishFTUE(true); // skipped: the group is over
    EXPECT_EQ(current(), 0);
    ASSERT_TRUE(play.open(1));
    seconds(3);
    EXPECT_EQ(current(), 0);
    EXPECT_TRUE(screen()->getGameManage()->getPromptsEnabled());
}

TEST_F(LevelTutorialTest, TheMapsStepAfterAWonLevelShowsOnTheMap) {
    UserDefault::getInstance()->deleteValueForKey(FTUEManager::progressKey(1041));
    FTUEManager::getInstance()->reload();
    ASSERT_TRUE(play.open(4));
    BaseGameLayer* s = screen();
    ASSERT_TRUE(s->setWillWin());
    s->backToMain(nullptr);
    EXPECT_EQ(current(), 0); // not over the level that is leaving
    frames(3);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(current(), 1041);
}

TEST_F(LevelTutorialTest, LeavingALostLevelShowsNoMapStep) {
    UserDefault::getInstance()->deleteValueForKey(FTUEManager::progressKey(1041));
    FTUEManager::getInstance()->reload();
    ASSERT_TRUE(play.open(4));
    screen()->backToMain(nullptr);
    frames(3);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(current(), 0);
}

} // namespace
