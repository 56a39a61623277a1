// The level screen's parts, driven through its own operations on level 1 (and the snake
// level 6): the factory by mode, the five-moves warning, stars and score bar, pending moves,
// the goal widgets, the snake's bar and coconut, the back key and every popup's buttons.
#include "board/GameManage.h"
#include "board/GameTile.h"
#include "foundation/AllLevelInfo.h"
#include "foundation/CUserInfo.h"
#include "level/BaseGameLayer.h"
#include "level/Customer.h"
#include "level/GameStateLayer.h"
#include "level/GameWinLayer.h"
#include "level/LevelHooks.h"
#include "level/LevelUi.h"
#include "platform/engine/ui/TextAtlas.h"
#include "level/OutMovesLayer.h"
#include "level/SnakeLevelLayer.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/LoadingBar.h"
#include "tests/level/LevelPlayFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LevelScreenTest : public level_test::LevelPlayFixture {
protected:
    // Builds a loose tile from its type name alone, to be passed straight to the screen's
    // handlers. Scores and counters can then be checked without arranging a match on the board.
    // The cell matters only to tests that look at positions.
    static GameTile* tile(const std::string& type, Vec2 cell = Vec2(2, 2)) {
        ValueMap props{{"type", Value(type)}};
        return GameTile::create(cell, nullptr, props);
    }
    // The warning's opening animation runs on track 20 and its loop on track 21, so this reads
    // only the opening one. The result is empty when the warning node, the track entry or its
    // animation is absent, which lets a test compare names without checking for null first.
    static std::string warning() {
        auto* tip = dynamic_cast<skeleton::SkeletonAnimation*>(screen()->getChildByName("skOutMoveTip"));
        skeleton::TrackEntry* e = tip ? tip->getCurrent(20) : nullptr;
        return e && e->getAnimation() ? e->getAnimation()->name : "";
    }
};

// The levels are opened one after another in the same test, so each open also has to replace the
// screen before it. Level 2 comes last, which is why its mud screen is the one expected after the
// failed open.
TEST_F(LevelScreenTest, EachModeGetsItsScreen) {
    struct Case {
        int level;
        const char* kind;
    } cases[] = {{1, "OrderLevelLayer"},    {6, "SnakeLevelLayer"},    {3, "IceCandyLevelLayer"},
                 {4, "ChestnutLevelLayer"}, {5, "BossLevelLayer"}, {2, "MudLevelLayer"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(play.open(c.level)) << c.level;
        EXPECT_STREQ(screen()->kind(), c.kind);
        EXPECT_EQ(Director::getInstance()->getRunningScene()->getTag(), 3);
        EXPECT_EQ(screen()->getTag(), 3);
    }
    EXPECT_FALSE(play.open(999)); // not in the catalogue: nothing replaces the level
    EXPECT_STREQ(screen()->kind(), "MudLevelLayer");
}

// Seven moves put the first step just outside the warning range: 6 left is silent and 5 left
// starts it. A relive count of 1 then silences 4 left, but 3 left warns again. At 0 the warning
// goes and the level state becomes -1, as no moves are pending.
TEST_F(LevelScreenTest, TheLastFiveMovesWarnUnlessAReliveGaveThem) {
    setSteps(1, 7);
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    s->onMoveStep(); // 6 left
    EXPECT_EQ(warning(), "");
    s->onMoveStep();
    EXPECT_EQ(warning(), "5_start");
    // Gives the opening animation time to hand over to the loop on the second track.
    seconds(0.6);
    auto* tip = dynamic_cast<skeleton::SkeletonAnimation*>(s->getChildByName("skOutMoveTip"));
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->getCurrent(21), nullptr);
    EXPECT_EQ(tip->getCurrent(21)->getAnimation()->name, "5_loop");
    s->setReliveCount(1);
    s->onMoveStep(); // 4 left after a relive: no warning, the old one gone
    EXPECT_EQ(s->getChildByName("skOutMoveTip"), nullptr);
    s->onMoveStep();
    EXPECT_EQ(warning(), "3_start");
    EXPECT_EQ(s->getLevelState(), 0);
    s->onMoveStep();
    s->onMoveStep();
    s->onMoveStep(); // 0 left
    EXPECT_EQ(warning(), "");
    EXPECT_EQ(s->getLevelState(), -1);
}

