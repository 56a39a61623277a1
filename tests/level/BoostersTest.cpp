// The boosters on level 1's board, pressed and aimed through the dispatcher as a finger would:
// what each pays and in which order, the press gap, the quick shop when nothing can pay,
// each effect's cells, the board's lock after each, refused targets, and the tutorial rules.
#include "board/GameManage.h"
#include "board/GameTile.h"
#include "foundation/CUserInfo.h"
#include "level/BaseGameLayer.h"
#include "level/LevelUi.h"
#include "level/ftue/FTUEManager.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/level/LevelPlayFixture.h"
#include "tests/support/BoardDriver.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct Piece {
    GameObject* piece;
    Vec2 cell;
};

class BoostersTest : public level_test::LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        for (int id : {0, 2, 4, 6, 7}) CUserInfo::sharedUserInfo()->setToolNum(0, id);
        CUserInfo::sharedUserInfo()->setCoins(0);
    }
    void TearDown() override {
        for (Piece& p : _held) p.piece->release();
        _held.clear();
        LevelPlayFixture::TearDown();
    }

    bool openLevel(int number, const std::map<int, int>& tools = {}) {
        return play.open(number, tools) && play.waitForInput();
    }
    GameManage* board() { return screen()->getGameManage(); }
    // A press of a booster button where the finger would land.
    void press(const std::string& button) {
        Node* b = findNode(button);
        ASSERT_NE(b, nullptr) << button;
        tap(centreOf(b));
        frames(1);
    }
    // The next press lies past the press gap.
    void pressLater(const std::string& button) {
        seconds(0.45);
        press(button);
    }
    static int stored(int id) { return CUserInfo::getToolNum(id); }
    static unsigned coins() { return CUserInfo::sharedUserInfo()->getCoins(); }
    static bool quickShopOpen() { return findNode("SpeedShopLayer") != nullptr || hasKind("SpeedShopLayer"); }
    static bool hasKind(const char* kind) {
        for (Node* child : screen()->getChildren())
            if (std::string(child->kind()) == kind) return true;
        return false;
    }
    // The button's shown count ("" when it shows its price instead).
    std::string shownCount(const std::string& button) {
        Node* b = findNode(button);
        Node* count = LevelUi::find<Node>(b, "AtlasLabel_sl");
        return count && count->isVisible() ? LevelUi::textOf(count) : "";
    }
    // The piece on a cell, held so that it can be asked about once it is gone.
    GameObject* hold(int c, int r) {
        GameObject* p = board()->getObjectOf(Vec2(c, r));
        if (p) {
            p->retain();
            _held.push_back({p, Vec2(c, r)});
        }
        return p;
    }
    bool onBoard(GameObject* p) { return board()->getObjectOf(p->getPos()) == p; }
    // Turns a cell's piece into `type` (a special, the rainbow piece).
    GameObject* makeType(int c, int r, const std::string& type) {
        GameObject* p = board()->getObjectOf(Vec2(c, r));
        board()->_transformObject(p, type, false);
        return board()->getObjectOf(Vec2(c, r));
    }
    // Runs until the booster's effect is over: the board unlocked and at rest.
    bool settled() {
        return within(10, [this] { return board()->getLockCount() == 0; }) && play.quiet();
    }

    std::vector<Piece> _held;
};

TEST_F(BoostersTest, PaymentTakesBroughtThenStoredThenCoinsElseOpensTheQuickShop) {
    CUserInfo::sharedUserInfo()->setToolNum(1, 6);
    CUserInfo::sharedUserInfo()->setCoins(100);
    ASSERT_TRUE(openLevel(1, {{6, 2}}));
    BaseGameLayer* s = screen();
    EXPECT_EQ(shownCount("Button_tool_add5"), "3");
    struct Step {
        int brought, stored;
        unsigned coins;
        std::string shown;
    };
    // Five more moves at each press: two brought along, then the stored one, then 50 coins each.
    const std::vector<Step> steps{{1, 1, 100, "2"}, {0, 1, 100, "1"}, {0, 0, 100, ""}, {0, 0, 50, ""}, {0, 0, 0, ""}};
    int moves = s->getSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        pressLater("Button_tool_add5");
        seconds(0.8); // the moves fly to the counter
        moves += 5;
        EXPECT_EQ(s->getSteps(), moves) << i;
        EXPECT_EQ(s->getPreLevelTools().at(6), steps[i].brought) << i;
        EXPECT_EQ(stored(6), steps[i].stored) << i;
        EXPECT_EQ(coins(), steps[i].coins) << i;
        EXPECT_EQ(shownCount("Button_tool_add5"), steps[i].shown) << i;
    }
    EXPECT_EQ(s->getToolsUsed(), 5);
    EXPECT_FALSE(quickShopOpen());

    // Nothing left to pay with: the quick shop, and nothing else.
    pressLater("Button_tool_add5");
    seconds(0.8);
    EXPECT_TRUE(quickShopOpen());
    EXPECT_EQ(s->getSteps(), moves);
    EXPECT_EQ(s->getToolsUsed(), 5);
}

