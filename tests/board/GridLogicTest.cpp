// The pure grid logic on boards written as text: walls and link blocks, the match search
// and its shapes, the move test, the colour range and the fill rules.
#include "tests/board/TextBoard.h"

#include "board/FillRules.h"
#include "board/GameTile.h"
#include "board/MatchSearch.h"
#include "board/MoveSearch.h"

#include <gtest/gtest.h>

using engine::Vec2;
using namespace MatchSearch;

namespace {
Vec2 V(int x, int y) {
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

std::string cells(const PieceList& list) {
    std::string out;
    for (const GameObject* p : list) {
        if (!out.empty()) out += ' ';
        out += "(" + std::to_string(static_cast<int>(p->getPosX())) + "," + std::to_string(static_cast<int>(p->getPosY())) + ")";
    }
    return out;
}
} // namespace

// --- Walls ---------------------------------------------------------------------------------

TEST(LinkBlocks, AWallBlocksItsEdgeAndAClosedCorner) {
    // 5 x 5, (2, 2) without floor, a wall between (2, 3) and (3, 3).
    TextBoard b({"r g b y p", "r g b y p", "r g . y p", "r g b y p", "r g b y p"});
    EXPECT_TRUE(b.isLinkable(V(2, 3), V(3, 3)));
    EXPECT_TRUE(b.isLinkable(V(0, 0), V(4, 4))); // no walls: everything links
    b.addWall(2, 3, 1, 0);
    struct Case {
        Vec2 a, b;
        bool linkable;
    } cases[] = {
        {V(2, 3), V(3, 3), false}, {V(3, 3), V(2, 3), false}, // the wall itself
        {V(2, 3), V(3, 2), false}, {V(3, 2), V(2, 3), false}, // wall and hole close the corner
        {V(2, 3), V(3, 4), true},                            // the upper corner is open
        {V(2, 3), V(2, 4), true},  {V(3, 3), V(3, 2), true},  {V(1, 3), V(2, 3), true},
        {V(0, 0), V(1, 0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.isLinkable(c.a, c.b), c.linkable)
            << "(" << c.a.x << "," << c.a.y << ")->(" << c.b.x << "," << c.b.y << ")";
}

// --- Matches -----------------------------------------------------------------------------------

TEST(MatchSearch, FindsRunsAndSquaresButNotGaps) {
    struct Case {
        std::vector<std::string> rows;
        size_t matched;
    } cases[] = {
        {{"r r r g"}, 3},
        {{"r r - r"}, 0},           // a gap ends the run
        {{"r r g r"}, 0},
        {{"r r", "r r"}, 4},        // a square alone matches
        {{"r g", "r g", "r b"}, 3}, // a vertical run
        {{"X X X"}, 0},             // no crashRule
        {{"J J J"}, 3},             // jellies match each other
        {{"r2 r r4"}, 3},           // specials match by colour
        {{"* * *"}, 0},             // rainbows take no part in matches
        {{"r r r r r"}, 5},
    };
    for (const Case& c : cases) {
        TextBoard b(c.rows);
        EXPECT_EQ(getShapeCrashObjects(b).size(), c.matched) << b.text();
        EXPECT_EQ(hasShapeCrash(b), c.matched > 0) << b.text();
    }
}

TEST(MatchSearch, ShapesOfGroups) {
    struct Case {
        std::vector<std::string> rows;
        int shape;
        size_t size;
    } cases[] = {
        {{"r r r g"}, ShapeNone, 3},
        {{"r r r r"}, ShapeLine, 4},
        {{"r r r r r"}, ShapeRainbow, 5},
        {{"r g b", "r b g", "r r r"}, ShapeCross, 5}, // an L
        {{"r r r", "g r g", "b r b"}, ShapeCross, 5}, // a T
        {{"r r g", "r r g"}, ShapeSquare, 4},
        {{"r r r", "r r g"}, ShapeSquare, 5},          // a square with a tail
    };
    for (const Case& c : cases) {
        TextBoard b(c.rows);
        std::vector<PieceList> groups = devideObjects(getShapeCrashObjects(b));
        ASSERT_EQ(groups.size(), 1u) << b.text();
        EXPECT_EQ(groups[0].size(), c.size) << b.text();
        EXPECT_EQ(checkEffectType(groups[0]), c.shape) << b.text();
    }
}

TEST(MatchSearch, GroupsSplitByColourAndTouch) {
    TextBoard b({"g g g -", "r r r -", "- - - -", "b b b b"});
    std::vector<PieceList> groups = devideObjects(getShapeCrashObjects(b));
    ASSERT_EQ(groups.size(), 3u);
    // Each group starts at the first piece found and grows in the order pieces were found.
    EXPECT_EQ(cells(groups[0]), "(1,0) (2,0) (0,0) (3,0)");
    EXPECT_EQ(cells(groups[1]), "(1,2) (2,2) (0,2)");
    EXPECT_EQ(cells(groups[2]), "(1,3) (2,3) (0,3)");
}

TEST(MatchSearch, CentreOfAGroup) {
    TextBoard line({"r r r r"});
    PieceList group = devideObjects(getShapeCrashObjects(line))[0];
    // The first of the two middle pieces in group order.
    EXPECT_EQ(_getCentre(group), line.at(1, 0));
    TextBoard el({"r g b", "r b g", "r r r"});
    EXPECT_EQ(_getCentre(devideObjects(getShapeCrashObjects(el))[0]), el.at(0, 0));
}

TEST(MatchSearch, EffectTypes) {
    struct Case {
        const char* token;
        int type;
    } cases[] = {{"r", 0}, {"r2", 1}, {"r3", 1}, {"r4", 6}, {"r5", 0}, {"r6", 0}, {"r7", 0}, {"*", 5}, {"X", 0}};
    for (const Case& c : cases) {
        TextBoard b({c.token});
        EXPECT_EQ(_getEffectType(b.at(0, 0)), c.type) << c.token;
    }
}

TEST(MatchSearch, CollisionsBesideAGroup) {
    // A fixed obstacle with crashCollision is hit only when it has the flag; fruits always.
    TextBoard b({"g X b", "r r r", "- y -"});
    b.at(1, 2)->setCrashCollision(true);
    PieceList group = devideObjects(getShapeCrashObjects(b))[0];
    EXPECT_EQ(cells(getCollisionObjects(b, group)), "(1,2) (1,0) (2,2) (0,2)");
    // A group piece that cannot fall (under a cover) hits nothing.
    TextBoard covered({"g", "r^"});
    PieceList lone{covered.at(0, 0)};
    EXPECT_TRUE(getCollisionObjects(covered, lone).empty());
}

// --- Moves -----------------------------------------------------------------------------------

TEST(MoveSearch, MovePatterns) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool move;
    } cases[] = {
        {"slide down into a pair's end", {"- - r", "r r g", "- - -"}, true},
        {"the same slide into an empty cell", {"- - r", "r r -", "- - -"}, false},
        {"slide up into a pair's end", {"g g b", "r r g"}, true},
        {"vertical pair, slide from the side", {"g r", "r b", "r g"}, true},
        {"horizontal gap", {"b r b", "r g r"}, true},
        {"vertical gap", {"r g", "b r", "r b"}, true},
        {"nothing lines up", {"r g b", "g b r", "b r g"}, false},
        {"rainbow beside a fruit", {"* g", "b X"}, true},
        {"rainbow beside a touchable obstacle only", {"* J", "J X"}, false},
        {"two row clearers", {"r2 g2", "b y"}, true},
        {"row and cross clearer", {"r2 g4", "b y"}, true},
        {"hammer beside vortex", {"r5 g6", "b y"}, false},
        {"two diagonal clearers (no combination)", {"r7 g7", "b y"}, false},
        {"a line clearer beside a diagonal clearer", {"r2 g7", "b y"}, false},
        {"a covered piece cannot slide", {"g g b^", "r r g"}, false},
    };
    for (const Case& c : cases) {
        TextBoard b(c.rows);
        EXPECT_EQ(MoveSearch::isCrashAble(b), c.move) << c.what << "\n" << b.text();
    }
}

TEST(MoveSearch, AWallCutsTheOnlySlide) {
    TextBoard b({"g g b", "r r g"});
    ASSERT_TRUE(MoveSearch::isCrashAble(b));
    b.addWall(2, 1, 0, -1);
    EXPECT_FALSE(MoveSearch::isCrashAble(b));
}

TEST(MoveSearch, ColourRangeKeepsACellOutOfMatches) {
    const std::set<std::string> all = {"fruit_01_01", "fruit_02_01", "fruit_03_01"};
    const std::set<std::string> noRed = {"fruit_02_01", "fruit_03_01"};
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::set<std::string> range; // at (1, 1)
    } cases[] = {
        {"between two reds", {"- r - -", "- - - -", "- r - -"}, noRed},
        {"unlike sides", {"- - - -", "r - g -", "- - - -"}, all},
        {"two greens on the right", {"- - - -", "- - g2 g", "- - - -"}, {"fruit_01_01", "fruit_03_01"}},
        {"a square corner", {"- r r -", "- - r -", "- - - -"}, noRed},
        {"an obstacle breaks the pair", {"- - - -", "- - X r", "- - - -"}, all},
    };
    for (const Case& c : cases) {
        TextBoard b(c.rows);
        EXPECT_EQ(MoveSearch::genFruitTypeRange(b, V(1, 1), all), c.range) << c.what;
    }
}

