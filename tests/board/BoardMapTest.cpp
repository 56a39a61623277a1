// The board map read from TMX files: cells, registries, walls, portals, tile ids, edits, and
// maps that cannot be read.
#include "tests/board/BoardFixture.h"

#include "board/GameManage.h"
#include "board/GameSurface.h"
#include "board/MatchSearch.h"
#include "platform/android/Log.h"
#include "platform/engine/scene/Sprite.h"

#include <gtest/gtest.h>

using namespace board_test;
using testing_support::TestMap;
using engine::Vec2;

namespace {
const std::vector<std::string> kSmall = {"fruit_01 fruit_02 fruit_03 fruit_04", "fruit_05 fruit_06 fruit_01 fruit_02",
                                         "fruit_03 fruit_04 fruit_05 fruit_06"};
}

TEST_F(BoardTest, AHandMadeMapReadsIntoItsCells) {
    GameManage* b = open(TestMap(kSmall));
    ASSERT_TRUE(b);
    EXPECT_EQ(driver.text(), rowsText(kSmall));
    EXPECT_EQ(b->getBoardWidth(), 4);
    EXPECT_EQ(b->getBoardHeight(), 3);
    GameObject* p = at(1, 2);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getType(), "fruit_02_01");
    EXPECT_TRUE(p->canFall() && p->canTouch() && p->isCrashRuleEnable() && p->isCrashEffectEnable());
    // The piece's sprite is its cell's tile sprite, anchored at the bottom middle of the cell.
    ASSERT_TRUE(p->getSprite());
    EXPECT_EQ(p->getSprite()->getPosition(), Vec2(135, 180));
    EXPECT_EQ(p->getSprite()->getTag(), 1 + 0 * 4); // tile index: column + row from the top * width
    EXPECT_EQ(b->getObjectOf(Vec2(-1, 0)), nullptr);
    EXPECT_EQ(b->getObjectOf(Vec2(4, 0)), nullptr);
    EXPECT_EQ(b->getObjectOf(Vec2(0, 3)), nullptr);
    EXPECT_EQ(b->getObjectByPosition(Vec2(100, 95)), at(1, 1));
    EXPECT_EQ(registryProblems(), "");
}

TEST_F(BoardTest, QueriesByLineColumnCrossDiagonalAndType) {
    GameManage* b = open(TestMap({"fruit_01 fruit_02 fruit_03 fruit_04 fruit_05", "fruit_06 fruit_01 fruit_02 fruit_03 fruit_04",
                                  "fruit_05 fruit_06 . fruit_02 fruit_03", "fruit_04 fruit_05 fruit_06 fruit_01 fruit_02"}));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getObjectsOfLine(1).size(), 4u);
    EXPECT_EQ(b->getObjectsOfRow(2).size(), 3u);
    // Row 2 holds 5 pieces, column 1 holds 4: the cross holds the cell's own piece once.
    EXPECT_EQ(b->getObjectsOfCross(Vec2(1, 2)).size(), 8u);
    PieceList diagonal = b->getObjectsOfDiagonal(Vec2(1, 1), 2);
    std::vector<Vec2> cells;
    for (GameObject* p : diagonal) cells.push_back(p->getPos());
    std::vector<Vec2> expected = {Vec2(1, 1), Vec2(0, 2), Vec2(0, 0), Vec2(2, 0), Vec2(2, 2), Vec2(3, 3)};
    EXPECT_EQ(cells, expected); // (-1, 3) and (3, -1) are off the board
    EXPECT_EQ(b->getObjectsOfType(TileType("fruit_02_05")).size(), 4u);
    EXPECT_FALSE(b->isEmptyPos(Vec2(2, 1))); // no floor: not an empty cell
}

TEST_F(BoardTest, WallsAndMissingFloorBlockMoves) {
    // The spec's corner: a wall between (2, 3) and (3, 3), no floor at (2, 2).
    TestMap m({"fruit_01 fruit_02 fruit_03 fruit_04 fruit_05", "fruit_06 fruit_01 fruit_02 fruit_03 fruit_04",
               "fruit_05 fruit_06 . fruit_02 fruit_03", "fruit_04 fruit_05 fruit_06 fruit_01 fruit_02",
               "fruit_01 fruit_02 fruit_03 fruit_04 fruit_05"});
    m.wallRightOf(2, 3);
    GameManage* b = open(m);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->isLinkable(Vec2(2, 3), Vec2(3, 3)));
    EXPECT_FALSE(b->isLinkable(Vec2(3, 3), Vec2(2, 3)));
    EXPECT_FALSE(b->isLinkable(Vec2(2, 3), Vec2(3, 2)));
    EXPECT_TRUE(b->isLinkable(Vec2(2, 3), Vec2(2, 4)));
    EXPECT_TRUE(b->isLinkable(Vec2(0, 0), Vec2(1, 0)));
}