// The moves are added before the last one is spent, because the check for running out has to count
// those still on their way. Without them the state would become -1 at 0 left, as in the warning
// test. The counter reaches 5 only after the delay.
TEST_F(LevelScreenTest, PendingMovesKeepTheLevelGoing) {
    setSteps(1, 1);
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    s->addSteps(5);
    s->onMoveStep(); // 0 left, but five are on their way
    EXPECT_EQ(s->getLevelState(), 0);
    seconds(0.65);
    EXPECT_EQ(s->getSteps(), 5);
    EXPECT_EQ(LevelUi::textOf(LevelUi::find<Node>(s->getHudRoot(), "BitmapLabel_moves")), "5");
}

TEST_F(LevelScreenTest, StarsLightOneImageAtATimeAndTheBarFollows) {
    ASSERT_TRUE(play.open(1)); // thresholds 1100, 2200, 3300
    BaseGameLayer* s = screen();
    Node* hud = s->getHudRoot();
    Node* bar = LevelUi::find<Node>(hud, "ImgScoreBar");
    // The bar stands at 500 until the first score is set; the score formula itself begins at 490.
    EXPECT_FLOAT_EQ(bar->getRotation(), 500);
    s->setScore(550);
    EXPECT_EQ(s->getStars(), 0);
    // 550 is half of the first threshold, 1100, so the bar has gone half of the way from 490 to
    // 450.
    EXPECT_FLOAT_EQ(bar->getRotation(), 470);
    s->setScore(2200); // jumps over the first threshold
    // The star count goes from 0 to 2 in one step, and only the second star's image, tag 5062, is
    // lit. The bar stands at 400, the start of the segment for two stars.
    EXPECT_EQ(s->getStars(), 2);
    EXPECT_NE(hud->getChildByTag(5062), nullptr);
    EXPECT_NE(hud->getChildByTag(5051), nullptr); // the skipped star stays dark
    EXPECT_FLOAT_EQ(bar->getRotation(), 400);
    s->setScore(3300);
    EXPECT_NE(hud->getChildByTag(5063), nullptr);
    EXPECT_FLOAT_EQ(bar->getRotation(), 320);
    EXPECT_EQ(LevelUi::textOf(LevelUi::find<Node>(hud, "Label_score")), "3300");
}

// The total runs on from line to line: five items of shape 5 give 1000, shape 0 adds nothing, the
// fruit adds 100 and the obstacle 200.
TEST_F(LevelScreenTest, GroupsAndCrashesScore) {
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    s->onShapeCrash(5, 5);
    EXPECT_EQ(s->getScore(), 1000);
    s->onShapeCrash(0, 3);
    EXPECT_EQ(s->getScore(), 1000);
    s->onCrash(1, tile("fruit_03_01"));
    EXPECT_EQ(s->getScore(), 1100);
    s->onCrash(0, tile("obstacle_27_01"));
    EXPECT_EQ(s->getScore(), 1300);
    // A crash without a tile has to be accepted and score nothing; the 1400 below is 1300 plus the
    // collected item's 100.
    s->onCrash(1, nullptr);
    s->onCollect(tile("obstacle_14_01"), 1); // a chestnut: collected and scored
    EXPECT_EQ(s->getScore(), 1400);
    EXPECT_EQ(s->getCollectedCount(), 1);
}

// A combined pair puts both of its cells on a list, and a later crash on a listed cell takes that
// cell off. The list goes 2, 1, 3 and stays at 3. The hammer pair is listed although it pays no
// bonus, so the list does not depend on the score.
TEST_F(LevelScreenTest, ASwappedLinePairShowsOneCrossAndSilencesItsCells) {
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    s->onSwapEffectCrash(tile("fruit_02_02", Vec2(1, 1)), tile("fruit_04_03", Vec2(2, 1)));
    EXPECT_EQ(s->getScore(), 200);
    ASSERT_EQ(s->getCombinedCells().size(), 2u);
    s->onCrash(1, tile("fruit_02_02", Vec2(1, 1))); // no effect of its own, the cell leaves the list
    EXPECT_EQ(s->getCombinedCells().size(), 1u);
    s->onSwapEffectCrash(tile("fruit_02_05", Vec2(3, 1)), tile("fruit_04_02", Vec2(4, 1))); // hammer + row
    EXPECT_EQ(s->getCombinedCells().size(), 3u);
    s->onSwapEffectCrash(tile("fruit_11_01"), tile("fruit_04_01")); // rainbow + plain: no cells
    EXPECT_EQ(s->getCombinedCells().size(), 3u);
}

