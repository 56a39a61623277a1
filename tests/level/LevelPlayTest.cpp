// Level 1 played frame by frame, seeded: the input gate's timeline, a move, the goal
// counters, the win with its bonus phase and won popup, what the win writes, and the lost
// level: out of moves, relive for coins and by video, then the failed popup.
#include "board/GameManage.h"
#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/GameConstants.h"
#include "level/BaseGameLayer.h"
#include "level/Customer.h"
#include "level/GameStateLayer.h"
#include "level/GameWinLayer.h"
#include "level/LevelUi.h"
#include "platform/engine/ui/TextAtlas.h"
#include "level/OutMovesLayer.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/events/TouchInjector.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Scene.h"
#include "tests/level/LevelPlayFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LevelPlayTest : public level_test::LevelPlayFixture {
protected:
    static int goalsLeft() {
        int sum = 0;
        for (Customer* c : screen()->getCustomers()) sum += c->getCounts();
        return sum;
    }
    // Plays hint moves until the level is decided; what stopped them.
    std::string playOut() { return play.hintMove(60); }
};

TEST_F(LevelPlayTest, InputGateOpensOnlyAfterTheTipAndAfterEachSettledBoard) {
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    EXPECT_EQ(s->getInputGate(), -2);
    EXPECT_NE(s->getChildByTag(1000), nullptr); // the goal tip
    seconds(3.15);
    ASSERT_EQ(s->getInputGate(), -2); // tip 2 s, then 0.1 s, then 1.2 s
    play.swipeCell(0, 0, 1, 0);
    play.swipeCell(4, 4, 4, 5);
    EXPECT_EQ(s->getUsedSteps(), 0);
    EXPECT_TRUE(within(0.3, [s] { return s->getInputGate() == 0; }));

    // A touch closes the gate until the board is next quiet.
    const Vec2 corner = s->convertTileToLayerPos(Vec2(0, 0));
    TouchInjector::touchBegan(corner);
    EXPECT_EQ(s->getInputGate(), -1);
    TouchInjector::touchEnded(corner);
    frames(1);
    EXPECT_EQ(s->getInputGate(), 0);

    EXPECT_EQ(play.hintMove(1), "");
    EXPECT_EQ(s->getUsedSteps(), 1);
}

TEST_F(LevelPlayTest, AMoveLowersTheMovesAndRaisesTheScore) {
    ASSERT_TRUE(play.open(1));
    ASSERT_TRUE(play.waitForInput());
    BaseGameLayer* s = screen();
    EXPECT_EQ(s->getSteps(), 25);
    const int before = s->getScore();
    EXPECT_EQ(before, 0); // the board begins without a match: nothing crashed on its own
    EXPECT_EQ(play.hintMove(1), "");
    EXPECT_EQ(s->getSteps(), 24);
    EXPECT_GE(s->getScore(), before + 300);
    EXPECT_EQ(LevelUi::textOf(LevelUi::find<Node>(s->getHudRoot(), "BitmapLabel_moves")), "24");
    EXPECT_EQ(LevelUi::textOf(LevelUi::find<Node>(s->getHudRoot(), "Label_score")), std::to_string(s->getScore()));
    EXPECT_EQ(play.stateValue("moves"), "24");
}

TEST_F(LevelPlayTest, CollectedGoalItemsLowerTheirCounters) {
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    ASSERT_EQ(s->getCustomers().size(), 2u);
    EXPECT_EQ(s->getCustomers()[0]->getTypeName(), "fruit_01_01");
    EXPECT_EQ(s->getCustomers()[0]->getCounts(), 11);
    EXPECT_EQ(s->getCustomers()[1]->getTypeName(), "fruit_02_01");
    EXPECT_EQ(s->getCustomers()[1]->getCounts(), 9);
    const int before = goalsLeft();
    for (int i = 0; i < 8 && goalsLeft() == before; ++i) ASSERT_EQ(play.hintMove(1), "");
    ASSERT_LT(goalsLeft(), before);
    seconds(1.5); // the flights arrive
    for (Customer* c : s->getCustomers())
        EXPECT_EQ(LevelUi::textOf(c->getCountLabel()), "/" + std::to_string(c->getCounts()));
}

TEST_F(LevelPlayTest, LevelOneIsWonWithItsBonusAndTheWinIsStored) {
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    ASSERT_EQ(playOut(), "won");
    const int movesLeft = s->getWinStep();
    EXPECT_EQ(goalsLeft(), 0);
    EXPECT_GE(movesLeft, 1);

    // The victory animation ends (state 1); the popup opens no sooner than 3 s after.
    ASSERT_TRUE(within(5, [s] { return s->getLevelState() >= 1 && s->getLevelState() < 1000; }));
    const int64_t victoryOver = Clock::monotonicMillis();
    ASSERT_TRUE(within(60, [] { return dynamic_cast<GameWinLayer*>(popup()) != nullptr; }));
    EXPECT_GE(Clock::monotonicMillis() - victoryOver, 3000);
    EXPECT_EQ(s->getLevelState(), 4);
    EXPECT_EQ(s->getSteps(), 0);
    EXPECT_GE(s->getScore(), 2000 * movesLeft); // every move left became a line piece

    const T_GameStateData& data = popup()->getGameStateData();
    EXPECT_EQ(data.score, s->getScore());
    EXPECT_EQ(data.stars, s->getStars());
    EXPECT_EQ(s->getStars(), 3);
    EXPECT_EQ(LevelUi::textOf(findNode("BitmapLabel_score")), std::to_string(data.score));
    EXPECT_EQ(LevelUi::textOf(findNode("LabelFontEnergy")), "/2");
    EXPECT_EQ(LevelUi::textOf(findNode("Label_MB")), "/200");
    EXPECT_FALSE(findNode("Button_xy")->isVisible()); // level 1 never doubles

    EXPECT_EQ(CUserInfo::sharedUserInfo()->unlocks, 2u);
    EXPECT_TRUE(CUserInfo::sharedUserInfo()->getIsUnlockNewLever());
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(TASK_GET_STAR_COUNT, 0), 3);
    // Stored with the win: a kill now keeps them.
    CLeversInfo::reset();
    CUserInfo::resetUserInfo();
    const LeverItemInfo& first = (*CLeversInfo::sharedLeversList())[0];
    EXPECT_EQ(first.star, 3);
    EXPECT_EQ(first.highest, data.score);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->unlocks, 2u);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCatCoins(), 200u);
}