TEST_F(BoostersTest, ASecondPressWithinTheGapIsIgnored) {
    CUserInfo::sharedUserInfo()->setToolNum(5, 6);
    ASSERT_TRUE(openLevel(1));
    press("Button_tool_add5");
    EXPECT_EQ(stored(6), 4);
    seconds(0.3);
    press("Button_tool_add5");
    EXPECT_EQ(stored(6), 4); // 300 ms after the first
    seconds(0.15);
    press("Button_tool_add5");
    EXPECT_EQ(stored(6), 3); // past 400 ms after the first accepted press
}

TEST_F(BoostersTest, TheReshuffleWaitsForAQuietBoardAndCostsNothingMeanwhile) {
    CUserInfo::sharedUserInfo()->setToolNum(1, 7);
    ASSERT_TRUE(openLevel(1));
    BaseGameLayer* s = screen();
    // A move sets pieces falling; a press meanwhile does nothing.
    int c1, r1, c2, r2;
    testing_support::BoardDriver probe;
    probe.adopt(board());
    ASSERT_TRUE(probe.hintSwap(c1, r1, c2, r2));
    play.swipeCell(c1, r1, c2, r2);
    ASSERT_TRUE(within(2, [this] { return board()->isLock(); }));
    s->useTool(7);
    EXPECT_EQ(stored(7), 1);
    EXPECT_EQ(s->getToolsUsed(), 0);

    ASSERT_TRUE(play.quiet());
    const std::string before = probe.text();
    pressLater("Button_tool_refresh");
    EXPECT_EQ(stored(7), 0);
    EXPECT_EQ(s->getToolsUsed(), 1);
    ASSERT_TRUE(settled());
    EXPECT_NE(probe.text(), before);
    EXPECT_EQ(board()->getLockCount(), 0);
    EXPECT_EQ(play.stateValue("state"), "0");
}

TEST_F(BoostersTest, TheBombCrashesOnlyTheInBoardCellsOfItsSquare) {
    CUserInfo::sharedUserInfo()->setToolNum(1, 0);
    ASSERT_TRUE(openLevel(1));
    BaseGameLayer* s = screen();
    std::vector<GameObject*> inside, outside;
    for (int c = 0; c <= 2; ++c)
        for (int r = 0; r <= 2; ++r) inside.push_back(hold(c, r));
    for (int c = 3; c <= 5; ++c) outside.push_back(hold(c, 0)); // beside the square, nothing falls there
    press("Button_tool_bomb");
    EXPECT_EQ(s->getSelectedTool(), 0);
    EXPECT_NE(s->getChildByTag(999), nullptr); // the mask
    EXPECT_EQ(stored(0), 1);                    // paid only at the target
    play.tapCell(0, 0);
    EXPECT_EQ(stored(0), 0);
    EXPECT_EQ(s->getSelectedTool(), -1);
    EXPECT_TRUE(board()->isLock());
    ASSERT_TRUE(within(3, [&] {
        for (GameObject* p : inside)
            if (onBoard(p)) return false;
        return true;
    }));
    for (GameObject* p : outside) EXPECT_TRUE(onBoard(p)) << p->getPos().x;
    ASSERT_TRUE(settled());
    EXPECT_EQ(s->getToolsUsed(), 1);
    EXPECT_EQ(s->getLevelState(), 0);
}

