// Moves on hand-made boards, frame by frame: swaps, refusals, matches and their reports,
// cascades, special pieces from shapes, and tap-tap input.
#include "tests/board/BoardFixture.h"

#include "board/BoardTimings.h"
#include "board/GameManage.h"
#include "board/GameRecord.h"
#include "platform/engine/scene/Sprite.h"

#include <gtest/gtest.h>

using namespace board_test;
using testing_support::TestMap;
using engine::Vec2;

// Plays moves through the driver as a player would, by swipes and taps, and reads the outcome from
// the board text, the log and the selection list. An accepted or refused swap locks the board
// while it animates, so a test checks the lock right after the input and the result only after the
// board is quiet. Boards without refills have one exact final text; the others are used where the
// outcome does not depend on new pieces. The direction test needs no board, as it calls a static
// function.
TEST_F(BoardTest, AThreeInARowBySwipeCrashesAndReports) {
    GameManage* b = open(TestMap({"fruit_04 fruit_05 fruit_01 fruit_04", "fruit_01 fruit_01 fruit_02 fruit_03"}).noRefill());
    ASSERT_TRUE(b);
    ASSERT_TRUE(driver.swipeCell(2, 1, 2, 0));
    EXPECT_TRUE(b->isLock()); // the swap animates
    ASSERT_TRUE(driver.quiet());
    // The swap puts fruit_01 at (2,0) and fruit_02 at (2,1). Columns 0 to 2 lose their bottom
    // piece and the one above drops into its place, while column 3 is untouched.
    EXPECT_EQ(driver.text(), rowsText({"- - - fruit_04", "fruit_04 fruit_05 fruit_02 fruit_03"}));
    // The order is part of the check: the shape and the swap come first, then the move is counted,
    // then all crashes, then all collects. A plain three has shape 0 and size 3. The closing
    // onNoMoves comes from the settled board, which has no move left.
    EXPECT_EQ(driver.log(),
              "onShapeCrash 0 3\n"
              "onSwapEffectCrash fruit_01 (2,0) fruit_02 (2,1)\n"
              "onMoveStep\n"
              "onCrash 1 fruit_01 (1,0)\n"
              "onCrash 1 fruit_01 (2,0)\n"
              "onCrash 1 fruit_01 (0,0)\n"
              "onCollect fruit_01 (1,0)\n"
              "onCollect fruit_01 (2,0)\n"
              "onCollect fruit_01 (0,0)\n"
              "onNoMoves\n");
    EXPECT_EQ(registryProblems(), "");
}

