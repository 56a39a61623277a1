// Dead boards and their shuffle, the hints and their timing, and properties of whole boards
// over many seeds.
#include "tests/board/BoardFixture.h"

#include "board/BoardTags.h"
#include "board/GameManage.h"
#include "board/GameRecord.h"
#include "board/MatchSearch.h"
#include "platform/engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace board_test;
using testing_support::TestMap;
using engine::Vec2;

namespace {
const std::vector<std::string> kDead = {"fruit_01 fruit_02 fruit_03 fruit_04", "fruit_03 fruit_04 fruit_01 fruit_02",
                                        "fruit_01 fruit_02 fruit_03 fruit_04", "fruit_03 fruit_04 fruit_01 fruit_02"};

std::map<std::string, int> typeCounts(GameManage* b) {
    std::map<std::string, int> counts;
    for (auto& [tag, p] : b->getAllObjects()) ++counts[p->getType()];
    return counts;
}

int pulsing(GameManage* b) {
    int n = 0;
    for (auto& [tag, p] : b->getAllObjects())
        if (p->getSprite() && p->getSprite()->getActionByTag(BoardTags::HintPulse)) ++n;
    return n;
}
} // namespace

TEST_F(BoardTest, ADeadBoardIsReportedAndShuffledIntoAMove) {
    GameManage* b = open(TestMap(kDead));
    ASSERT_FALSE(b->isCrashAble());
    driver.setAutoShuffle(true);
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.log(), "onNoMoves\n");
    EXPECT_TRUE(b->isCrashAble());
    EXPECT_FALSE(MatchSearch::hasShapeCrash(*b)) << driver.text();
    EXPECT_EQ(b->getLockCount(), 0);
    EXPECT_EQ(registryProblems(), "");
}

TEST_F(BoardTest, AShuffleWithoutNewColoursKeepsThePieces) {
    GameManage* b = open(TestMap(kDead), 4);
    const auto before = typeCounts(b);
    b->resortChess(false);
    EXPECT_EQ(typeCounts(b), before);
    EXPECT_TRUE(b->isCrashAble() || MatchSearch::hasShapeCrash(*b)) << driver.text();
    // Every sprite stands on its cell again.
    for (auto& [tag, p] : b->getAllObjects())
        EXPECT_EQ(p->getSprite()->getPosition(), b->spritePositionAt(p->getPos(), p->getSprite()->getAnchorPoint()));
}

TEST_F(BoardTest, ABoardNoShuffleCanFixGivesUpWithinItsBound) {
    GameManage* b = open(TestMap({"obstacle_11:1 fruit_01 obstacle_11:1", "fruit_02 obstacle_11:1 fruit_03"}));
    EXPECT_FALSE(b->resortChess(true));
    EXPECT_FALSE(b->resortChess(false));
    driver.setAutoShuffle(true);
    EXPECT_FALSE(driver.quiet(600)); // reported and shuffled again and again, never a hang
    EXPECT_GT(std::count_if(driver.calls().begin(), driver.calls().end(),
                            [](const auto& c) { return c.text == "onNoMoves"; }),
              1);
}

TEST_F(BoardTest, HintsStartAfterFourIdleSecondsAndRepeatEveryThree) {
    // One move: fruit_01 at (2, 1) slides down into the row of two.
    GameManage* b = open(TestMap({"fruit_04 fruit_05 fruit_01 fruit_04", "fruit_01 fruit_01 fruit_02 fruit_03"}));
    ASSERT_TRUE(driver.quiet());
    int frame = 0;
    while (!pulsing(b) && frame < 400) {
        frames(1);
        ++frame;
    }
    EXPECT_NEAR(frame / 60.0, 4.0, 2.0 / 60);
    ASSERT_EQ(b->getPromptList().size(), 1u);
    EXPECT_EQ(pulsing(b), 3);
    // The pulse lasts 1.2 s; the same prompt pulses again 3 s after it began.
    seconds(1.3);
    EXPECT_EQ(pulsing(b), 0);
    seconds(1.75);
    EXPECT_EQ(pulsing(b), 3);
    // A touch stops it at once and restores every piece.
    seconds(0.2);
    driver.tapCell(3, 0);
    EXPECT_EQ(pulsing(b), 0);
    for (auto& [tag, p] : b->getAllObjects()) {
        EXPECT_EQ(p->getSprite()->getScaleX(), 1.0f);
        EXPECT_EQ(p->getSprite()->getAnchorPoint(), Vec2(0.5f, 0));
    }
    EXPECT_TRUE(b->getPromptList().empty());
}

