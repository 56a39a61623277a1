// Swap combinations and the special pieces' ranges, on hand-made boards.
#include "tests/board/BoardFixture.h"

#include "board/BoardText.h"
#include "board/BoardTimings.h"
#include "board/GameManage.h"

#include <gtest/gtest.h>

using namespace board_test;
using testing_support::TestMap;
using engine::Vec2;

// Each case swipes the piece at (1,1) onto (2,1), lets the board settle and compares the pieces
// left with the expected rows. Rows are written from the top down while y counts from the bottom,
// so the last row is y 0. No refill comes, so cleared cells show as "-" once the pieces above have
// fallen.
TEST_F(BoardTest, SwapCombinationsClearTheirTargets) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> after;
        // The expected numbers of crashes by reason add up to the pieces cleared. For two line
        // clearers, row 1 has 4 pieces and column 2 adds 2 more: 6, logged as 4 of reason 3 and 2
        // of reason 4. The cross with both diagonals through (2,1) covers 10 of the 12 cells, 8 +
        // 2, and leaves only the two ends of column 0.
        size_t reason3, reason4, reason5;
    } cases[] = {
        {"two line clearers: the row and the column through the moved piece",
         {"fruit_03 fruit_04 fruit_05 fruit_03", "fruit_04 fruit_01:row fruit_02:col fruit_05", "fruit_05 fruit_03 fruit_04 fruit_06"},
         {"- - - -", "fruit_03 fruit_04 - fruit_03", "fruit_05 fruit_03 - fruit_06"}, 4, 2, 0},
        {"a line and a cross clearer: the cross and both diagonals",
         {"fruit_03 fruit_04 fruit_05 fruit_03", "fruit_04 fruit_01:row fruit_02:cross fruit_05",
          "fruit_05 fruit_03 fruit_04 fruit_06"},
         {"- - - -", "fruit_03 - - -", "fruit_05 - - -"}, 8, 2, 0},
        {"a rainbow and a plain fruit: every fruit of its colour",
         {"fruit_02 fruit_04 fruit_02 fruit_05", "fruit_03 fruit_11 fruit_02 fruit_04", "fruit_05 fruit_02 fruit_03 fruit_06"},
         {"- - - fruit_05", "fruit_03 - - fruit_04", "fruit_05 fruit_04 fruit_03 fruit_06"}, 3, 2, 0},
        {"two rainbows: the whole board",
         {"fruit_03 fruit_04 fruit_05 fruit_03", "fruit_02 fruit_11 fruit_11 fruit_05", "fruit_05 fruit_02 fruit_03 fruit_06"},
         {"- - - -", "- - - -", "- - - -"}, 0, 2, 10},
    };
    for (const Case& c : cases) {
        GameManage* b = open(TestMap(c.rows).noRefill());
        ASSERT_TRUE(b) << c.what;
        ASSERT_TRUE(driver.swipeCell(1, 1, 2, 1)) << c.what;
        ASSERT_TRUE(driver.quiet()) << c.what;
        EXPECT_EQ(driver.text(), rowsText(c.after)) << c.what;
        const std::string log = driver.log();
        EXPECT_EQ(count(log, "onCrash 3 "), c.reason3) << c.what << "\n" << log;
        EXPECT_EQ(count(log, "onCrash 4 "), c.reason4) << c.what << "\n" << log;
        EXPECT_EQ(count(log, "onCrash 5 "), c.reason5) << c.what << "\n" << log;
        EXPECT_EQ(count(log, "onMoveStep"), 1u) << c.what;
        EXPECT_EQ(count(log, "onSwapEffectCrash"), 1u) << c.what;
        EXPECT_EQ(registryProblems(), "") << c.what;
    }
    // The driver still holds the last case's board here, so this looks at the log of the two
    // rainbows.
    EXPECT_NE(driver.log().find("onFullScreenCrash (2,1) tsx"), std::string::npos) << driver.log();
}