TEST(MoveSearch, ShuffleOrderIsAPermutationDrawnFromTheSeed) {
    std::vector<int> a = {0, 1, 2, 3, 4, 5, 6, 7}, b = a;
    srand48(3);
    MoveSearch::shuffleOrder(a);
    srand48(3);
    MoveSearch::shuffleOrder(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// --- Fill rules ----------------------------------------------------------------------------------

TEST(FillRules, GeneratorsFrontsAndFilling) {
    // Column 0 is open to the top; column 1's top cell has no floor; column 2 holds a fixed
    // obstacle above an empty cell.
    TextBoard b({"r . X", "- r -", "- - g"});
    FillRules rules(b);
    EXPECT_TRUE(rules.isFreshPos(V(0, 2)));
    EXPECT_TRUE(rules.isFreshPos(V(1, 1))); // the highest floor cell of its column
    EXPECT_FALSE(rules.isFreshPos(V(0, 1)));
    EXPECT_TRUE(rules.isPosBeFilled(V(0, 1)));  // a piece above
    EXPECT_FALSE(rules.isPosBeFilled(V(0, 0))); // the cell above is empty and will be filled
    EXPECT_TRUE(rules.canBeFilledVertical(V(0, 0)));
    EXPECT_TRUE(rules.isPosBeFilled(V(2, 1)));        // under a fixed obstacle
    EXPECT_FALSE(rules.canBeFilledVertical(V(2, 1))); // ... which cannot fall: slides only
    b.setGroundFallType(0, 2, "not");
    b.setGroundFallType(0, 1, "default");
    EXPECT_FALSE(rules.isFreshPos(V(0, 2)));
    EXPECT_TRUE(rules.isFreshPos(V(0, 1))); // any other fall type makes an inner generator
}

TEST(FillRules, PortalsLeadIntoTheirDestination) {
    TextBoard b({"r - -", ". . .", "- - -"});
    b.addPortal(0, 2, 2, 0);
    FillRules rules(b);
    EXPECT_EQ(rules.frontOf(V(2, 0)), V(0, 2));
    EXPECT_EQ(rules.nextOf(V(0, 2)), V(2, 0));
    EXPECT_FALSE(rules.isFreshPos(V(2, 0))); // a portal destination never generates
    EXPECT_TRUE(rules.isPosBeFilled(V(2, 0)));
    EXPECT_TRUE(rules.canBeFilledVertical(V(2, 0)));
}
