// The board map read from TMX files: cells, registries, walls, portals, tile ids, edits, and
// maps that cannot be read.
#include "tests/board/BoardFixture.h"

#include "board/GameManage.h"
#include "board/GameSurface.h"
#include "board/BoardText.h"
#include "board/MatchSearch.h"
#include "platform/android/Log.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/DrawNode.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/TMXLayer.h"

#include <gtest/gtest.h>

#include <set>

using namespace board_test;
using testing_support::TestMap;
using engine::Vec2;

namespace {
// The top row comes first, so fruit_01 stands at (0, 2) and fruit_03 at (0, 0). No three equal
// pieces lie in a line, so the map holds no ready match.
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
    // The map's short name fruit_02 stands for the full type fruit_02_01.
    EXPECT_EQ(p->getType(), "fruit_02_01");
    EXPECT_TRUE(p->canFall() && p->canTouch() && p->isCrashRuleEnable() && p->isCrashEffectEnable());
    // The piece's sprite is its cell's tile sprite, anchored at the bottom middle of the cell.
    ASSERT_TRUE(p->getSprite());
    // Cells are 90 wide and high, so cell (1, 2) has its bottom middle at x = 1 * 90 + 45 = 135
    // and y = 2 * 90 = 180.
    EXPECT_EQ(p->getSprite()->getPosition(), Vec2(135, 180));
    EXPECT_EQ(p->getSprite()->getTag(), 1 + 0 * 4); // tile index: column + row from the top * width
    // The three lookups leave the board on the left, on the right and at the top. Each must give
    // null and not wrap round to a cell of a neighbouring row.
    EXPECT_EQ(b->getObjectOf(Vec2(-1, 0)), nullptr);
    EXPECT_EQ(b->getObjectOf(Vec2(4, 0)), nullptr);
    EXPECT_EQ(b->getObjectOf(Vec2(0, 3)), nullptr);
    // 100 / 90 and 95 / 90 both round down to 1, which makes the cell (1, 1).
    EXPECT_EQ(b->getObjectByPosition(Vec2(100, 95)), at(1, 1));
    EXPECT_EQ(registryProblems(), "");
}

// The pieces' and marks' pictures are switched to smooth sampling whenever a map is read.
TEST_F(BoardTest, ReadingAMapMakesThePiecesAndMarksPicturesSmooth) {
    GameManage* b = open(TestMap(kSmall).exit(0, 0));
    ASSERT_TRUE(b);
    std::vector<engine::Texture2D*> pictures;
    for (const char* layer : {"object", "mark"}) {
        engine::TMXLayer* l = b->TMXTiledMap::getLayer(layer);
        ASSERT_TRUE(l && l->getTexture()) << layer;
        pictures.push_back(l->getTexture());
        // The pictures are made unsmooth by hand, so that the second reading has something to
        // change. Without this the check would pass on what the first reading left behind.
        l->getTexture()->setAliasTexParameters();
    }
    ASSERT_TRUE(open(TestMap(kSmall).exit(0, 0)));
    // These pointers come from the first map. The check holds only because the second map uses the
    // same texture objects again.
    for (engine::Texture2D* picture : pictures) EXPECT_TRUE(picture->isAntiAliased()) << picture->getPath();
}