TEST_F(BoardTest, SpecialPiecesFromShapes) {
    // The piece at (c1, r1) is swiped to (c2, r2), and the last rows are the board after
    // everything has fallen. A new special piece can therefore stand below the cell where it was
    // made: in the T case it appears at (1,2) and drops two cells to (1,0).
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int c1, r1, c2, r2;
        std::vector<std::string> after;
    } cases[] = {
        {"a horizontal four makes a column clearer on the moved piece",
         {"fruit_02 fruit_03 fruit_01 fruit_04 fruit_05", "fruit_01 fruit_01 fruit_02 fruit_01 fruit_03"}, 2, 1, 2, 0,
         {"- - fruit_02 - fruit_05", "fruit_02 fruit_03 fruit_01:col fruit_04 fruit_03"}},
        {"a vertical four makes a row clearer",
         {"fruit_01 fruit_03", "fruit_02 fruit_01", "fruit_01 fruit_04", "fruit_01 fruit_05"}, 1, 2, 0, 2,
         {"- fruit_03", "- fruit_02", "- fruit_04", "fruit_01:row fruit_05"}},
        {"five in a row make a rainbow",
         {"fruit_02 fruit_03 fruit_01 fruit_04 fruit_05", "fruit_01 fruit_01 fruit_02 fruit_01 fruit_01"}, 2, 1, 2, 0,
         {"- - fruit_02 - -", "fruit_02 fruit_03 fruit_11 fruit_04 fruit_05"}},
        {"an L makes a cross clearer",
         {"fruit_01 fruit_03 fruit_04", "fruit_01 fruit_04 fruit_05", "fruit_02 fruit_01 fruit_01",
          "fruit_01 fruit_03 fruit_02"},
         0, 0, 0, 1, {"- - -", "- fruit_03 fruit_04", "fruit_01:cross fruit_04 fruit_05", "fruit_02 fruit_03 fruit_02"}},
        {"a T makes a cross clearer",
         {"fruit_03 fruit_01 fruit_04", "fruit_01 fruit_02 fruit_01", "fruit_03 fruit_01 fruit_04",
          "fruit_05 fruit_01 fruit_03"},
         1, 3, 1, 2, {"- - -", "fruit_03 - fruit_04", "fruit_03 fruit_02 fruit_04", "fruit_05 fruit_01:cross fruit_03"}},
        {"a four in a cascade puts its clearer on its first middle piece",
         {"fruit_01 fruit_03 fruit_04 fruit_02 fruit_01", "fruit_04 fruit_01 fruit_03 fruit_04 fruit_05",
          "fruit_01 fruit_04 fruit_03 fruit_05 fruit_04", "fruit_03 fruit_02 fruit_02 fruit_05 fruit_02"},
         4, 2, 3, 2,
         {"fruit_01 - fruit_04 - -", "fruit_04 fruit_03 fruit_03 - fruit_01", "fruit_01 fruit_01 fruit_03 - fruit_04",
          "fruit_03 fruit_04 fruit_02:col - fruit_04"}},
    };
    // In the cascade case the swipe lines up three fruit_05 in column 3. When they are gone,
    // fruit_02 drops from (3,3) to (3,0) and completes a four over columns 1 to 4. No piece of
    // that four was moved by the player, so the clearer goes to (2,0), the first of the two middle
    // cells.
    for (const Case& c : cases) {
        ASSERT_TRUE(open(TestMap(c.rows).noRefill())) << c.what;
        ASSERT_TRUE(driver.swipeCell(c.c1, c.r1, c.c2, c.r2)) << c.what;
        ASSERT_TRUE(driver.quiet()) << c.what;
        EXPECT_EQ(driver.text(), rowsText(c.after)) << c.what;
        EXPECT_EQ(registryProblems(), "") << c.what;
    }
}

TEST_F(BoardTest, ASquareTurnsAFruitOfItsColourElsewhereIntoALineClearer) {
    ASSERT_TRUE(open(TestMap({"fruit_03 fruit_04 fruit_01 fruit_05", "fruit_01 fruit_02 fruit_01 fruit_02",
                              "fruit_01 fruit_01 fruit_04 fruit_05"})
                         .noRefill()));
    // The swipe brings fruit_01 to (1,1) and closes the square over columns 0 and 1, rows 0 and 1.
    // The one fruit_01 left is at (2,2), so the piece that changes is certain, but its direction
    // is not, and either text is accepted.
    ASSERT_TRUE(driver.swipeCell(2, 1, 1, 1));
    ASSERT_TRUE(driver.quiet());
    const std::string text = driver.text();
    const bool row = text == rowsText({"- - fruit_01:row fruit_05", "- - fruit_02 fruit_02", "fruit_03 fruit_04 fruit_04 fruit_05"});
    const bool col = text == rowsText({"- - fruit_01:col fruit_05", "- - fruit_02 fruit_02", "fruit_03 fruit_04 fruit_04 fruit_05"});
    EXPECT_TRUE(row || col) << text;
    EXPECT_NE(driver.log().find("onShapeCrash 2 4"), std::string::npos);
}

TEST_F(BoardTest, ARefusedSwapNudgesAndTakesNoMove) {
    GameManage* b = open(TestMap({"fruit_01 fruit_01 fruit_03 fruit_01", "fruit_02 fruit_03 fruit_04 fruit_05",
                                  "fruit_04 fruit_05 fruit_06 fruit_02"}));
    ASSERT_TRUE(driver.quiet());
    const std::string before = driver.text();
    // Reports from opening the board are dropped here, so the empty log checked below speaks for
    // the refused swap alone.
    driver.clearLog();
    ASSERT_TRUE(driver.swipeCell(0, 0, 1, 0));
    EXPECT_TRUE(b->isLock()); // the nudge holds the board for its 0.22 s
    EXPECT_TRUE(b->getGameObjectsList().empty());
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), before);
    EXPECT_EQ(driver.log(), "");
    EXPECT_EQ(driver.moveSteps(), 0);
    // The nudge must leave the sprite at its normal scale.
    EXPECT_EQ(at(0, 0)->getSprite()->getScaleX(), 1.0f);
}

