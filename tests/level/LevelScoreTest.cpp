// The score tables: crashed items, matched groups, swapped pairs, stars and the score bar,
// and the check of a level's star thresholds.
#include "level/LevelScore.h"

#include <gtest/gtest.h>

namespace {

// The leading parts of the name decide, not the final number: fruit and top items score with
// either ending. The second part matters too, as top_03 gives 50 and top_04 nothing. An empty or
// incomplete name scores 0.
TEST(LevelScoreTest, CrashScoreByTheStartOfTheTypeName) {
    struct Case {
        const char* type;
        int score;
    } cases[] = {
        {"fruit_03_02", 100},       {"fruit_11_01", 100},       {"obstacle_03_01", 100},
        {"obstacle_06_02", 100},    {"obstacle_07_01", 0},      {"obstacle_08_01", 0},
        {"obstacle_14_01", 100},    {"obstacle_15_01", 50},     {"obstacle_17_01", 100},
        {"obstacle_27_01", 200},    {"obstacle_30_01", 100},    {"obstacle_31_01", 0},
        {"obstacle_37_01", 100},    {"obstacle_38_01", 0},      {"surfacecollect_01_01", 150},
        {"surface_01_01", 150},     {"surface_02_01", 0},       {"top_01_01", 50},
        {"top_03_02", 50},          {"top_04_01", 0},           {"mark_02_01", 0},
        {"", 0},                    {"obstacle", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelScore::crashScore(c.type), c.score) << c.type;
}

// The bonus is a rate for the shape times the group size, added to the score passed in: type 1
// pays 10 an item, so 7 with three items gives 7 + 30 = 37. Types 2, 6 and 5 pay 20, 40 and 200 an
// item in these rows; types 0, 3, 4 and 7 leave the score as it was.
TEST(LevelScoreTest, MatchedGroupBonusByShapeTruncates) {
    struct Case {
        int score, type, size, expected;
    } cases[] = {
        {0, 0, 3, 0},       {0, 1, 4, 40},      {0, 2, 4, 80},      {0, 6, 5, 200},
        {0, 5, 5, 1000},    {7, 1, 3, 37},      {0, 3, 5, 0},       {0, 4, 5, 0},
        {123, 7, 9, 123},   {0, 1, 7, 70},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelScore::withShapeBonus(c.score, c.type, c.size), c.expected) << c.type << "x" << c.size;
}

TEST(LevelScoreTest, SwappedPairBonusAndSound) {
    const int plain = 0, row = 1, column = 2, cross = 3, hammer = 4, vortex = 5, diagonal = 6, rainbow = 11;
    // The first part of the name settles the rainbow; otherwise the code is one less than the
    // second number, so 4 becomes 3, the cross.
    EXPECT_EQ(LevelScore::swapCode("11", 1), rainbow);
    EXPECT_EQ(LevelScore::swapCode("03", 4), cross);
    struct Case {
        int a, b, bonus, sound;
    } cases[] = {
        {row, row, 200, 11},        {row, column, 200, 12},     {column, column, 200, 12},
        {row, cross, 350, 13},      {cross, column, 350, 13},   {cross, cross, 300, 33},
        {row, rainbow, 500, 15},    {rainbow, cross, 400, 35},  {rainbow, rainbow, 800, 55},
        {rainbow, plain, 0, 5},     {plain, rainbow, 0, 5},     {row, plain, 0, -1},
        {plain, plain, 0, -1},      {hammer, row, 0, 14},       {vortex, diagonal, 0, 56},
        {column, vortex, 0, 15},
    };
    // Bonus and sound are looked up separately: hammer with row plays 14 but pays nothing. The
    // order of the pair does not matter, as rainbow and plain give 0 and 5 either way round.
    for (const Case& c : cases) {
        EXPECT_EQ(LevelScore::pairBonus(c.a, c.b), c.bonus) << c.a << "+" << c.b;
        EXPECT_EQ(LevelScore::pairSoundId(c.a, c.b), c.sound) << c.a << "+" << c.b;
    }
}

// Reaching a threshold exactly is enough, and the stars already held are a floor under the result.
TEST(LevelScoreTest, StarsAtTheThresholdsNeverGoDown) {
    const std::vector<int> ranks{1000, 2000, 3000};
    EXPECT_EQ(LevelScore::starsFor(0, 0, ranks), 0);
    EXPECT_EQ(LevelScore::starsFor(999, 0, ranks), 0);
    EXPECT_EQ(LevelScore::starsFor(1000, 0, ranks), 1);
    EXPECT_EQ(LevelScore::starsFor(2000, 1, ranks), 2); // exactly r1
    EXPECT_EQ(LevelScore::starsFor(2500, 0, ranks), 2); // a jump over r0
    EXPECT_EQ(LevelScore::starsFor(3000, 2, ranks), 3);
    EXPECT_EQ(LevelScore::starsFor(10, 2, ranks), 2);   // below every threshold: kept
}

// Each star count has its own segment, and the score moves the bar linearly inside it. With no
// star the range is 490 down to 450, so 500 of 1000 gives 490 - 20 = 470. With one star, 1500 is
// halfway from 1000 to 2000 and gives 450 - 25 = 425. Three stars fix the bar at 320.
TEST(LevelScoreTest, ScoreBarRotationPerSegment) {
    const std::vector<int> ranks{1000, 2000, 4000};
    EXPECT_FLOAT_EQ(LevelScore::barRotation(0, 0, ranks), 490);
    EXPECT_FLOAT_EQ(LevelScore::barRotation(500, 0, ranks), 470);
    EXPECT_FLOAT_EQ(LevelScore::barRotation(1500, 1, ranks), 425);
    EXPECT_FLOAT_EQ(LevelScore::barRotation(3000, 2, ranks), 375);
    EXPECT_FLOAT_EQ(LevelScore::barRotation(9000, 3, ranks), 320);
}

TEST(LevelScoreTest, BrokenThresholdsNeverDivideByNothing) {
    // Missing thresholds are never reached; equal or zero ones leave the bar at its segment start.
    EXPECT_EQ(LevelScore::starsFor(5000, 0, {}), 0);
    EXPECT_EQ(LevelScore::starsFor(5000, 0, {100}), 1);
    EXPECT_FLOAT_EQ(LevelScore::barRotation(5000, 0, {}), 490);
    EXPECT_FLOAT_EQ(LevelScore::barRotation(50, 0, {0, 0, 0}), 490);
    EXPECT_FLOAT_EQ(LevelScore::barRotation(150, 1, {100, 100, 300}), 450);
    EXPECT_FLOAT_EQ(LevelScore::barRotation(250, 2, {100, 200, 200}), 400);
    // A threshold of 0 is already met by a score of 0, so all three stars come at once.
    EXPECT_EQ(LevelScore::starsFor(0, 0, {0, 0, 0}), 3);
}

// A valid list has at least three thresholds, the first above 0 and each of the first three
// greater than the one before; a fourth entry is accepted.
TEST(LevelScoreTest, ThresholdCheck) {
    EXPECT_TRUE(LevelScore::checkRanks({100, 200, 300}, 1));
    EXPECT_TRUE(LevelScore::checkRanks({100, 200, 300, 400}, 1));
    EXPECT_FALSE(LevelScore::checkRanks({}, 1));
    EXPECT_FALSE(LevelScore::checkRanks({100, 200}, 1));
    EXPECT_FALSE(LevelScore::checkRanks({0, 200, 300}, 1));
    EXPECT_FALSE(LevelScore::checkRanks({100, 100, 300}, 1));
    EXPECT_FALSE(LevelScore::checkRanks({300, 200, 100}, 1));
}

} // namespace