TEST_F(BoardTest, QueriesByLineColumnCrossDiagonalAndType) {
    GameManage* b = open(TestMap({"fruit_01 fruit_02 fruit_03 fruit_04 fruit_05", "fruit_06 fruit_01 fruit_02 fruit_03 fruit_04",
                                  "fruit_05 fruit_06 . fruit_02 fruit_03", "fruit_04 fruit_05 fruit_06 fruit_01 fruit_02"}));
    ASSERT_TRUE(b);
    // Four is the size of row y = 1, which has no floor at (2, 1), but also of column 1, so this
    // number alone does not tell the two apart.
    EXPECT_EQ(b->getObjectsOfLine(1).size(), 4u);
    // The argument is a column here: column 2 has a gap at (2, 1) and holds three pieces, whereas
    // the row y = 2 holds five.
    EXPECT_EQ(b->getObjectsOfRow(2).size(), 3u);
    // Row 2 holds 5 pieces, column 1 holds 4: the cross holds the cell's own piece once.
    EXPECT_EQ(b->getObjectsOfCross(Vec2(1, 2)).size(), 8u);
    PieceList diagonal = b->getObjectsOfDiagonal(Vec2(1, 1), 2);
    std::vector<Vec2> cells;
    for (GameObject* p : diagonal) cells.push_back(p->getPos());
    // The order counts too: the cell itself, then the four neighbours at distance 1 from upper
    // left by way of lower left and lower right to upper right, then distance 2, where only (3, 3)
    // is on the board.
    std::vector<Vec2> expected = {Vec2(1, 1), Vec2(0, 2), Vec2(0, 0), Vec2(2, 0), Vec2(2, 2), Vec2(3, 3)};
    EXPECT_EQ(cells, expected); // (-1, 3) and (3, -1) are off the board
    // The pieces on the board are of type fruit_02_01, so the match goes by the first two parts of
    // the type and ignores the third. There is one fruit_02 in each of the four rows.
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
    // The wall was set from the side of (2, 3), but it has to block the step both ways.
    EXPECT_FALSE(b->isLinkable(Vec2(2, 3), Vec2(3, 3)));
    EXPECT_FALSE(b->isLinkable(Vec2(3, 3), Vec2(2, 3)));
    // A diagonal step needs a way round the corner. The one through (3, 3) is cut by the wall and
    // the one through (2, 2) by the missing floor.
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
    // Zero is the answer for a type that no tile has, so a caller must check for it before using
    // the id.
    EXPECT_EQ(b->getGidByType("fruit_09_01"), 0u);
    EXPECT_EQ(b->getGidByType("hide_01_01"), 0u); // no such layer
    // Inserting a type the tileset lacks registers nothing.
    b->removeObjectOf(Vec2(0, 0));
    // The cell was emptied first; otherwise its old piece would still be found there and the next
    // check could not tell whether the insert had left anything.
    EXPECT_EQ(b->insertObject(Vec2(0, 0), std::string("fruit_09_01")), nullptr);
    EXPECT_EQ(b->getObjectOf(Vec2(0, 0)), nullptr);
}

TEST_F(BoardTest, SwapObjectKeepsTheScreenAndExchangesTheEntries) {
    GameManage* b = open(TestMap(kSmall));
    ASSERT_TRUE(b);
    GameObject* a = at(0, 0);
    GameObject* c = at(1, 0);
    // The positions are copied before the swap, because the sprites are to be compared with where
    // they stood then.
    const Vec2 pa = a->getSprite()->getPosition(), pc = c->getSprite()->getPosition();
    b->swapObject(a, c);
    EXPECT_EQ(at(1, 0), a);
    EXPECT_EQ(at(0, 0), c);
    EXPECT_EQ(a->getPos(), Vec2(1, 0));
    // Each picture stays where it was on screen until an animation moves it.
    EXPECT_EQ(a->getSprite()->getPosition(), pa);
    EXPECT_EQ(c->getSprite()->getPosition(), pc);
    // The tile layer has to follow the swap as well: fruit_03 came from (0, 0), so its tile id is
    // now found at (1, 0).
    EXPECT_EQ(b->getTileGidOf("object", Vec2(1, 0)), b->getGidByType("fruit_03_01"));
    EXPECT_EQ(registryProblems(), "");
}

namespace {
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced, and it has to exist: when find gives npos, replace
    // throws std::out_of_range.
    return text.replace(text.find(from), from.size(), to);
}
} // namespace