// Counts the frames from the moment the evaluation has locked the board and emptied its list of
// objects until the lock count is back at 0.
TEST_F(BoardTest, CombinationsUnlockAfterTheirTimes) {
    // Without a rainbow the board holds 0.29 s after the evaluation, with one 0.59 s.
    struct Case {
        std::vector<std::string> rows;
        float unlock;
    } cases[] = {
        {{"fruit_03 fruit_04 fruit_05 fruit_03", "fruit_04 fruit_01:row fruit_02:col fruit_05", "fruit_05 fruit_03 fruit_04 fruit_06"}, 0.29f},
        {{"fruit_02 fruit_04 fruit_02 fruit_05", "fruit_03 fruit_11 fruit_02 fruit_04", "fruit_05 fruit_02 fruit_03 fruit_06"}, 0.59f},
    };
    for (const Case& c : cases) {
        GameManage* b = open(TestMap(c.rows).noRefill());
        ASSERT_TRUE(driver.swipeCell(1, 1, 2, 1));
        // The swap lasts 0.1 s; the evaluation comes on the first frame after it.
        ASSERT_TRUE(testing_support::EngineTest::until([&] { return b->getLockCount() > 0 && b->getGameObjectsList().empty(); }, 60));
        int frames = 0;
        // The limit of 200 frames ends the loop if the board never unlocks; the comparison below
        // then fails instead of the test hanging.
        while (b->getLockCount() > 0 && frames < 200) {
            testing_support::EngineTest::frames(1);
            ++frames;
        }
        // At 60 frames a second, 0.29 s is 17.4 frames and 0.59 s is 35.4. The tolerance of 2.5
        // frames accepts 15 to 19 and 33 to 37, so the two times cannot be taken for each other.
        EXPECT_NEAR(frames / 60.0f, c.unlock, 2.5f / 60) << c.unlock;
        driver.close();
    }
}

// The four pieces of colour 2 stand in four different rows, one of them the swiped clearer itself,
// so each row gets one marked clearer and the order of firing can be read from the rows.
TEST_F(BoardTest, ARainbowWithALineClearerTurnsItsColourIntoClearersThatFireRowByRow) {
    GameManage* b = open(TestMap({"fruit_02 fruit_04 fruit_03 fruit_05", "fruit_04 fruit_03 fruit_02 fruit_06",
                                  "fruit_03 fruit_11 fruit_02:col fruit_04", "fruit_02 fruit_05 fruit_06 fruit_03"})
                             .noRefill(),
                         5);
    ASSERT_TRUE(driver.swipeCell(1, 1, 2, 1));
    ASSERT_TRUE(testing_support::EngineTest::until([&] { return b->isAutoCrashPending(); }, 60));
    testing_support::EngineTest::frames(2);
    // Every piece of colour 2 is a line clearer due to detonate.
    const std::string marked = driver.text();
    EXPECT_EQ(count(marked, "fruit_02:"), 4u) << marked;
    EXPECT_EQ(count(marked, "!"), 4u) << marked;
    ASSERT_TRUE(driver.quiet());
    EXPECT_FALSE(b->isAutoCrashPending());
    EXPECT_EQ(count(driver.text(), "fruit_02"), 0u) << driver.text();
    // The marked rows fire from the top, one per wave.
    std::vector<int> rows;
    const std::string log = driver.log();
    // The logged text ends in "(x,y)", so its last character but one is the row's digit. Only
    // crashes of special pieces of colour 2 with reason 3 are collected, in the order they were
    // logged.
    for (const auto& call : driver.calls())
        if (call.text.rfind("onCrash 3 fruit_02:", 0) == 0) rows.push_back(call.text[call.text.size() - 2] - '0');
    ASSERT_FALSE(rows.empty()) << log;
    // Row 3 is the top one of this four-row board.
    EXPECT_EQ(rows.front(), 3) << log;
    EXPECT_EQ(registryProblems(), "");
}

TEST_F(BoardTest, SwapsTheBoardTakesAndRefuses) {
    struct Case {
        const char* what;
        std::string left, right;
        bool taken;
    } cases[] = {
        {"a hammer with a line clearer and no match", "fruit_01:hammer", "fruit_02:row", false},
        {"a rainbow with any fruit", "fruit_11", "fruit_03:diag", true},
        {"two line clearers", "fruit_01:col", "fruit_02:row", true},
        {"two diagonal clearers", "fruit_01:diag", "fruit_02:diag", false},
        {"a vortex with a cross clearer", "fruit_01:vortex", "fruit_02:cross", false},
        {"a rainbow with a jelly", "fruit_11", "obstacle_06", false},
    };
    for (const Case& c : cases) {
        // The pieces around the pair give no line of three before or after the exchange, so the
        // answer depends on the pair alone.
        GameManage* b = open(TestMap({"fruit_03 fruit_04 fruit_05 fruit_03", "fruit_04 " + c.left + " " + c.right + " fruit_05",
                                      "fruit_05 fruit_03 fruit_04 fruit_06"}));
        EXPECT_EQ(b->isSwapAble(at(1, 1), at(2, 1)), c.taken) << c.what;
        EXPECT_EQ(at(1, 1)->getType(), BoardText::typeOfToken(c.left)) << c.what; // the trial exchange is undone
    }
}
