// The mud, ice-candy, chestnut and boss levels of the sample catalogue played frame by frame
// by a player who follows the hints, seeded: each won, and each lost when its moves run out.
#include "board/GameManage.h"
#include "board/ObjectHelper.h"
#include "board/TileType.h"
#include "foundation/AllLevelInfo.h"
#include "foundation/BaseLevelInfo.h"
#include "level/BaseGameLayer.h"
#include "level/BossLevelLayer.h"
#include "level/BossMonster.h"
#include "level/ChestnutLevelLayer.h"
#include "level/Customer.h"
#include "level/GameStateLayer.h"
#include "level/IceCandy.h"
#include "level/IceCandyLevelLayer.h"
#include "level/MudLevelLayer.h"
#include "level/OutMovesLayer.h"
#include "tests/level/LevelPlayFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <ostream>

using namespace engine;

namespace {

// Opens levels 2 to 5 on a simulated screen and checks each mode's goal, its special objects and
// how it ends. Tests change the shared level records before opening a level, since the screen is
// built from them. SetUp saves each level's moves and the boss's record, and TearDown puts back
// the moves, hit points and damage tables. A test that changes another field, such as the boss's
// cool-down, has to add it to TearDown, or later tests in the same run would see the change.
class ModesPlayTest : public level_test::LevelPlayFixture {
protected:
    // The tests change the catalogue's records; they are put back after each.
    void SetUp() override {
        LevelPlayFixture::SetUp();
        for (int n = 2; n <= 5; ++n) steps_[n] = AllLevelInfo::getInstance()->getBaseLevelInfoByNum(n)->getStep();
        // A copy by value, not a pointer: the setters the tests call act on the catalogue's own
        // record and leave this one as it was.
        auto* boss = dynamic_cast<BossLevelInfo*>(AllLevelInfo::getInstance()->getBaseLevelInfoByNum(5));
        if (boss) boss_ = *boss;
    }
    void TearDown() override {
        // Runs even when a test stopped at a failed ASSERT, so the records are restored then too,
        // and before the base fixture is torn down.
        for (int n = 2; n <= 5; ++n) setSteps(n, steps_[n]);
        if (auto* boss = dynamic_cast<BossLevelInfo*>(AllLevelInfo::getInstance()->getBaseLevelInfoByNum(5))) {
            boss->setHP(boss_.getHP());
            boss->setDamageTypes(boss_.getDamageTypes());
            boss->setDamageValues(boss_.getDamageValues());
        }
        LevelPlayFixture::TearDown();
    }
    // Indexed by level number, hence six places for levels 2 to 5.
    int steps_[6] = {};
    BossLevelInfo boss_;

