// Gravity, generators, portals, slides and conveyors, frame by frame.
#include "tests/board/BoardFixture.h"

#include "board/BoardTags.h"
#include "board/GameManage.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/TMXLayer.h"

#include <gtest/gtest.h>

using namespace board_test;
using testing_support::TestMap;
using engine::Vec2;

// Column 0 starts with fruit_02 at (0, 3) and fruit_01 at (0, 2) over two empty cells, so both
// drop two cells, to (0, 1) and (0, 0). Column 1 is full and must come out unchanged.
TEST_F(BoardTest, PiecesFallIntoAHoleAndTheGeneratorFillsTheColumn) {
    TestMap m({"fruit_02 fruit_04", "fruit_01 fruit_05", "- fruit_06", "- fruit_04"});
    m.rect("ground", 1, 3, 1, 1, {{"fallType", "not"}});
    GameManage* b = open(m);
    // The queue is used in order: fruit_05 is made first and ends lower, at (0, 2), and fruit_06
    // follows it into (0, 3).
    driver.queueRefill({"fruit_05_01", "fruit_06_01"});
    frames(1);
    // One frame: each piece above the hole falls in one sequence as far as the column allows,
    // and the generator makes one piece.
    EXPECT_EQ(driver.text(), rowsText({"fruit_05 fruit_04", "- fruit_05", "fruit_02 fruit_06", "fruit_01 fruit_04"}));
    // The registry is checked in mid-fall on purpose: the items' cells and tags must agree before
    // the pictures have arrived.
    EXPECT_EQ(registryProblems(), "");
    EXPECT_TRUE(b->isFalling());
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"fruit_06 fruit_04", "fruit_05 fruit_05", "fruit_02 fruit_06", "fruit_01 fruit_04"}));
    EXPECT_EQ(registryProblems(), "");
}

// The obstacle at (1, 3) shuts column 1 from above, so only its upper neighbours can feed it.
// fruit_01 from (0, 3) ends at (1, 0), then fruit_02 from (2, 3) ends at (1, 1). With no refill
// (1, 2) stays empty, because a piece beside it at the same height does not slide in.
TEST_F(BoardTest, ABlockedColumnFillsBySlidesFromAlternateSides) {
    open(TestMap({"fruit_01 obstacle_11:1 fruit_02", "fruit_03 - fruit_04", "fruit_05 - fruit_06", "fruit_02 - fruit_01"}).noRefill());
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"- obstacle_11:1 -", "fruit_03 - fruit_04", "fruit_05 fruit_02 fruit_06",
                                       "fruit_02 fruit_01 fruit_01"}));
    EXPECT_EQ(registryProblems(), "");
}

TEST_F(BoardTest, AnInnerGeneratorMakesPieces) {
    TestMap m({"obstacle_11:1 fruit_01", "- fruit_02", "- fruit_03"});
    m.noRefill();
    // The generating cell is (0, 1), right below the obstacle. The first queued piece, fruit_04,
    // falls on to (0, 0) and leaves room for fruit_05.
    m.rect("ground", 0, 1, 1, 1, {{"fallType", "default"}});
    open(m);
    driver.queueRefill({"fruit_04_01", "fruit_05_01"});
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"obstacle_11:1 fruit_01", "fruit_05 fruit_02", "fruit_04 fruit_03"}));
}

TEST_F(BoardTest, APortalStepLastsTwoFallUnits) {
    TestMap m({"fruit_01 fruit_02", "fruit_03 fruit_04", ". fruit_05", "- fruit_06"});
    m.noRefill();
    // The portal leads from (0, 2) to (0, 0), past the cell without floor at (0, 1). fruit_03 goes
    // through it and fruit_01 then drops from (0, 3) to (0, 2).
    m.portal(0, 2, 0, 0);
    GameManage* b = open(m);
    GameObject* travelling = at(0, 2);
    frames(1);
    // The piece belongs to its destination cell after one frame, while its sprite is still on the
    // way. The length of the step therefore has to be read from the sprite's Fall action, not from
    // the cell.
    EXPECT_EQ(travelling->getPos(), Vec2(0, 0));
    int falling = 0;
    // The bound of 100 frames ends the loop if the action never finishes; the duration check below
    // then reports it.
    while (travelling->getSprite()->getActionByTag(BoardTags::Fall) && falling < 100) {
        frames(1);
        ++falling;
    }
    // Frames are turned into seconds at 60 a second. The tolerance is one and a half frames, since
    // the count can only be whole frames and one frame has already run before the loop.
    EXPECT_NEAR(falling / 60.0f, 2 * GameChessLayer::getDurationFallUnit(), 1.5f / 60);
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"- fruit_02", "fruit_01 fruit_04", ". fruit_05", "fruit_03 fruit_06"}));
    EXPECT_EQ(b->getPortals().size(), 1u);
}