TEST_F(BoardTest, TapTapSelectsAndSwaps) {
    GameManage* b = open(TestMap({"fruit_01 fruit_01 fruit_03 fruit_01", "fruit_02 fruit_03 fruit_04 fruit_05",
                                  "fruit_04 fruit_05 fruit_06 fruit_02"}));
    ASSERT_TRUE(driver.quiet());
    // Empty: the tapped piece becomes the selection, with the frame on it.
    ASSERT_TRUE(driver.tapCell(0, 0));
    ASSERT_EQ(b->getGameObjectsList().size(), 1u);
    EXPECT_EQ(b->getGameObjectsList()[0], at(0, 0));
    ASSERT_TRUE(b->getChildByName("indicator"));
    // The same piece keeps the selection; a piece two cells away takes it.
    driver.tapCell(0, 0);
    EXPECT_EQ(b->getGameObjectsList()[0], at(0, 0));
    driver.tapCell(2, 0);
    EXPECT_EQ(b->getGameObjectsList()[0], at(2, 0));
    // A neighbour that makes no match: the nudge, and the selection is dropped.
    driver.tapCell(2, 1);
    EXPECT_TRUE(b->getGameObjectsList().empty());
    ASSERT_TRUE(driver.quiet());
    // Select (2, 2), then tap its neighbour (3, 2): the swap makes a row of three.
    driver.tapCell(2, 2);
    driver.tapCell(3, 2);
    // Both pieces stay in the list during the swap, in the order they were tapped, while the frame
    // is already gone.
    ASSERT_EQ(b->getGameObjectsList().size(), 2u);
    EXPECT_EQ(b->getGameObjectsList()[0]->getType(), "fruit_03_01"); // the first selected
    EXPECT_FALSE(b->getChildByName("indicator"));
    ASSERT_TRUE(driver.quiet());
    // The earlier tap on (2,1) was refused and cost nothing, so only the last swap counts.
    EXPECT_EQ(driver.moveSteps(), 1);
}

TEST(BoardSwipe, DirectionOfAMove) {
    // The limit is a third of the cell size, 90 / 3 = 30, and must be exceeded: 30 gives no
    // direction and 30.01 does. The sign of the longer offset picks the side, so (5, -31) points
    // down.
    struct Case {
        float dx, dy;
        Vec2 dir;
    } cases[] = {
        {40, 10, Vec2(1, 0)},  {-40, 10, Vec2(-1, 0)}, {10, 40, Vec2(0, 1)}, {5, -31, Vec2(0, -1)},
        {30, 30, Vec2(0, 0)},  {30, 0, Vec2(0, 0)},    // exactly a third of 90: no direction
        {30.01f, 0, Vec2(1, 0)}, {0, -30, Vec2(0, 0)}, {0, 0, Vec2(0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(GameManage::swipeDirection(c.dx, c.dy, 90), c.dir) << c.dx << "," << c.dy;
}

TEST_F(BoardTest, ALockedBoardRefusesATouchButItStillCountsAsOne) {
    GameManage* b = open(TestMap({"fruit_01 fruit_01 fruit_03 fruit_01", "fruit_02 fruit_03 fruit_04 fruit_05"}));
    ASSERT_TRUE(driver.quiet());
    // The clock starts above zero so that reading 0 after the refused tap proves a reset.
    b->getGameRecord()->setUnTouchClock(3);
    b->lock();
    EXPECT_FALSE(driver.tapCell(0, 0));
    EXPECT_EQ(b->getGameRecord()->getUnTouchClock(), 0);
    // Gives back the lock taken by hand above, keeping the lock count balanced.
    b->unlock();
}
