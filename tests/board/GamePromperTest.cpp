// The hint finder on boards written as text: the order of value, the shape rules, the
// duplicate rule and the score.
#include "tests/board/TextBoard.h"

#include "board/GamePromper.h"
#include "board/GameTile.h"

#include <gtest/gtest.h>

namespace {
// Runs the hint finder on text boards and compares prompts as strings of cells. Positions are
// written in list order, so a test checks the order of the pieces as well as the choice of prompt.
// Ranked prompts, the unranked list of threes and the score are checked separately, which shows
// whether a wrong hint comes from the search or from its valuation.
std::string cells(const PieceList& list) {
    std::string out;
    for (const GameObject* p : list) {
        if (!out.empty()) out += ' ';
        out += "(" + std::to_string(static_cast<int>(p->getPosX())) + "," + std::to_string(static_cast<int>(p->getPosY())) + ")";
    }
    return out;
}

// Asks for up to n prompts but keeps only the best, and returns "none" when the list is empty,
// since there is no first element to read.
std::string first(const TextBoard& b, size_t n = 5) {
    GamePromper promper(b);
    std::vector<PieceList> prompts = promper.getBestPrompts(n);
    return prompts.empty() ? "none" : cells(prompts[0]);
}
} // namespace

TEST(GamePromper, FirstPromptOfBoards) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        const char* prompt;
    } cases[] = {
        {"two rainbows beat a five", {"* * b g y b", "r r g r r b", "b y r g y g"}, "(0,2) (1,2)"},
        {"a five", {"g b y g y b", "r r g r r b", "b y r g y g"}, "(1,1) (0,1) (3,1) (4,1) (2,0)"},
        {"a rainbow beside a hammer alone", {"* r5"}, "none"},
        {"a rainbow beside a hammer and a three", {"* r5 X X", "X X g X", "g g b X"}, "(1,0) (0,0) (2,1)"},
        {"a vertical four: the column and the side run",
         {"g b r y", "b r g b", "y g r g", "g y r b"},
         "(2,3) (2,1) (2,0) (1,2)"},
        {"two line clearers", {"r2 g3", "b y"}, "(0,1) (1,1)"},
        {"nothing", {"r g b", "g b r", "b r g"}, "none"},
    };
    // In the five, the piece that slides is listed last: (2,0) moves up into the gap at (2,1)
    // between two pairs.
    for (const Case& c : cases) {
        TextBoard b(c.rows);
        EXPECT_EQ(first(b), c.prompt) << c.what << "\n" << b.text();
    }
}

TEST(GamePromper, EightRainbowPairsGiveTheFirstFiveInPieceMapOrder) {
    // Rows and a column of X keep the pairs apart: four rainbow rows with two pairs each make
    // eight. The five returned run from the bottom row up, left before right.
    TextBoard b({"* * X * *", "X X X X X", "* * X * *", "X X X X X", "* * X * *", "X X X X X", "* * X * *"});
    GamePromper promper(b);
    std::vector<PieceList> prompts = promper.getBestPrompts(5);
    ASSERT_EQ(prompts.size(), 5u);
    const char* expected[] = {"(0,0) (1,0)", "(3,0) (4,0)", "(0,2) (1,2)", "(3,2) (4,2)", "(0,4) (1,4)"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(cells(prompts[i]), expected[i]);
}

TEST(GamePromper, ThreesNearTheBottomScoreHigher) {
    // Two plain threes: one completing row 3 (found first), one completing row 0.
    TextBoard b({"r r g X", "X X r X", "X X b X", "b b y X"});
    GamePromper promper(b);
    std::vector<PieceList> threes = promper.getAll3Prompts();
    ASSERT_EQ(threes.size(), 2u);
    EXPECT_EQ(cells(threes[0]), "(1,0) (0,0) (2,1)");
    EXPECT_EQ(cells(threes[1]), "(1,3) (0,3) (2,2)");
    // The first three completes the bottom row and scores 7, the second completes row 3 and scores
    // 1.
    EXPECT_EQ(promper.count3PromptsScore(threes[0]), 2 * 4 - 1);
    EXPECT_EQ(promper.count3PromptsScore(threes[1]), 2 * 1 - 1);
    EXPECT_TRUE(promper.comparePrompts(threes[0], threes[1]));
    // A vertical three counts its lowest row: 3 * (H - 1 - m).
    TextBoard column({"b X", "y b", "b X"});
    PieceList vertical{column.at(0, 2), column.at(0, 0), column.at(1, 1)};
    EXPECT_EQ(GamePromper(column).count3PromptsScore(vertical), 3 * (3 - 1 - 0));
}

TEST(GamePromper, SpecialsAndGoalTypesRaiseTheScore) {
    TextBoard b({"r r g", "g b r4"});
    GamePromper plain(b);
    GamePromper goal(b, [](const TileType& t) { return t.secondeValue() == "01"; });
    PieceList prompt{b.at(0, 1), b.at(1, 1), b.at(2, 0)};
    // Row prompt at row 1 on a board of height 2: 2 * (2 - 1) - 1 = 1; the cross adds 400.
    EXPECT_EQ(plain.count3PromptsScore(prompt), 401);
    // All three pieces are of the goal colour 01, which adds 150 to the 401, or 50 for each.
    EXPECT_EQ(goal.count3PromptsScore(prompt), 551);
}