TEST_F(BoardTest, TileIdsByTypeStopAtTheFirstTileWithoutProperties) {
    GameManage* b = open(TestMap(kSmall));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getGidByType("fruit_01_01"), testing_support::BoardMaps::gidOf("fruit_01_01"));
    EXPECT_EQ(b->getGidByType("obstacle_38_01"), testing_support::BoardMaps::gidOf("obstacle_38_01"));
    EXPECT_EQ(b->getGidByType("top_02_01"), testing_support::BoardMaps::gidOf("top_02_01"));
    EXPECT_EQ(b->getGidByType("fruit_09_01"), 0u);
    EXPECT_EQ(b->getGidByType("hide_01_01"), 0u); // no such layer
    // Inserting a type the tileset lacks registers nothing.
    b->removeObjectOf(Vec2(0, 0));
    EXPECT_EQ(b->insertObject(Vec2(0, 0), std::string("fruit_09_01")), nullptr);
    EXPECT_EQ(b->getObjectOf(Vec2(0, 0)), nullptr);
}

TEST_F(BoardTest, SwapObjectKeepsTheScreenAndExchangesTheEntries) {
    GameManage* b = open(TestMap(kSmall));
    ASSERT_TRUE(b);
    GameObject* a = at(0, 0);
    GameObject* c = at(1, 0);
    const Vec2 pa = a->getSprite()->getPosition(), pc = c->getSprite()->getPosition();
    b->swapObject(a, c);
    EXPECT_EQ(at(1, 0), a);
    EXPECT_EQ(at(0, 0), c);
    EXPECT_EQ(a->getPos(), Vec2(1, 0));
    // Each picture stays where it was on screen until an animation moves it.
    EXPECT_EQ(a->getSprite()->getPosition(), pa);
    EXPECT_EQ(c->getSprite()->getPosition(), pc);
    EXPECT_EQ(b->getTileGidOf("object", Vec2(1, 0)), b->getGidByType("fruit_03_01"));
    EXPECT_EQ(registryProblems(), "");
}

TEST_F(BoardTest, MapsThatCannotBeReadFailWithALogLine) {
    const std::string tileset =
        R"(<tileset firstgid="1" name="object" tilewidth="90" tileheight="90"><image source="elem.png" width="720" height="90"/>)"
        R"(<tile id="0"><properties><property name="type" value="fruit_01_01"/></properties></tile>)"
        R"(<tile id="1"><properties><property name="canFall" value="1"/></properties></tile></tileset>)";
    auto map = [&](const std::string& layers) {
        return R"(<?xml version="1.0"?><map version="1.0" orientation="orthogonal" width="2" height="2" tilewidth="90" tileheight="90">)" +
               tileset + layers + "</map>";
    };
    const std::string floor = R"(<layer name="conveyor" width="2" height="2"><data encoding="csv">1,1,1,1</data></layer>)";
    struct Case {
        const char* what;
        std::string xml;
        const char* log;
    } cases[] = {
        {"an item tile without a type",
         map(floor + R"(<layer name="object" width="2" height="2"><data encoding="csv">1,2,1,1</data></layer>)"), "has no \"type\""},
        {"a layer of another size",
         map(floor + R"(<layer name="object" width="2" height="2"><data encoding="csv">1,1,1,1</data></layer>)"
                     R"(<layer name="top" width="1" height="2"><data encoding="csv">0,0</data></layer>)"),
         "layer \"top\" is 1x2"},
        {"no object layer", map(floor), "lacks the layer \"object\""},
        {"no floor layer", map(R"(<layer name="object" width="2" height="2"><data encoding="csv">1,1,1,1</data></layer>)"),
         "lacks the layer \"conveyor\""},
        {"not a map", "this is not xml", "cannot read the map"},
    };
    for (const Case& c : cases) {
        ndk::LogSink::clear();
        const std::string path = maps->writeText("bad", c.xml);
        EXPECT_EQ(GameChessLayer::createWithTMXFile(path, nullptr), nullptr) << c.what;
        std::string logged;
        for (const auto& e : ndk::LogSink::entries()) logged += e.line();
        EXPECT_NE(logged.find(c.log), std::string::npos) << c.what << "\n" << logged;
    }
}

TEST_F(BoardTest, EveryFeatureMapReads) {
    const char* names[] = {"board_plain", "board_holes_walls", "board_portals", "board_conveyor_loop", "board_conveyor_jump",
                           "board_generators", "board_two_grounds", "board_covers", "board_obstacles", "board_oil",
                           "board_snake", "board_boss", "board_exits", "board_hide", "board_20x20"};
    for (const char* name : names) {
        GameManage* b = openFile(std::string("TileMap/") + name + ".tmx", 3);
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(registryProblems(), "") << name;
        EXPECT_FALSE(MatchSearch::hasShapeCrash(*b)) << name << "\n" << driver.text();
    }
}