namespace {
// Columns 0..3 hold the conveyors; a match in columns 4..6 makes the move that runs them.
TestMap conveyorBoard(const std::vector<std::string>& pieces, const std::vector<std::string>& floor) {
    // Refill is off so that the cells emptied by the match stay empty and no new piece can blur
    // where the conveyed ones went.
    TestMap m(pieces);
    m.floor(floor).noRefill();
    return m;
}
} // namespace

TEST_F(BoardTest, AConveyorLineMovesItsItemsOneStep) {
    open(conveyorBoard({"- fruit_01 fruit_02 - fruit_03 fruit_04 fruit_05", "fruit_05 fruit_06 fruit_03 fruit_04 fruit_01 fruit_02 fruit_01",
                        "fruit_03 fruit_04 fruit_05 fruit_06 fruit_02 fruit_01 fruit_02"},
                       {"> > > = = = =", "= = = = = = =", "= = = = = = ="}));
    // The swipe swaps fruit_02 at (5, 1) with fruit_01 at (5, 0), which completes three fruit_01
    // in row 1 and three fruit_02 in row 0. Both rows clear, and the top pieces of columns 4 to 6
    // fall two cells to row 0.
    ASSERT_TRUE(driver.swipeCell(5, 1, 5, 0));
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"- - fruit_01 fruit_02 - - -", "fruit_05 fruit_06 fruit_03 fruit_04 - - -",
                                       "fruit_03 fruit_04 fruit_05 fruit_06 fruit_03 fruit_04 fruit_05"}));
    // (0, 2) is empty, yet its step is reported like the others, and the three steps come in the
    // order of the line. The last one ends on (3, 2), which is plain floor and was free to take
    // fruit_02.
    EXPECT_NE(driver.log().find("onConvey (0,2)->(1,2)\nonConvey (1,2)->(2,2)\nonConvey (2,2)->(3,2)\n"), std::string::npos)
        << driver.log();
    EXPECT_EQ(registryProblems(), "");
}

TEST_F(BoardTest, AConveyorLoopTurnsEveryItemOnce) {
    // The eight arrows form a ring round the obstacle with no free cell in it, so each destination
    // is freed only by the same turn. For example fruit_01 goes from (0, 2) down to (0, 1), while
    // fruit_06 comes from (1, 2) into (0, 2).
    open(conveyorBoard({"fruit_01 fruit_06 fruit_05 fruit_03 fruit_03 fruit_04 fruit_05",
                        "fruit_02 obstacle_11:1 fruit_04 fruit_05 fruit_01 fruit_02 fruit_01",
                        "fruit_01 fruit_02 fruit_03 fruit_06 fruit_02 fruit_01 fruit_02"},
                       {"v < < = = = =", "v = ^ = = = =", "> > ^ = = = ="}));
    ASSERT_TRUE(driver.swipeCell(5, 1, 5, 0));
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"fruit_06 fruit_05 fruit_04 fruit_03 - - -",
                                       "fruit_01 obstacle_11:1 fruit_03 fruit_05 - - -",
                                       "fruit_02 fruit_01 fruit_02 fruit_06 fruit_03 fruit_04 fruit_05"}));
    EXPECT_EQ(registryProblems(), "");
}

TEST_F(BoardTest, AConveyorRefusesADestinationOffTheBoardOrHeld) {
    // (3, 2) points off the board; (0, 2) points at a piece that stays where it is.
    open(conveyorBoard({"fruit_01 fruit_06 fruit_05 fruit_02 fruit_03 fruit_04 fruit_05",
                        "fruit_05 fruit_06 fruit_03 fruit_04 fruit_01 fruit_02 fruit_01",
                        "fruit_03 fruit_04 fruit_05 fruit_06 fruit_02 fruit_01 fruit_02"},
                       {"> = = = = = >", "= = = = = = =", "= = = = = = ="}));
    ASSERT_TRUE(driver.swipeCell(5, 1, 5, 0));
    ASSERT_TRUE(driver.quiet());
    // fruit_01 stays at (0, 2) because fruit_06 at (1, 2) stands on plain floor and does not make
    // room.
    EXPECT_EQ(driver.text(), rowsText({"fruit_01 fruit_06 fruit_05 fruit_02 - - -",
                                       "fruit_05 fruit_06 fruit_03 fruit_04 - - -",
                                       "fruit_03 fruit_04 fruit_05 fruit_06 fruit_03 fruit_04 fruit_05"}));
    // The text cannot show the refusal at (6, 2), since that cell's piece has dropped to (6, 0)
    // through the match. Only the missing log line tells.
    EXPECT_EQ(driver.log().find("onConvey (6,2)"), std::string::npos) << driver.log();
    EXPECT_EQ(registryProblems(), "");
}