TEST_F(LevelPlayTest, AClockSetBackDoesNotHoldTheWonPopup) {
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    ASSERT_EQ(playOut(), "won");
    ASSERT_TRUE(within(5, [s] { return s->getLevelState() >= 1 && s->getLevelState() < 1000; }));
    Clock::useSimulated(kStartMillis - 3600 * 1000); // an hour back
    EXPECT_TRUE(within(30, [] { return popup() != nullptr; }));
}

TEST_F(LevelPlayTest, OutOfMovesReliveForCoinsThenFailWhenTheCountdownEnds) {
    setSteps(1, 2);
    setGoalCounts(1, {99, 99});
    CUserInfo::sharedUserInfo()->setCoins(50);
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    ASSERT_EQ(playOut(), "out of moves");
    ASSERT_TRUE(within(2, [] { return dynamic_cast<OutMovesLayer*>(popup()) != nullptr; }));
    EXPECT_EQ(s->getLevelState(), -2);
    EXPECT_EQ(s->getReliveCount(), 1);
    EXPECT_EQ(LevelUi::textOf(findNode("AtlasLabel_34_0")), "20");
    EXPECT_EQ(LevelUi::textOf(findNode("BitmapLabel_countdown")), "8");

    tapWidget("Button_buy");
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCoins(), 30u);
    // Spent as any other coins: the tasks count it, total and daily.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TASK_CONSUMPTION_1", 0), 20);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TASK_CONSUMPTION_1_DAILY", 0), 20);
    ASSERT_TRUE(within(3, [s] { return s->getLevelState() == 0 && s->getSteps() == 5; }));
    EXPECT_EQ(popup(), nullptr);
    ASSERT_TRUE(play.waitForInput());
    EXPECT_EQ(s->getGameManage()->getLockCount(), 0);

    // Out again: dearer now, and too dear; the countdown runs on, then the level fails.
    ASSERT_EQ(playOut(), "out of moves");
    ASSERT_TRUE(within(2, [] { return dynamic_cast<OutMovesLayer*>(popup()) != nullptr; }));
    EXPECT_EQ(LevelUi::textOf(findNode("AtlasLabel_34_0")), "40");
    tapWidget("Button_buy");
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCoins(), 30u);
    auto* outMoves = dynamic_cast<_OutMoves*>(popup());
    ASSERT_NE(outMoves, nullptr);
    EXPECT_TRUE(outMoves->isCounting());
    ASSERT_TRUE(within(9, [] { return popup() && popup()->getType() == GameStateLayer::TYPE_FAILED; }));
    EXPECT_EQ(s->getLevelState(), 0);
    // What was still wanted: a frame, a count and a picture for each of the two goals.
    EXPECT_EQ(findNode("Image_bg_collects")->getChildrenCount(), 6u);
}

TEST_F(LevelPlayTest, AVideoReliveAddsFiveMovesForNothing) {
    setSteps(1, 1);
    setGoalCounts(1, {99, 99});
    CUserInfo::sharedUserInfo()->setCoins(7);
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    ASSERT_EQ(playOut(), "out of moves");
    ASSERT_TRUE(within(2, [] { return dynamic_cast<_OutMoves*>(popup()) != nullptr; }));
    dynamic_cast<_OutMoves*>(popup())->successVideoAd(); // as the video's callback does
    EXPECT_EQ(s->getVideoReliveCount(), 1);
    ASSERT_TRUE(within(3, [s] { return s->getLevelState() == 0 && s->getSteps() == 5; }));
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCoins(), 7u);
}

TEST_F(LevelPlayTest, ClosingTheOutOfMovesPopupFailsTheLevel) {
    setSteps(1, 1);
    setGoalCounts(1, {99, 99});
    ASSERT_TRUE(play.open(1));
    ASSERT_EQ(playOut(), "out of moves");
    ASSERT_TRUE(within(2, [] { return dynamic_cast<_OutMoves*>(popup()) != nullptr; }));
    tapWidget("Button_close");
    frames(1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getType(), GameStateLayer::TYPE_FAILED);
}

TEST_F(LevelPlayTest, AGoalMetFromTheStartIsWonOnTheFirstSettledBoard) {
    setGoalCounts(1, {0, 0});
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    EXPECT_TRUE(within(2, [s] { return s->getLevelState() == 1000; })); // before the tip has gone
    EXPECT_EQ(s->getInputGate(), -2);
    ASSERT_TRUE(within(60, [] { return popup() != nullptr; }));
    EXPECT_EQ(popup()->getType(), GameStateLayer::TYPE_WON);
}

} // namespace
