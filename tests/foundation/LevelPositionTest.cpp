// Level positions on the level map.
#include "foundation/LevelHelper.h"
#include "tests/foundation/TableFiles.h"

#include <gtest/gtest.h>

namespace {

// EXPECT_FLOAT_EQ allows four float steps of difference, which the far levels below need: their
// heights near 1.48e13 are more than a float can hold exactly.
void expectAt(const engine::Vec2& p, float x, float y) {
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

TEST(LevelHelper, SamplePeriodRepeatsUpwards) {
    foundation_test::useSampleData();
    LevelHelper* helper = LevelHelper::getInstance();
    ASSERT_TRUE(helper->isLoaded());
    ASSERT_EQ(helper->getPeriod(), 20);
    engine::Vec2 first = helper->getPositionByLevel(1);
    engine::Vec2 twentieth = helper->getPositionByLevel(20);
    // With a period of 20, level 21 is slot 1 of the second period and level 41 slot 1 of the
    // third, so x repeats and y grows by 13792 each time. Level 40 is the last slot of the second
    // period and not the first of the third, which pins the split to (level - 1) / 20.
    expectAt(helper->getPositionByLevel(21), first.x, first.y + 13792);
    expectAt(helper->getPositionByLevel(41), first.x, first.y + 2 * 13792);
    expectAt(helper->getPositionByLevel(40), twentieth.x, twentieth.y + 13792);
    EXPECT_GT(twentieth.y, first.y);
}

TEST(LevelHelper, RepeatedLevelUsesItsFirstEntryAndCountsOnce) {
    foundation_test::TableFiles files;
    files.write("LevelPosition.data", R"({"_DataRoot":[{"lv":1,"x":10,"y":20},{"lv":2,"x":30,"y":40},)"
                                      R"({"lv":1,"x":99,"y":99},{"lv":3,"x":50,"y":60}]})");
    LevelHelper* helper = LevelHelper::getInstance();
    // The table has four rows but three distinct levels. Counting the repeated row would make the
    // period 4, and level 4 would then lie in the first period instead of repeating level 1.
    EXPECT_EQ(helper->getPeriod(), 3);
    expectAt(helper->getPositionByLevel(1), 10, 20);
    expectAt(helper->getPositionByLevel(3), 50, 60);
    expectAt(helper->getPositionByLevel(4), 10, 20 + 13792);
}

TEST(LevelHelper, GapsAndBadEntries) {
    foundation_test::TableFiles files;
    // Level 2 is missing; the entries that are not whole numbers are skipped.
    files.write("LevelPosition.data", R"({"_DataRoot":[{"lv":1,"x":10,"y":20},{"lv":3,"x":5,"y":6},)"
                                      R"({"lv":"4","x":1,"y":1},{"lv":5,"x":1.5,"y":1},7,{"x":1}]})");
    LevelHelper* helper = LevelHelper::getInstance();
    // The period is the number of accepted entries and not the highest level, so levels 1 and 3
    // give 2. The entry for level 3 is therefore out of reach: level 3 splits into (3 - 1) / 2 = 1
    // period up and slot 1, the place of level 1.
    EXPECT_EQ(helper->getPeriod(), 2);
    // N = 2: level 2 maps to index 2, which the table lacks: (0, 0) in its period, which
    // still lies 13792 points above the previous one.
    expectAt(helper->getPositionByLevel(2), 0, 0);
    expectAt(helper->getPositionByLevel(3), 10, 20 + 13792);
    expectAt(helper->getPositionByLevel(4), 0, 13792);
    expectAt(helper->getPositionByLevel(10), 0, 4 * 13792);
    expectAt(helper->getPositionByLevel(0), 0, 0);
    // Far levels neither overflow nor wrap.
    expectAt(helper->getPositionByLevel(2147483646), 0, static_cast<float>(1073741822LL * 13792));
    // The split gives (2147483647 - 1) / 2 = 1073741823 periods and slot 1. The height needs
    // 64-bit arithmetic, since the product is far beyond a 32-bit int.
    expectAt(helper->getPositionByLevel(2147483647), 10, static_cast<float>(20 + 1073741823LL * 13792));
    // The lowest int is written as a difference because the literal 2147483648 does not fit an
    // int. Its period count comes from truncation towards zero: -2147483649 / 2 gives -1073741824.
    expectAt(helper->getPositionByLevel(-2147483647 - 1), 0, static_cast<float>(-1073741824LL * 13792));
}

TEST(LevelHelper, MissingFileIsRetriedUntilItLoads) {
    foundation_test::TableFiles files;
    LevelHelper* helper = LevelHelper::getInstance();
    EXPECT_FALSE(helper->isLoaded());
    expectAt(helper->getPositionByLevel(5), 0, 0);
    files.write("LevelPosition.data", R"({"_DataRoot":[{"lv":1,"x":7,"y":8}]})");
    // Asking for the instance again is what triggers the retry, so the call must follow the write.
    // One entry makes the period 1, and level 5 lies 4 periods above level 1.
    helper = LevelHelper::getInstance();
    EXPECT_TRUE(helper->isLoaded());
    expectAt(helper->getPositionByLevel(5), 7, 8 + 4 * 13792);
    LevelHelper::destroyInstance();
}

struct BadFileCase {
    const char* name;
    const char* text;
};

TEST(LevelHelper, MalformedFilesDoNotLoad) {
    foundation_test::TableFiles files;
    const BadFileCase cases[] = {
        {"empty", ""},
        {"not JSON", "{\"_DataRoot\":[{\"lv\":1"},
        {"no array", "{\"_DataRoot\":{}}"},
        {"array at the root", "[1,2]"},
    };
    // One loop can try every text because a failed load leaves the helper unloaded, and the next
    // getInstance() reads the file again. A text that did load would stay in place and hide the
    // cases after it.
    for (const BadFileCase& c : cases) {
        files.write("LevelPosition.data", c.text);
        LevelHelper* helper = LevelHelper::getInstance();
        EXPECT_FALSE(helper->isLoaded()) << c.name;
        expectAt(helper->getPositionByLevel(3), 0, 0);
    }
    // An empty table loads, and places every level at the origin.
    files.write("LevelPosition.data", "{\"_DataRoot\":[]}");
    LevelHelper* helper = LevelHelper::getInstance();
    EXPECT_TRUE(helper->isLoaded());
    expectAt(helper->getPositionByLevel(21), 0, 0);
}

} // namespace