TEST_F(LevelScreenTest, GoalWidgetCountsDownAndTicks) {
    ASSERT_TRUE(play.open(1));
    Customer* c = screen()->getCustomers()[1];
    // A count below zero is held at 0, and reaching 0 adds the tick. Setting 0 again must not add
    // a second one, so the children are counted by name. The maximum keeps the goal's starting
    // value, 9.
    c->setCounts(-3);
    EXPECT_EQ(c->getCounts(), 0);
    EXPECT_EQ(LevelUi::textOf(c->getCountLabel()), "/0");
    ASSERT_NE(c->getChildByName("collect_ok"), nullptr);
    c->setCounts(0);
    size_t ticks = 0;
    for (Node* child : c->getChildren()) ticks += child->getName() == "collect_ok";
    EXPECT_EQ(ticks, 1u);
    EXPECT_EQ(c->getMax(), 9);

    ASSERT_TRUE(play.waitForInput()); // the board's own first crashes have flown in
    Customer* first = screen()->getCustomers()[0];
    const int before = first->getCounts();
    // The count and its label are separate: the count drops with the call, while the label waits
    // for the flying items. A test that reads the label too early sees the old number.
    first->removeEle(Vec2(100, 400), 3, "fruit_01_01");
    EXPECT_EQ(first->getCounts(), before - 3);                                     // at once
    EXPECT_EQ(LevelUi::textOf(first->getCountLabel()), "/" + std::to_string(before)); // until it arrives
    seconds(1.5);
    EXPECT_EQ(LevelUi::textOf(first->getCountLabel()), "/" + std::to_string(before - 3));
}

// With no picture there is nothing to fly, so the label has to change within the call itself; no
// time passes between the removal and the check.
TEST_F(LevelScreenTest, AGoalWidgetWithoutAPictureCountsWithoutAFlight) {
    OrderLevelInfo mud;
    mud.setLevelModeType(LEVEL_MODE_MUD);
    Customer* c = Customer::create(&mud, "mud1");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getGoalPicture(), nullptr);
    scene()->addChild(c);
    c->setCounts(4);
    EXPECT_TRUE(c->removeEle(Vec2(10, 10), 1, ""));
    EXPECT_EQ(c->getCounts(), 3);
    EXPECT_EQ(LevelUi::textOf(c->getCountLabel()), "/3");
}

TEST_F(LevelScreenTest, TheSnakeLevelServesItsCustomersAndFailsOnACoconut) {
    ASSERT_TRUE(play.open(6));
    auto* s = dynamic_cast<SnakeLevelLayer*>(screen());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getHpText()->getString(), "100%");
    ASSERT_TRUE(play.waitForInput());
    EXPECT_EQ(s->getHpText()->getString(), "100%"); // filled up again when the tip closed
    EXPECT_FLOAT_EQ(s->getHpBar()->getPercent(), 100);
    ASSERT_EQ(s->getCustomers().size(), 2u);
    // The count is read after the board has settled, so items collected during the opening do not
    // upset the comparison.
    const int baozi = s->getCustomers()[0]->getCounts();
    s->onCollect(tile("fruit_03_01"), 1);
    EXPECT_EQ(s->getCustomers()[0]->getCounts(), baozi - 1);
    EXPECT_EQ(popup(), nullptr);
    s->onCollect(tile("obstacle_30_01"), 1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getType(), GameStateLayer::TYPE_FAILED);
    s->onCollect(tile("obstacle_30_01"), 1); // a second coconut opens no second popup
    // Counts the popups directly, because popup() returns a single one and would hide a duplicate.
    int failed = 0;
    for (Node* child : s->getChildren()) failed += dynamic_cast<GameStateLayer*>(child) != nullptr;
    EXPECT_EQ(failed, 1);
}