TEST_F(BoardTest, ThreePromptsTakeTurnsAndDisabledPromptsNeverStart) {
    GameManage* b = open(TestMap({"fruit_04 fruit_05 fruit_01 fruit_04 fruit_06 fruit_02", "fruit_01 fruit_01 fruit_02 fruit_03 fruit_06 fruit_05",
                                  "fruit_02 fruit_03 fruit_04 fruit_02 fruit_05 fruit_06"}));
    ASSERT_TRUE(driver.quiet());
    seconds(4.1);
    const size_t prompts = b->getPromptList().size();
    ASSERT_GE(prompts, 2u);
    std::vector<PieceList> shown;
    for (size_t i = 0; i < prompts; ++i) {
        shown.push_back(b->getShownPrompt());
        seconds(3);
    }
    EXPECT_EQ(b->getShownPrompt(), shown[0]); // back to the first after each one had its turn
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);

    driver.tapCell(5, 2);
    b->setPromptsEnabled(false);
    seconds(5);
    EXPECT_TRUE(b->getPromptList().empty());
    EXPECT_GE(b->getGameRecord()->getUnTouchClock(), 4.0f); // the idle clock still runs
}

TEST_F(BoardTest, TheBestHintIsPlayedByHintMove) {
    // A five is worth more than the three next to it.
    open(TestMap({"fruit_03 fruit_04 fruit_01 fruit_05 fruit_06 fruit_03", "fruit_01 fruit_01 fruit_02 fruit_01 fruit_01 fruit_02",
                  "fruit_04 fruit_05 fruit_03 fruit_06 fruit_04 fruit_05"})
             .noRefill());
    int c1, r1, c2, r2;
    ASSERT_TRUE(driver.hintSwap(c1, r1, c2, r2));
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({2, 2, 2, 1}));
    EXPECT_EQ(driver.hintMove(), "moved");
    EXPECT_NE(driver.log().find("onShapeCrash 5 5"), std::string::npos) << driver.log();
}

// Over many seeds on maps without holes: construction leaves no ready match and a move;
// so does every hint move once the board is quiet; every item sits under its own cell's tag.
TEST_F(BoardTest, ManySeedsKeepBoardsPlayable) {
    for (long seed = 1; seed <= 200; ++seed) {
        GameManage* b = openFile("TileMap/board_plain.tmx", seed);
        ASSERT_TRUE(b);
        driver.setAutoShuffle(true);
        EXPECT_FALSE(MatchSearch::hasShapeCrash(*b)) << seed << "\n" << driver.text();
        EXPECT_TRUE(b->isCrashAble()) << seed << "\n" << driver.text();
        EXPECT_EQ(driver.hintMove(), "moved") << seed;
        ASSERT_TRUE(driver.quiet()) << seed;
        EXPECT_FALSE(MatchSearch::hasShapeCrash(*b)) << seed << "\n" << driver.text();
        EXPECT_TRUE(b->isCrashAble()) << seed << "\n" << driver.text();
        EXPECT_EQ(registryProblems(), "") << seed;
    }
}

TEST_F(BoardTest, ALargeBoardPlaysMoveAfterMove) {
    for (long seed = 1; seed <= 5; ++seed) {
        GameManage* b = openFile("TileMap/board_20x20.tmx", seed);
        ASSERT_TRUE(b);
        driver.setAutoShuffle(true);
        for (int move = 0; move < 5; ++move) {
            ASSERT_EQ(driver.hintMove(), "moved") << seed << " " << move;
            EXPECT_FALSE(MatchSearch::hasShapeCrash(*b)) << seed;
            EXPECT_EQ(registryProblems(), "") << seed;
        }
    }
}

TEST_F(BoardTest, AHintMoveWaitsThroughTheReshuffleOfADeadBoard) {
    // Holes: the colouring takes one pass and may leave the board dead; this one is.
    GameManage* b = open(TestMap({"fruit_01 fruit_02 fruit_03 fruit_04", "fruit_03 fruit_04 fruit_01 fruit_02",
                                  ". . . .", "fruit_01 fruit_02 fruit_03 fruit_04", "fruit_03 fruit_04 fruit_01 fruit_02"}));
    ASSERT_FALSE(b->isCrashAble());
    driver.setAutoShuffle(true);
    EXPECT_EQ(driver.hintMove(), "moved");
    EXPECT_NE(driver.log().find("onNoMoves\nonShapeCrash"), std::string::npos) << driver.log();
}
