// The element-name tables, read by position and by name.
#include "foundation/GameConstants.h"

#include <gtest/gtest.h>

namespace {

// Reads the element-name tables in both directions, from position to name and from name to
// position. Positions count from 1, and 0 is the answer for a name that is not found. Each
// NameCase is checked both ways against the same table. Empty entries in a table hold a position
// open, so the names after them keep their numbers.
struct NameCase {
    const NameTable* table;
    int position;
    const char* name;
};

TEST(GameConstants, NameTablesBothWays) {
    const NameCase cases[] = {
        {&fruitColorNames, 1, "sausage"},   {&fruitColorNames, 6, "cherrypie"},
        {&fruitColorTitles, 2, "Cheese"},   {&fruitSpecialNames, 1, "hLine"},
        {&fruitSpecialNames, 5, "Vortex"},  {&obstacleNames, 2, "chiliOil"},
        {&obstacleNames, 12, "ceramicPot"}, {&obstacleNames, 18, "snakeHead"},
        {&obstacleNames, 24, "pig"},        {&obstacleNames, 38, "tortilla"},
        {&surfaceNames, 2, "Hole"},         {&surfaceCollectNames, 1, "cookie"},
        {&topNames, 1, "greasyDirt"},       {&topNames, 3, "ice"},
        {&hideNames, 4, "seaFood"},         {&bossPigNames, 1, "bossPig"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(nameAtPosition(*c.table, c.position), c.name) << c.position;
        EXPECT_EQ(positionOfName(*c.table, c.name), c.position) << c.name;
    }
}

TEST(GameConstants, EmptyPositionsAndUnknownNamesNeverMatch) {
    // With 38 entries, position 38 is the last valid one and 39 the first outside, as tested
    // below.
    ASSERT_EQ(obstacleNames.size(), 38u);
    for (int empty : {1, 4, 9, 10, 22, 23, 25, 26})
        EXPECT_EQ(nameAtPosition(obstacleNames, empty), "") << empty;
    // Position 1 holds an empty name, yet looking up "" must give 0 and not 1.
    EXPECT_EQ(positionOfName(obstacleNames, ""), 0);
    EXPECT_EQ(positionOfName(obstacleNames, "Sausage"), 0);
    EXPECT_EQ(nameAtPosition(obstacleNames, 0), "");
    EXPECT_EQ(nameAtPosition(obstacleNames, 39), "");
}

TEST(GameConstants, TypesEffectsAndKeys) {
    EXPECT_EQ(plainFruitTypes.size(), 6u);
    // These arrays are indexed from 0, unlike the name tables: index 3 is the fourth fruit, and
    // position 4 is read at 4 - 1.
    EXPECT_EQ(plainFruitTypes[3], "fruit_04_01");
    EXPECT_EQ(color_effec_elem[4 - 1], "xiaochu_1");
    EXPECT_EQ(potionType, "obstacle_12_00");
    EXPECT_EQ(bossPigType, "obstacle_38_01");
    EXPECT_EQ(designResolutionSize.width, 640.0f);
    EXPECT_EQ(designResolutionSize.height, 1136.0f);
    char key[64];
    // The key constants are printf formats, so the argument must fit the placeholder: a number
    // here, a string for the daily task key below.
    snprintf(key, sizeof key, TOOL_STORE_NUM_KEY, 7);
    EXPECT_STREQ(key, "TOOL_STORE_NUM_KEY_7");
    snprintf(key, sizeof key, TASK_COLLECT_DAILY, "sausage");
    EXPECT_STREQ(key, "TASK_COLLECT_sausage_DAILY");
}

} // namespace