TEST_F(LevelScreenTest, ACoconutAfterTheWinDoesNotFail) {
    ASSERT_TRUE(play.open(6));
    BaseGameLayer* s = screen();
    // The win has to be marked before the coconut is collected; the same collection without it
    // opens the failed popup in the test above.
    ASSERT_TRUE(s->setWillWin());
    s->onCollect(tile("obstacle_30_01"), 1);
    EXPECT_EQ(popup(), nullptr);
}

// One move and goals of 99 keep the level undecided while the key is tried. The pause popup takes
// tag 1000, the tag the goal tip has while it is up.
TEST_F(LevelScreenTest, TheBackKeyPausesOnlyInPlay) {
    setSteps(1, 1);
    setGoalCounts(1, {99, 99});
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    pressBack(); // the goal tip is up
    EXPECT_EQ(popup(), nullptr);
    ASSERT_TRUE(play.waitForInput());
    pressBack();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getType(), GameStateLayer::TYPE_PAUSE);
    EXPECT_EQ(s->getChildByTag(1000), popup());
    pressBack(); // the pause popup is up
    // popup() would still find a pause popup if a second had opened, so the number of popups is
    // checked as well.
    int open = 0;
    for (Node* child : s->getChildren()) open += dynamic_cast<GameStateLayer*>(child) != nullptr;
    EXPECT_EQ(open, 1);
    tapWidget("Button_resume");
    frames(1);
    EXPECT_EQ(popup(), nullptr);

    // Over the failed popup (the level state is 0 again) the back key opens nothing.
    s->showGameFailedLayer();
    pressBack();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getType(), GameStateLayer::TYPE_FAILED);
}

// The old screen's pointer is only compared after the restart, never followed, since the screen
// may be gone by then. The frames after each tap let the scene change take place. A restart begins
// with the full 25 moves.
TEST_F(LevelScreenTest, PauseRestartsOrLeavesForTheMap) {
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* first = screen();
    ASSERT_TRUE(play.waitForInput());
    first->clickedPause(nullptr);
    tapWidget("Button_restart");
    frames(2);
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screen(), first);
    EXPECT_EQ(screen()->levelNumber(), 1);
    EXPECT_EQ(screen()->getSteps(), 25);

    ASSERT_TRUE(play.waitForInput());
    screen()->clickedPause(nullptr);
    tapWidget("Button_back");
    frames(2);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->desired, 1u);
    // Leaving from the pause asks for the level just played and does not open its panel by itself;
    // the won popup's next button asks for level 2 with that flag set.
    EXPECT_FALSE(map()->autoShow);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getTag(), 3);
}

TEST_F(LevelScreenTest, WithoutALevelMapTheLevelStays) {
    // Takes away the hook that set-up installed, so the screen has nothing to change to and must
    // remain the running one.
    LevelHooks::get().createLevelMap = nullptr;
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* s = screen();
    s->backToMain(nullptr);
    frames(2);
    EXPECT_EQ(screen(), s);
    EXPECT_NE(Director::getInstance()->getRunningScene(), nullptr);
}

// Goals of 0 win on the first settled board, so no moves have to be played. The long wait leaves
// room for the victory animation and bonus phase before the popup.
TEST_F(LevelScreenTest, WonPopupGoesOnToTheNextLevelOrBackToThisOne) {
    setGoalCounts(1, {0, 0});
    ASSERT_TRUE(play.open(1));
    ASSERT_TRUE(within(60, [] { return popup() && popup()->getType() == GameStateLayer::TYPE_WON; }));
    tapWidget("Button_next");
    frames(2);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->desired, 2u);
    EXPECT_TRUE(map()->autoShow);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getLevelMotion(), LEVEL_MOTION_NEXT);

    // The next button left its motion in the shared user record; clearing it lets the second round
    // start as the first did.
    CUserInfo::sharedUserInfo()->setLevelMotion(LEVEL_MOTION_NONE);
    ASSERT_TRUE(play.open(1));
    ASSERT_TRUE(within(60, [] { return popup() && popup()->getType() == GameStateLayer::TYPE_WON; }));
    tapWidget("Button_close");
    frames(2);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->desired, 1u);
}