TEST_F(BoardTest, MapsThatCannotBeReadFailWithALogLine) {
    // Ids in the layer data are firstgid plus the tile's own id. So 1 is the tile with the type
    // fruit_01_01, and 2 is the tile that has canFall but no type.
    const std::string tileset =
        R"(<tileset firstgid="1" name="object" tilewidth="90" tileheight="90"><image source="elem.png" width="720" height="90"/>)"
        R"(<tile id="0"><properties><property name="type" value="fruit_01_01"/></properties></tile>)"
        R"(<tile id="1"><properties><property name="canFall" value="1"/></properties></tile></tileset>)";
    auto map = [&](const std::string& layers) {
        return R"(<?xml version="1.0"?><map version="1.0" orientation="orthogonal" width="2" height="2" tilewidth="90" tileheight="90">)" +
               tileset + layers + "</map>";
    };
    // A floor layer that reads well, shared by the cases whose fault lies elsewhere, so that each
    // of them fails for its own reason only.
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
        {"an item tile of an unknown type",
         replaced(map(floor + R"(<layer name="object" width="2" height="2"><data encoding="csv">1,1,1,1</data></layer>)"),
                  "fruit_01_01", "fruit_x1"),
         "has the unknown type \"fruit_x1\""},
        {"no object layer", map(floor), "lacks the layer \"object\""},
        {"no floor layer", map(R"(<layer name="object" width="2" height="2"><data encoding="csv">1,1,1,1</data></layer>)"),
         "lacks the layer \"conveyor\""},
        {"not a map", "this is not xml", "cannot read the map"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, so that a line from an earlier case cannot satisfy
        // this one.
        ndk::LogSink::clear();
        const std::string path = maps->writeText("bad", c.xml);
        EXPECT_EQ(GameChessLayer::createWithTMXFile(path, nullptr), nullptr) << c.what;
        std::string logged;
        for (const auto& e : ndk::LogSink::entries()) logged += e.line();
        // A null result alone would not show why the map was refused; the expected words tie the
        // failure to the fault built into the case.
        EXPECT_NE(logged.find(c.log), std::string::npos) << c.what << "\n" << logged;
    }
}

namespace {
// The board text with every coloured random cell written "fruit": what the map fixes.
std::string layoutOf(const std::string& text, const std::vector<GameObject*>& randomCells, GameManage* b) {
    // The positions are searched anew in the changed text for each cell, so it does no harm that
    // "fruit" is shorter than the token it replaces.
    std::string out = text;
    for (GameObject* cell : randomCells) {
        // A random cell that is no longer the registered piece of its place is passed over, as the
        // text shows another piece there.
        if (b->getObjectOf(cell->getPos()) != cell) continue;
        const std::string token = BoardText::tokenOf(cell);
        // Rows are written top first: replace the cell's token in its row.
        const int row = b->getBoardHeight() - 1 - static_cast<int>(cell->getPosY());
        // The walk skips one line end per row above, then the colon, then one space per column up
        // to the cell. For (1, 1) on a board three high, row is 3 - 1 - 1 = 1, so one line and two
        // spaces are skipped and the position is the start of the second token.
        size_t at = 0;
        for (int r = 0; r < row; ++r) at = out.find('\n', at) + 1;
        at = out.find(':', at) + 1;
        for (int x = 0; x <= static_cast<int>(cell->getPosX()); ++x) at = out.find(' ', at) + 1;
        out.replace(at, token.size(), "fruit");
    }
    return out;
}
} // namespace

