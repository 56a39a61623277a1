// The mud, ice-candy, chestnut and boss levels of the sample catalogue played frame by frame
// by a player who follows the hints, seeded: each won, and each lost when its moves run out.
#include "board/GameManage.h"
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

using namespace engine;

namespace {

class ModesPlayTest : public level_test::LevelPlayFixture {
protected:
    // Plays hint moves until the level is decided, then waits for its popup.
    void playToPopup(int level, int expectedType) {
        ASSERT_TRUE(play.open(level));
        const std::string end = play.hintMove(100);
        if (expectedType == GameStateLayer::TYPE_WON) {
            ASSERT_EQ(end, "won") << play.state() << "left " << screen()->getLeftValue();
            ASSERT_TRUE(within(60, [] { return popup() && popup()->getType() == GameStateLayer::TYPE_WON; }))
                << play.state();
        } else {
            ASSERT_EQ(end, "out of moves") << play.state();
            ASSERT_TRUE(within(3, [] { return dynamic_cast<_OutMoves*>(popup()) != nullptr; }));
            tapWidget("Button_close");
            ASSERT_TRUE(within(3, [] { return popup() && popup()->getType() == GameStateLayer::TYPE_FAILED; }));
        }
        EXPECT_EQ(screen()->getGameManage()->getLockCount() >= 0, true);
    }
};

struct ModeCase {
    int level;
    const char* kind;
    uint32_t seed;
    int moves; // for the won level; 0 keeps the table's
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << "level " << c.level << " seed " << c.seed; }

class ModeLevels : public ModesPlayTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeLevels, IsWonByFollowingTheHints) {
    srand48(GetParam().seed);
    if (GetParam().moves > 0) setSteps(GetParam().level, GetParam().moves);
    ASSERT_NO_FATAL_FAILURE(playToPopup(GetParam().level, GameStateLayer::TYPE_WON));
    EXPECT_STREQ(screen()->kind(), GetParam().kind);
    EXPECT_EQ(screen()->getLeftValue(), 0);
}

TEST_P(ModeLevels, IsLostWhenItsMovesRunOut) {
    srand48(GetParam().seed);
    setSteps(GetParam().level, 1);
    ASSERT_NO_FATAL_FAILURE(playToPopup(GetParam().level, GameStateLayer::TYPE_FAILED));
    EXPECT_STREQ(screen()->kind(), GetParam().kind);
    EXPECT_GT(screen()->getLeftValue(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sample, ModeLevels,
                         ::testing::Values(ModeCase{2, "MudLevelLayer", 7, 0}, ModeCase{3, "IceCandyLevelLayer", 7, 0},
                                           ModeCase{4, "ChestnutLevelLayer", 7, 70}, ModeCase{5, "BossLevelLayer", 7, 0}),
                         [](const auto& info) { return std::string(info.param.kind); });

} // namespace