TEST_F(LevelScreenTest, FailedPopupTriesAgainOrLeaves) {
    ASSERT_TRUE(play.open(1));
    BaseGameLayer* first = screen();
    ASSERT_TRUE(play.waitForInput());
    first->showGameFailedLayer();
    tapWidget("Button_tryagain");
    seconds(0.3);
    // The restart waits for the closing animation: 0.3 s after the tap the old screen is still
    // there, and by 0.5 s the new one has replaced it.
    EXPECT_EQ(screen(), first); // the close bounce first
    seconds(0.2);
    EXPECT_NE(screen(), first);
    EXPECT_EQ(screen()->levelNumber(), 1);

    ASSERT_TRUE(play.waitForInput());
    screen()->showGameFailedLayer();
    tapWidget("Button_close");
    frames(2);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->desired, 1u);
}

TEST_F(LevelScreenTest, OnlyTheReliveMessageAddsMoves) {
    setSteps(1, 3);
    ASSERT_TRUE(play.open(1));
    ASSERT_TRUE(play.waitForInput());
    BaseGameLayer* s = screen();
    s->handleMessage(2, 6, 0, nullptr); // a bought five-moves order refreshes its button only
    // Waits as long as for the real relive below, so moves added late by the wrong message would
    // show up.
    seconds(1.5);
    EXPECT_EQ(s->getSteps(), 3);
    s->handleMessage(MSG_KIND_RELIVE, 5, 20, nullptr);
    seconds(1.5);
    // The relive adds its five to the three still left, and the lock count must be back at 0 or
    // the board would stay closed to input.
    EXPECT_EQ(s->getSteps(), 8);
    EXPECT_EQ(s->getLevelState(), 0);
    EXPECT_EQ(s->getGameManage()->getLockCount(), 0);
}

TEST_F(LevelScreenTest, AVideoNotReadyKeepsTheCountdownGoing) {
    setSteps(1, 1);
    setGoalCounts(1, {99, 99});
    ASSERT_TRUE(play.open(1));
    ASSERT_EQ(play.hintMove(5), "out of moves");
    ASSERT_TRUE(within(2, [] { return dynamic_cast<_OutMoves*>(popup()) != nullptr; }));
    auto* outMoves = dynamic_cast<_OutMoves*>(popup());
    // Lets the countdown run down from its start, so a restart would show as a higher number. No
    // time passes between the two readings, which is why they must be equal.
    seconds(2.1);
    const int left = outMoves->getSecondsLeft();
    outMoves->onClickFreeRelieve(nullptr); // no video loaded on this machine
    EXPECT_TRUE(outMoves->isCounting());
    EXPECT_EQ(outMoves->getSecondsLeft(), left);
}

// The index is the relive count. Counts 0 and 1 both cost 20, then the price is 20 times the
// count, so 3 costs 60, and from 5 on it stays at 100.
TEST_F(LevelScreenTest, ReliveCostsRiseToAHundred) {
    const int costs[] = {20, 20, 40, 60, 80, 100, 100, 100};
    for (int r = 0; r < 8; ++r) EXPECT_EQ(_OutMoves::reliveCostFor(r), costs[r]) << r;
}

// The popup opens from the start level on, at every interval-th level after it: with start 4 and
// interval 2, level 6 is two past the start and opens, while level 5 is one past and does not.
// Empty parameters begin at level 3 and open at 4 too. An interval of 0 must not be used as a
// divisor, and a start that is no number still gives an answer.
TEST_F(LevelScreenTest, WinInterstitialByItsParameters) {
    struct Case {
        int level;
        const char* start;
        const char* interval;
        bool opens;
    } cases[] = {{2, "", "", false}, {3, "", "", true},  {4, "", "", true},   {5, "4", "2", false},
                 {6, "4", "2", true}, {3, "4", "2", false}, {9, "5", "0", true}, {9, "x", "", true}};
    for (const Case& c : cases)
        EXPECT_EQ(GameWinLayer::opensInterstitial(c.level, c.start, c.interval), c.opens)
            << c.level << " " << c.start << " " << c.interval;
}

} // namespace