TEST_F(BoardTest, EveryFeatureMapReads) {
    struct Case {
        const char* name;
        std::vector<std::string> layout; // top row first; "" when every cell is a random one
        std::vector<std::string> surfaces;
        // These counts are compared for every map, so a zero is a claim as well: the map must have
        // none of that kind.
        size_t walls, portals, exits, snakes, pigs;
    } cases[] = {
        {"board_plain", {}, {}, 0, 0, 0, 0, 0},
        {"board_holes_walls",
         {"fruit fruit fruit fruit fruit fruit fruit", "fruit . . fruit fruit fruit fruit",
          "fruit fruit fruit fruit fruit fruit fruit", "fruit fruit fruit . fruit fruit fruit",
          "fruit fruit fruit fruit fruit fruit fruit", "fruit fruit fruit fruit fruit . fruit",
          "fruit fruit fruit fruit fruit fruit fruit"},
         {}, 2, 0, 0, 0, 0},
        {"board_portals",
         {"fruit fruit fruit fruit fruit", "fruit fruit fruit fruit fruit", ". . . . .", "fruit fruit fruit fruit fruit",
          "fruit fruit fruit fruit fruit"},
         {}, 0, 2, 0, 0, 0},
        {"board_conveyor_loop",
         {"fruit fruit fruit fruit fruit", "fruit fruit fruit fruit fruit", "fruit fruit obstacle_11:1 fruit fruit",
          "fruit fruit fruit fruit fruit", "fruit fruit fruit fruit fruit"},
         {}, 0, 0, 0, 0, 0},
        {"board_covers", {},
         {"top_01:1 top_01:2 - - - top_02:1 top_02:2", "top_03:1 - - - - - top_03:3",
          "- surface_01:1 surface_01:2 surface_01:3 surface_02:1 surface_02:2 -",
          "- surface_03:1 surface_03:2 surface_03:3 surface_03:4 surface_03:5 surface_03:6",
          "- surfacecollect_01:1 surfacecollect_01:2 - - - -", "top_01:1+surface_01:1 - - - - - -", "- - - - - - -"},
         0, 0, 0, 0, 0},
        {"board_obstacles",
         {"fruit fruit fruit fruit fruit fruit fruit", "fruit obstacle_12:3 fruit fruit fruit obstacle_13:3 fruit",
          "fruit fruit fruit obstacle_06 fruit fruit fruit", "fruit fruit obstacle_11:2 fruit obstacle_05 fruit fruit",
          "fruit fruit fruit fruit fruit fruit fruit", "fruit obstacle_12:1 fruit fruit fruit obstacle_13:1 fruit",
          "fruit fruit fruit fruit fruit fruit fruit"},
         {}, 0, 0, 0, 0, 0},
        {"board_snake", {}, {}, 0, 0, 0, 1, 0},
        {"board_boss", {}, {}, 0, 0, 0, 0, 1},
        {"board_exits", {}, {}, 0, 0, 5, 0, 0},
        {"board_oil", {}, {}, 0, 0, 0, 0, 0},
        {"board_generators", {}, {}, 0, 0, 0, 0, 0},
        {"board_two_grounds", {}, {}, 0, 0, 0, 0, 0},
        {"board_conveyor_jump", {}, {}, 0, 0, 0, 0, 0},
        {"board_hide", {}, {}, 0, 0, 0, 0, 0},
        {"board_20x20", {}, {}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GameManage* b = openFile(std::string("TileMap/") + c.name + ".tmx", 3);
        ASSERT_TRUE(b) << c.name;
        EXPECT_EQ(registryProblems(), "") << c.name;
        // The random cells must be coloured so that no match is ready when the board opens.
        EXPECT_FALSE(MatchSearch::hasShapeCrash(*b)) << c.name << "\n" << driver.text();
        if (!c.layout.empty()) {
            // Random pieces depend on the seed, so they are reduced to "fruit" first and only the
            // fixed part of the map is compared.
            EXPECT_EQ(layoutOf(driver.text(), b->getRandomCells(), b), rowsText(c.layout)) << c.name;
        }
        if (!c.surfaces.empty()) {
            EXPECT_EQ(driver.surfaceText(), rowsText(c.surfaces)) << c.name;
        }
        EXPECT_EQ(b->getPortals().size(), c.portals) << c.name;
        EXPECT_EQ(b->getExitCells().size(), c.exits) << c.name;
        EXPECT_EQ(b->getSnakes().size(), c.snakes) << c.name;
        EXPECT_EQ(b->getBossPigs().size(), c.pigs) << c.name;
        // Counts pairs of neighbours that both have floor and still cannot be linked, which leaves
        // walls as the cause. Missing floor blocks a link too, hence the two hasFloorAt checks.
        // Looking only right and up visits each pair once.
        int blocked = 0;
        for (int y = 0; y < b->getBoardHeight(); ++y)
            for (int x = 0; x + 1 < b->getBoardWidth(); ++x)
                blocked += !b->isLinkable(Vec2(x, y), Vec2(x + 1, y)) && b->hasFloorAt(Vec2(x, y)) && b->hasFloorAt(Vec2(x + 1, y));
        for (int y = 0; y + 1 < b->getBoardHeight(); ++y)
            for (int x = 0; x < b->getBoardWidth(); ++x)
                blocked += !b->isLinkable(Vec2(x, y), Vec2(x, y + 1)) && b->hasFloorAt(Vec2(x, y)) && b->hasFloorAt(Vec2(x, y + 1));
        EXPECT_EQ(static_cast<size_t>(blocked), c.walls) << c.name;
        // Every random cell was coloured with a plain fruit.
        for (GameObject* cell : b->getRandomCells()) EXPECT_TRUE(cell->getTileType().isFruit()) << c.name;
    }
}

TEST_F(BoardTest, TwoGroundGroupsAreUsedOneAtATime) {
    // Each reading takes one of the two "ground" groups: (2, 4) or (4, 4) stops generating.
    std::set<int> seen;
    // Twelve readings with different seeds leave room for both choices.
    for (long seed = 1; seed <= 12; ++seed) {
        GameManage* b = openFile("TileMap/board_two_grounds.tmx", seed);
        std::string fallType;
        const bool first = b->getGroundFallType(Vec2(2, 4), fallType);
        const bool second = b->getGroundFallType(Vec2(4, 4), fallType);
        // Exactly one of the two cells may have a fall rule: both would mean that the groups were
        // merged, neither that no group was read.
        EXPECT_NE(first, second) << seed;
        seen.insert(first ? 1 : 2);
    }
    // Both numbers must have turned up, or else the same group would be taken each time.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(BoardTest, RandomCellsWithoutPlainFallCubesTakeThePlainFruits) {
    // The list is replaced before the board opens, as opening passes it on. Neither entry is a
    // plain fruit, so nothing in it can colour a random cell.
    fallCubes = {"fruit_11_01", "obstacle_05_01"};
    GameManage* b = openFile("TileMap/board_plain.tmx", 2);
    ASSERT_TRUE(b);
    for (GameObject* cell : b->getRandomCells()) {
        EXPECT_TRUE(cell->getTileType().isFruit());
        EXPECT_EQ(cell->getTileType().thirdValue(), "01");
        // The third part is no proof by itself, since fruit_11_01 also ends in 01; the second part
        // has to rule it out.
        EXPECT_NE(cell->getTileType().secondeValue(), "11");
    }
    // The fallback colours must still leave the player at least one possible move.
    EXPECT_TRUE(b->isCrashAble());
}

TEST_F(BoardTest, ColouringABoardThatCanHaveNoMoveStopsAtItsBound) {
    // Two cells can never hold three in a line, so no colouring gives a move. Reaching the next
    // line already shows that the search for one gives up.
    GameManage* b = open(TestMap({"random_01 random_01"}));
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->isCrashAble());
    // Both cells stay listed as random although no good colouring was found.
    EXPECT_EQ(b->getRandomCells().size(), 2u);
}

TEST_F(BoardTest, DarkeningLeavesTheListedCellsLit) {
    GameManage* b = open(TestMap(kSmall));
    b->litTurnOff();
    // The cast gives null both when the child is missing and when it is of another type, so the
    // assertion below covers the two cases.
    auto* darken = dynamic_cast<engine::ClippingNode*>(b->getChildByName("darken"));
    ASSERT_TRUE(darken);
    EXPECT_EQ(darken->getLocalZOrder(), 10);
    // An inverted clipping node draws its content outside the stencil, so the shapes in the
    // stencil are the places that stay lit.
    EXPECT_TRUE(darken->isInverted());
    b->litOf({Vec2(0, 0), Vec2(2, 1)});
    auto* stencil = dynamic_cast<engine::DrawNode*>(darken->getStencil());
    ASSERT_TRUE(stencil);
    // One shape for each listed cell.
    EXPECT_EQ(stencil->getPrimitives().size(), 2u);
    b->litTurnOn();
    // Turning the light on removes the node altogether and does not just hide it.
    EXPECT_EQ(b->getChildByName("darken"), nullptr);
}