    // Plays hint moves until the level is decided, then waits for its popup.
    void playToPopup(int level, int expectedType) {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(play.open(level));
        const std::string end = play.hintMove(100);
        if (expectedType == GameStateLayer::TYPE_WON) {
            ASSERT_EQ(end, "won") << play.state() << "left " << screen()->getLeftValue();
            ASSERT_TRUE(within(60, [] { return popup() && popup()->getType() == GameStateLayer::TYPE_WON; }))
                << play.state();
        } else {
            ASSERT_EQ(end, "out of moves") << play.state();
            // A lost level shows two popups in turn: the offer of more moves, and the failed popup
            // only once that offer is closed.
            ASSERT_TRUE(within(3, [] { return dynamic_cast<_OutMoves*>(popup()) != nullptr; }));
            tapWidget("Button_close");
            ASSERT_TRUE(within(3, [] { return popup() && popup()->getType() == GameStateLayer::TYPE_FAILED; }));
        }
        EXPECT_EQ(screen()->getGameManage()->getLockCount() >= 0, true);
    }
};

// One level to play with its expected screen class. The kind also becomes the test's name, so it
// must be unique in the list and hold only letters, digits and underscores.
struct ModeCase {
    int level;
    const char* kind;
    uint32_t seed;
    int moves; // for the won level; 0 keeps the table's
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter;
// without it, it would print the struct's raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "level " << c.level << " seed " << c.seed; }

class ModeLevels : public ModesPlayTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeLevels, IsWonByFollowingTheHints) {
    // Seeded before the level opens, so that random draws made while the board is built repeat
    // from run to run too.
    srand48(GetParam().seed);
    if (GetParam().moves > 0) setSteps(GetParam().level, GetParam().moves);
    ASSERT_NO_FATAL_FAILURE(playToPopup(GetParam().level, GameStateLayer::TYPE_WON));
    EXPECT_STREQ(screen()->kind(), GetParam().kind);
    EXPECT_EQ(screen()->getLeftValue(), 0);
}

TEST_P(ModeLevels, IsLostWhenItsMovesRunOut) {
    srand48(GetParam().seed);
    // One move is too few to reach the goal, so the same seeded level that is won above now ends
    // with part of its goal left.
    setSteps(GetParam().level, 1);
    ASSERT_NO_FATAL_FAILURE(playToPopup(GetParam().level, GameStateLayer::TYPE_FAILED));
    EXPECT_STREQ(screen()->kind(), GetParam().kind);
    EXPECT_GT(screen()->getLeftValue(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sample, ModeLevels,
                         ::testing::Values(ModeCase{2, "MudLevelLayer", 7, 0}, ModeCase{3, "IceCandyLevelLayer", 7, 0},
                                           ModeCase{4, "ChestnutLevelLayer", 7, 0}, ModeCase{5, "BossLevelLayer", 7, 0}),
                         [](const auto& info) { return std::string(info.param.kind); });

} // namespace

namespace {

// Gives the catalogue's shared record, so changes made through it reach the level opened next. The
// result is null when that level is missing or is not a boss level.
BossLevelInfo* bossRecord(int level) {
    return dynamic_cast<BossLevelInfo*>(AllLevelInfo::getInstance()->getBaseLevelInfoByNum(level));
}

TEST_F(ModesPlayTest, TheBossDamageLookUpTakesTheLargestPositiveValue) {
    BossLevelInfo* record = bossRecord(5);
    ASSERT_NE(record, nullptr);
    record->setDamageTypes({"sausage", "sausage", "cheese", "cheese", "baozi"});
    // Types and values pair up by index. Sausage has 5 at index 0 and 10 at index 1, so index 1
    // wins; cheese has only 0 and -1, neither positive, so it finds nothing and gives -1.
    record->setDamageValues({5, 10, 0, -1, 10});
    ASSERT_TRUE(play.open(5));
    ASSERT_TRUE(play.waitForInput());
    auto* s = dynamic_cast<BossLevelLayer*>(screen());
    ASSERT_NE(s, nullptr);
    BossMonster* boss = s->getMonster();
    ASSERT_NE(boss, nullptr);
    struct Case {
        const char* word;
        int index;
    } cases[] = {{"sausage", 1}, {"cheese", -1}, {"baozi", 4}, {"shrimp", -1}};
    for (const Case& c : cases) {
        TileType type(ObjectHelper::objectTypeOfName(c.word));
        EXPECT_EQ(boss->getCustomerIndex(type, true), c.index) << c.word;
        // With false as the second argument the look-up finds nothing, even for a word that does
        // damage.
        EXPECT_EQ(boss->getCustomerIndex(type, false), -1) << c.word;
        EXPECT_EQ(s->isCustomType(type), c.index >= 0) << c.word;
    }
}

TEST_F(ModesPlayTest, ABossLevelWithoutHitPointsShowsZeroPercent) {
    // With a full value of 0 a percentage would divide by zero; the level must still open and show
    // 0.
    bossRecord(5)->setHP(0);
    ASSERT_TRUE(play.open(5));
    ASSERT_TRUE(play.waitForInput());
    auto* s = dynamic_cast<BossLevelLayer*>(screen());
    ASSERT_NE(s->getMonster(), nullptr);
    EXPECT_EQ(s->getMonster()->getHpPercent(), 0);
    EXPECT_EQ(s->getLeftValue(), 0);
}

TEST_F(ModesPlayTest, TheBossAttacksOnItsCoolDownAndAddedMovesPutItLater) {
    ASSERT_TRUE(play.open(5));
    ASSERT_TRUE(play.waitForInput());
    auto* s = dynamic_cast<BossLevelLayer*>(screen());
    BossMonster* boss = s->getMonster();
    ASSERT_NE(boss, nullptr);
    BossLevelInfo* record = bossRecord(5);
    // The threshold is a number of moves left, which counts down. With 20 moves and a start of 5,
    // the first attack would come when 15 are left.
    const int first = record->getStep() - record->getAtkCDStart();
    EXPECT_EQ(boss->getAttackThreshold(), first);
    EXPECT_EQ(s->getBossArea().size.width, 180); // the pig's 2 x 2 cells
    // Not armed (no hit since the last test): the threshold passes without an attack.
    boss->getAttackFlag(first);
    EXPECT_FALSE(boss->attackStarted());
    // A hit arms the test; at the threshold the attack starts and the next one is AtkCD later.
    boss->hurt(nullptr);
    // Despite its name this call changes state: it starts the attack and lowers the threshold by
    // AtkCD, so asking twice is not the same as asking once.
    boss->getAttackFlag(first);
    EXPECT_TRUE(boss->attackStarted());
    ASSERT_EQ(boss->getAttackThreshold(), first - record->getAtkCD());
    seconds(1.0); // the attack lands 0.8 s later
    ASSERT_TRUE(play.quiet());
    EXPECT_FALSE(s->getLastAttack().empty());
    EXPECT_LE(s->getLastAttack().size(), 2u);
    // The attack must give back every lock it took on the board, or the player could not go on.
    EXPECT_EQ(s->getGameManage()->getLockCount(), 0);
    EXPECT_EQ(s->getAttackGroups().size(), 1u); // the last group stays for every later attack

    // Five moves added (a relive or the booster) put the next attack five moves later.
    const int next = boss->getAttackThreshold();
    boss->updateStep(s->getSteps()); // seen (the first call only records the moves)
    boss->updateStep(s->getSteps() + 5);
    // More moves left means the old threshold would be reached five moves later than planned from
    // the new count, so it rises by the same five and the attack keeps its distance.
    EXPECT_EQ(boss->getAttackThreshold(), next + 5);
}

TEST_F(ModesPlayTest, TheBossDiesOnceAndTheLevelIsWon) {
    bossRecord(5)->setHP(20);
    ASSERT_TRUE(play.open(5));
    auto* s = dynamic_cast<BossLevelLayer*>(screen());
    EXPECT_EQ(play.hintMove(25), "won");
    ASSERT_NE(s->getMonster(), nullptr);
    EXPECT_EQ(s->getMonster()->getHp(), 0);
    // The count of moves left does not go below 0, so a threshold of -1 cannot be reached and a
    // dead boss does not attack again.
    EXPECT_EQ(s->getMonster()->getAttackThreshold(), -1);
    ASSERT_TRUE(within(60, [] { return popup() && popup()->getType() == GameStateLayer::TYPE_WON; }));
    EXPECT_FALSE(s->getMonster()->isVisible());
    for (const auto& entry : s->getGameManage()->getAllObjects())
        EXPECT_NE(entry.second->getTileType().secondeValue(), "38");
}

TEST_F(ModesPlayTest, MudGoalIsTheSumOfTheMudHitPointsAndItsWidgetHasNoPicture) {
    ASSERT_TRUE(play.open(2));
    ASSERT_TRUE(play.waitForInput());
    auto* s = dynamic_cast<MudLevelLayer*>(screen());
    ASSERT_NE(s->getGoal(), nullptr);
    EXPECT_EQ(s->getGoal()->getCounts(), 9);
    // Counted on the board before the first move, while goal and mud still agree; each hit on the
    // mud would lower the sum.
    EXPECT_EQ(MudLevelLayer::mudHitPoints(s->getGameManage()), 9);
    EXPECT_EQ(s->getGoal()->getGoalPicture(), nullptr);
    EXPECT_EQ(s->getAnimalCat(), nullptr); // no cat in mud levels
}

TEST_F(ModesPlayTest, IceCandiesNeedTheIceOfAllTheirCellsBroken) {
    ASSERT_TRUE(play.open(3));
    auto* s = dynamic_cast<IceCandyLevelLayer*>(screen());
    ASSERT_EQ(s->getCandies().size(), 4u);
    ASSERT_EQ(s->getCustomers().size(), 2u);
    EXPECT_EQ(s->getCustomers()[0]->getCounts(), 2);
    IceCandy* wide = s->getCandies()[1]; // 2 by 1 cells
    ASSERT_FALSE(wide->isMovable());
    ASSERT_EQ(wide->getIceRects().size(), 2u);
    EXPECT_EQ(wide->getCrashSocre(), 400);
    EXPECT_TRUE(s->getCandies()[0]->isMovable());
    EXPECT_EQ(s->getCandies()[0]->getCrashSocre(), 100);
    const Vec2 cell(wide->getX(), wide->getY());
    // The result tells three cases apart: -1 when the point lies on none of the candy's ice, 0
    // when ice broke but some is left, 1 when the last piece broke and the candy leaves the board.
    EXPECT_EQ(wide->removeIceRect(Vec2(-5, -5)), -1);
    // Half a cell in from the corner is the middle of the first cell; 1.5 across is the middle of
    // the second.
    EXPECT_EQ(wide->removeIceRect(cell + Vec2(0.5f, 0.5f)), 0);
    EXPECT_EQ(wide->removeIceRect(cell + Vec2(1.5f, 0.5f)), 1);
    EXPECT_EQ(wide->getParent(), nullptr);
}

TEST_F(ModesPlayTest, ChestnutsBeyondTheMapsComeFromTheSupply) {
    auto* record = dynamic_cast<SnackLevelInfo*>(AllLevelInfo::getInstance()->getBaseLevelInfoByNum(4));
    ASSERT_NE(record, nullptr);
    setSteps(4, 70);
    ASSERT_TRUE(play.open(4));
    auto* s = dynamic_cast<ChestnutLevelLayer*>(screen());
    // Counts afresh on each call, as chestnuts leave and arrive between moves.
    const auto chestnuts = [s] {
        return s->getGameManage()->getObjectsOfType(TileType("obstacle_14_01")).size();
    };
    // Without this gap the level could be won from the map alone and the supply would go untested.
    ASSERT_LT(chestnuts(), static_cast<size_t>(record->getTargetCounts())); // the map has fewer than the goal
    ASSERT_TRUE(play.waitForInput());
    size_t most = chestnuts();
    std::string end;
    // One move at a time, so the board can be checked between moves; an empty result means the
    // level is still undecided.
    for (int i = 0; i < 70 && end.empty(); ++i) {
        end = play.hintMove(1);
        most = std::max(most, chestnuts());
        // Never more than FlushMax come from the supply once the map's own have gone.
        if (i > 0 && s->getLeftValue() < record->getTargetCounts() - 1) {
            EXPECT_LE(chestnuts(), static_cast<size_t>(std::max(record->getFlushMax(), 2)));
        }
    }
    EXPECT_EQ(end, "won");
    EXPECT_EQ(s->getGoal()->getCounts(), 0);
    EXPECT_TRUE(s->getGoal()->getChildByName("collect_ok") != nullptr);
}

} // namespace