TEST_F(BoostersTest, TheRainbowCrashesEveryPieceOfTheTargetsColourSpecialsIncluded) {
    CUserInfo::sharedUserInfo()->setToolNum(1, 2);
    ASSERT_TRUE(openLevel(1));
    BaseGameLayer* s = screen();
    const TileType colour = board()->getObjectOf(Vec2(4, 4))->getTileType();
    // Another piece of that colour becomes its row clearer.
    GameObject* special = nullptr;
    for (GameObject* p : board()->getObjectsOfType(colour))
        if (p->getPos() != Vec2(4, 4)) {
            special = makeType(p->getPosX(), p->getPosY(), colour.firstValue() + "_" + colour.secondeValue() + "_02");
            break;
        }
    ASSERT_NE(special, nullptr);
    std::vector<GameObject*> same;
    for (GameObject* p : board()->getObjectsOfType(colour)) same.push_back(hold(p->getPosX(), p->getPosY()));
    ASSERT_GE(same.size(), 3u);

    // The rainbow piece is no target: refused, still selected, nothing paid.
    makeType(0, 8, "fruit_11_01");
    press("Button_tool_rainbow");
    play.tapCell(0, 8);
    EXPECT_EQ(s->getSelectedTool(), 2);
    EXPECT_EQ(stored(2), 1);

    play.tapCell(4, 4);
    EXPECT_EQ(stored(2), 0);
    ASSERT_TRUE(within(4, [&] {
        for (GameObject* p : same)
            if (onBoard(p)) return false;
        return true;
    }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(s->getSelectedTool(), -1);
}

TEST_F(BoostersTest, TheHammerNeverLeavesTheBoardLocked) {
    CUserInfo::sharedUserInfo()->setToolNum(2, 4);
    ASSERT_TRUE(openLevel(1));
    BaseGameLayer* s = screen();
    // A plain piece, then a hammer piece (whose own effect locks and unlocks in pairs).
    for (const char* kind : {"plain", "hammer piece"}) {
        SCOPED_TRACE(kind);
        if (std::string(kind) == "hammer piece") {
            const TileType t = board()->getObjectOf(Vec2(4, 4))->getTileType();
            makeType(4, 4, t.firstValue() + "_" + t.secondeValue() + "_05");
        }
        GameObject* target = hold(4, 4);
        pressLater("Button_tool_hammer");
        play.tapCell(4, 4);
        ASSERT_TRUE(within(3, [&] { return !onBoard(target); }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(board()->getLockCount(), 0);
        EXPECT_TRUE(play.waitForInput(5));
    }
    EXPECT_EQ(stored(4), 0);
    EXPECT_EQ(s->getToolsUsed(), 2);
}

TEST_F(BoostersTest, APaymentGoneBeforeTheTargetPlaysNothing) {
    CUserInfo::sharedUserInfo()->setToolNum(1, 4);
    ASSERT_TRUE(openLevel(1));
    BaseGameLayer* s = screen();
    press("Button_tool_hammer");
    ASSERT_EQ(s->getSelectedTool(), 4);
    CUserInfo::sharedUserInfo()->setToolNum(0, 4); // spent elsewhere meanwhile
    GameObject* target = hold(4, 4);
    play.tapCell(4, 4);
    seconds(2);
    EXPECT_TRUE(onBoard(target));
    EXPECT_EQ(s->getSelectedTool(), -1);
    EXPECT_TRUE(quickShopOpen());
    EXPECT_EQ(s->getToolsUsed(), 0);
    EXPECT_EQ(board()->getLockCount(), 0);
}

TEST_F(BoostersTest, TheTutorialRulesMakeABoosterFreeOnlyDuringAStep) {
    auto keep = [](int group) {
        UserDefault::getInstance()->deleteValueForKey(FTUEManager::progressKey(group));
        FTUEManager::getInstance()->reload();
    };
    FTUEManager* ftue = FTUEManager::getInstance();
    CUserInfo::sharedUserInfo()->setCoins(100);

    // Level 17: one free reshuffle while its step is due; the next is paid.
    keep(201701);
    ASSERT_TRUE(openLevel(17));
    EXPECT_EQ(screen()->getFreeRefreshes(), 1);
    if (ftue->isDoingFTUE()) ftue->finishFTUE(true);
    ASSERT_TRUE(play.quiet());
    pressLater("Button_tool_refresh");
    EXPECT_EQ(coins(), 100u);
    EXPECT_EQ(screen()->getFreeRefreshes(), 0);
    ASSERT_TRUE(settled());
    pressLater("Button_tool_refresh");
    EXPECT_EQ(coins(), 75u);
    ASSERT_TRUE(settled());

    // Level 8: the flag is set while its step is due. A press that finishes a running step
    // clears it: the hammer is paid.
    keep(200801);
    ASSERT_TRUE(openLevel(8));
    EXPECT_EQ(screen()->getToolTutorial(), 1);
    ftue->showFTUE(200801, nullptr);
    ASSERT_TRUE(ftue->isDoingFTUE());
    pressLater("Button_tool_hammer");
    EXPECT_FALSE(ftue->isDoingFTUE());
    EXPECT_EQ(screen()->getToolTutorial(), 0);
    play.tapCell(4, 4);
    EXPECT_EQ(coins(), 55u);
    ASSERT_TRUE(settled());

    // Pressed with no step running, applied while one runs: free, and the step finishes.
    keep(200801);
    ASSERT_TRUE(openLevel(8));
    if (ftue->isDoingFTUE()) ftue->finishFTUE(true);
    ASSERT_EQ(screen()->getToolTutorial(), 1);
    pressLater("Button_tool_hammer");
    keep(200801);
    ftue->showFTUE(200801, nullptr);
    ASSERT_TRUE(ftue->isDoingFTUE());
    // The step's overlay holds the touches a real step would let through: the target is
    // taken as the screen's touch handling hands it over.
    EXPECT_TRUE(screen()->useToolEffect(screen()->convertTileToLayerPos(Vec2(4, 4))));
    EXPECT_EQ(coins(), 55u);
    EXPECT_FALSE(ftue->isDoingFTUE());
    EXPECT_EQ(screen()->getToolTutorial(), 0);
    EXPECT_EQ(screen()->getToolsUsed(), 1);
}

} // namespace
