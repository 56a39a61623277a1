// The per-move obstacle phases: oil cans, snakes, chestnuts at exits and the boss pig.
#include "tests/board/BoardFixture.h"

#include "board/BossPig.h"
#include "board/GameManage.h"
#include "board/Snake.h"
#include "platform/engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <set>

using namespace board_test;
using testing_support::TestMap;
using engine::Vec2;

// Sets up small boards without refills, brings them to rest and checks how obstacles act between
// or after matches. The oil and snake tests call the phase methods directly, one call standing for
// one move, and the returned bool tells whether anything acted. Their effects are animated, so
// time has to run before the board text, the log or the lock count is read. The chestnut and the
// pig need no such call: settling the opening board is enough to set them off.
TEST_F(BoardTest, OilCansThrowCoversOnceTheyHaveTwelveFreeFruits) {
    // Both boards hold three obstacle_16 cans on 16 cells. The first leaves 13 fruits, enough for
    // one cover per can. In the second, two obstacle_11 pieces replace fruits and leave 11, one
    // short of twelve, so nothing is thrown.
    struct Case {
        std::vector<std::string> rows;
        size_t covers;
    } cases[] = {
        {{"fruit_01 fruit_02 fruit_03 fruit_04", "fruit_03 obstacle_16 fruit_05 obstacle_16",
          "fruit_05 fruit_06 obstacle_16 fruit_01", "fruit_02 fruit_04 fruit_06 fruit_02"},
         3},
        {{"fruit_01 fruit_02 fruit_03 fruit_04", "fruit_03 obstacle_16 fruit_05 obstacle_16",
          "fruit_05 obstacle_11:1 obstacle_16 fruit_01", "obstacle_11:1 fruit_04 fruit_06 fruit_02"},
         0},
    };
    for (const Case& c : cases) {
        GameManage* b = open(TestMap(c.rows).noRefill());
        ASSERT_TRUE(driver.quiet());
        // The count is compared with this value once the throw is over, so a lock taken for the
        // animation and not released would show.
        const int lockBefore = b->getLockCount();
        EXPECT_FALSE(b->checkOilCan()); // the first oil phase only sets the flag
        EXPECT_EQ(b->checkOilCan(), c.covers > 0);
        seconds(1.4);
        EXPECT_EQ(b->getLockCount(), lockBefore);
        const TileList* tops = b->getGameTileList("top");
        ASSERT_TRUE(tops);
        EXPECT_EQ(tops->size(), c.covers) << driver.surfaceText();
        std::set<int> cells;
        for (auto& [tag, cover] : *tops) {
            cells.insert(tag);
            GameObject* piece = b->getObjectOf(cover->getPos());
            ASSERT_TRUE(piece);
            EXPECT_TRUE(piece->getTileType().isFruit());
            EXPECT_FALSE(piece->canTouch()); // locked under the cover
        }
        EXPECT_EQ(cells.size(), c.covers);
        // The flag is static and outlives the board. Clearing it lets the next case, and any later
        // test, begin again with a call that only sets the flag.
        GameManage::setOilFlag(false);
    }
}

TEST_F(BoardTest, ASnakeCrawlsItsPathEatsAndLaysItsTrail) {
    TestMap m({"fruit_01 fruit_02 fruit_03 fruit_04 fruit_05", "obstacle_18 fruit_02 obstacle_30 fruit_06 fruit_01"});
    m.noRefill().snakePath(0, 0, {{3, 0}}, 1, 2);
    GameManage* b = open(m);
    ASSERT_TRUE(driver.quiet());
    ASSERT_EQ(b->getSnakes().size(), 1u);
    Snake* snake = b->getSnakes()[0];
    // The path is given by its corner (3,0) alone and is filled in cell by cell: (0,0), (1,0),
    // (2,0), (3,0).
    EXPECT_EQ(snake->getPath().size(), 4u);
    // Cool-down 2: it moves on the first phase, then every second one.
    EXPECT_TRUE(b->checkSnake());
    seconds(1);
    EXPECT_EQ(driver.text(), rowsText({"fruit_01 fruit_02 fruit_03 fruit_04 fruit_05", "obstacle_20 obstacle_18:1 obstacle_30 fruit_06 fruit_01"}));
    EXPECT_FALSE(b->checkSnake());
    EXPECT_TRUE(b->checkSnake());
    seconds(1);
    // The tail end stays obstacle_20, while the cell the head has just left becomes obstacle_19.
    // The body counts these two and not the head.
    EXPECT_EQ(driver.text(), rowsText({"fruit_01 fruit_02 fruit_03 fruit_04 fruit_05", "obstacle_20 obstacle_19 obstacle_18:1 fruit_06 fruit_01"}));
    // Only the "30" prey is reported.
    EXPECT_EQ(count(driver.log(), "onCollect obstacle_30"), 1u) << driver.log();
    EXPECT_EQ(count(driver.log(), "onCollect fruit_02"), 0u) << driver.log();
    EXPECT_EQ(snake->getBody().size(), 2u);
    // With 1 hit point a hit kills it, and its whole body crashes with reason 2.
    b->crashSnake(snake, 0.18f);
    seconds(0.5);
    // Three reports: the head at (2,0) and the two body pieces behind it.
    EXPECT_EQ(count(driver.log(), "onCrash 2 obstacle_"), 3u) << driver.log();
    EXPECT_EQ(driver.text(), rowsText({"fruit_01 fruit_02 fruit_03 fruit_04 fruit_05", "- - - fruit_06 fruit_01"}));
    EXPECT_TRUE(b->getSnakes().empty());
    EXPECT_EQ(registryProblems(), "");
}