// A jump leaves through the conveyor's out side and enters the destination from its in side;
// the paint surface's animation takes the same way as its surface, not a straight line back.
TEST_F(BoardTest, AConveyorJumpTakesTheSurfacesAnimationAlongThePortalStep) {
    TestMap m = conveyorBoard({"fruit_01 fruit_06 fruit_05 fruit_02 fruit_03 fruit_04 fruit_05",
                               "fruit_05 fruit_06 fruit_03 fruit_04 fruit_01 fruit_02 fruit_01",
                               "fruit_03 fruit_04 fruit_05 fruit_06 fruit_02 fruit_01 fruit_02"},
                              {"> > > > = = =", "= = = = = = =", "= = = = = = ="});
    m.surfaces({"- - - surface_03:1 - - -", "- - - - - - -", "- - - - - - -"});
    // With toPos the arrow at (3, 2) leads to (0, 2) instead of its right neighbour, which closes
    // the line of four into a loop.
    m.rect("conveyor", 3, 2, 1, 1, {{"toPos", "0,2"}});
    GameManage* b = open(m);
    GameTile* paint = b->getGameTileOf("surface", Vec2(3, 2));
    ASSERT_NE(paint, nullptr);
    // The node is fetched before the move and kept, so the checks below follow one and the same
    // animation.
    engine::Node* node = b->_getNode(GameManage::nodeNameOf(paint));
    ASSERT_NE(node, nullptr);
    const float startX = node->getPositionX();
    ASSERT_TRUE(driver.swipeCell(5, 1, 5, 0));
    ASSERT_TRUE(until([&] { return node->getPositionX() != startX; }, 300));
    EXPECT_GT(node->getPositionX(), startX); // out to the right first
    ASSERT_TRUE(driver.quiet());
    // Comparing pointers shows that the tile itself moved to (0, 2) and was not replaced by a new
    // one.
    EXPECT_EQ(b->getGameTileOf("surface", Vec2(0, 2)), paint);
    EXPECT_EQ(node->getPosition(), b->cellCentre(Vec2(0, 2)));
    EXPECT_EQ(registryProblems(), "");
}

TEST_F(BoardTest, RefillsFallBackToAPlainFruit) {
    // An unknown generated type, no plain generator, no extended generator for a rule cell:
    // each gives one of the six plain fruits.
    TestMap m({"- - -", "fruit_01 fruit_02 fruit_03"});
    m.rect("ground", 2, 1, 1, 1, {{"fallType", "contain"}, {"fallCube", "sausage"}});
    GameManage* b = open(m);
    driver.queueRefill({"fruit_09_01"});
    // The extended generator goes before the first frame. The plain one stays for that frame, so
    // that it can hand out the unknown fruit_09_01, and goes afterwards.
    b->setGenarateFunctionEx(nullptr);
    frames(1);
    b->setGenarateFunction(nullptr);
    ASSERT_TRUE(driver.quiet());
    for (int x = 0; x < 3; ++x) {
        GameObject* p = at(x, 1);
        ASSERT_TRUE(p) << x;
        EXPECT_TRUE(p->getTileType().isFruit()) << x;
        EXPECT_EQ(p->getTileType().thirdValue(), "01") << x;
    }
}

TEST_F(BoardTest, ConveyedLayersReturnToTheirPlaces) {
    GameManage* b = open(conveyorBoard({"- fruit_01 fruit_02 - fruit_03 fruit_04 fruit_05", "fruit_05 fruit_06 fruit_03 fruit_04 fruit_01 fruit_02 fruit_01",
                                        "fruit_03 fruit_04 fruit_05 fruit_06 fruit_02 fruit_01 fruit_02"},
                                       {"> > > = = = =", "= = = = = = =", "= = = = = = ="}));
    engine::Node* top = b->TMXTiledMap::getLayer("top");
    engine::Node* surface = b->TMXTiledMap::getLayer("surface");
    engine::Node* clip = b->getClippingNode();
    ASSERT_TRUE(driver.swipeCell(5, 1, 5, 0));
    // While the conveyors run, every moving layer is clipped by the floor.
    ASSERT_TRUE(until([&] { return top->getParent() == clip; }, 200));
    EXPECT_EQ(surface->getParent(), clip);
    EXPECT_EQ(b->getObjectOverlayLayer()->getParent(), clip);
    ASSERT_TRUE(driver.quiet());
    engine::Node* board = b;
    EXPECT_EQ(top->getParent(), board);
    EXPECT_EQ(surface->getParent(), board);
    EXPECT_EQ(b->getObjectOverlayLayer()->getParent(), board);
    EXPECT_EQ(b->getSurfaceOverlayLayer()->getParent(), board);
    EXPECT_EQ(b->getHideLayer()->getParent(), board);
    // The object layer differs from the others: the clipping node is its parent at rest too, so it
    // must not be moved back to the board.
    EXPECT_EQ(b->TMXTiledMap::getLayer("object")->getParent(), clip);
}