TEST_F(BoardTest, AHitSnakeSkipsAMoveAndAtItsPathsEndStays) {
    TestMap m({"fruit_01 fruit_02 fruit_03", "obstacle_18 fruit_02 fruit_04"});
    m.noRefill().snakePath(0, 0, {{1, 0}}, 3, 1);
    GameManage* b = open(m);
    ASSERT_TRUE(driver.quiet());
    Snake* snake = b->getSnakes()[0];
    b->crashSnake(snake, 0.18f);
    EXPECT_EQ(snake->getHp(), 2);
    // A hit that leaves hit points is reported with reason 0 and the remaining count, here 3 - 1 =
    // 2.
    EXPECT_NE(driver.log().find("onCrash 0 obstacle_18:2 (0,0)"), std::string::npos) << driver.log();
    EXPECT_FALSE(b->checkSnake()); // the hit costs it this move
    EXPECT_TRUE(b->checkSnake());
    seconds(1);
    EXPECT_EQ(snake->getPos(), Vec2(1, 0));
    const int lock = b->getLockCount();
    EXPECT_FALSE(b->checkSnake()); // the path is over: it stays, and nothing locks
    EXPECT_EQ(b->getLockCount(), lock);
}

TEST_F(BoardTest, ASnakeWaitsBeforeACoveredPiece) {
    TestMap m({"fruit_01 fruit_02 fruit_03", "obstacle_18 fruit_02 fruit_04"});
    // The cover lies on (1,0), the very next cell of the path, so the snake cannot take even its
    // first step and its path index stays 0.
    m.noRefill().snakePath(0, 0, {{2, 0}}, 3, 1).surfaces({"- - -", "- top_03:1 -"});
    GameManage* b = open(m);
    ASSERT_TRUE(driver.quiet());
    EXPECT_FALSE(b->checkSnake());
    seconds(1);
    EXPECT_EQ(driver.text(), rowsText({"fruit_01 fruit_02 fruit_03", "obstacle_18:3 fruit_02 fruit_04"}));
    EXPECT_EQ(b->getSnakes()[0]->getPathIndex(), 0);
}

TEST_F(BoardTest, AChestnutLeavesAtAnExit) {
    TestMap m({"obstacle_14 fruit_02", "- fruit_03", "- fruit_04"});
    m.noRefill().exit(0, 0);
    GameManage* b = open(m);
    ASSERT_EQ(b->getExitCells().size(), 1u);
    ASSERT_TRUE(driver.quiet());
    frames(20);
    // The chestnut starts at (0,2), falls through two empty cells to the exit at (0,0) and is
    // gone. The report names the exit cell, not the starting one.
    EXPECT_EQ(driver.text(), rowsText({"- fruit_02", "- fruit_03", "- fruit_04"}));
    ASSERT_EQ(count(driver.log(), "onCollect obstacle_14 (0,0)"), 1u) << driver.log();
}

TEST_F(BoardTest, HitsOnABossPigInOneWaveReportOnce) {
    TestMap m({"fruit_02 fruit_03 fruit_04 fruit_05", "fruit_03 obstacle_38 obstacle_38 fruit_06",
               "fruit_04 obstacle_38 obstacle_38 fruit_02", "fruit_01 fruit_01 fruit_01 fruit_03"});
    m.noRefill().rect("object", 1, 1, 2, 2, {{"num", "1"}});
    GameManage* b = open(m);
    ASSERT_EQ(b->getBossPigs().size(), 1u);
    EXPECT_EQ(b->getBossPigs()[0]->getPieces().size(), 4u); // exactly the 2 x 2 cells
    EXPECT_EQ(b->getBossPigs()[0]->getNum(), 1);
    EXPECT_FALSE(at(1, 1)->getSprite()->isVisible());
    // The bottom row opens with a ready match of three fruit_01. Its pieces at (1,0) and (2,0)
    // each touch a pig piece above, yet the log gets one report and all four pieces stay on the
    // board.
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(count(driver.log(), "onCollect obstacle_38"), 1u) << driver.log();
    EXPECT_EQ(count(driver.text(), "obstacle_38"), 4u);
}
