// TileType: parsing, parts, layer names and the board's equality.
#include "board/TileType.h"

#include <gtest/gtest.h>

TEST(TileType, ParsesPartsAndAnswersThem) {
    // Empty parts are dropped, so "a__b_" becomes {a, b} and prints as "a_b". Fruits and obstacles
    // share the layer "object"; the other names here use their first part whole, so surfacecollect
    // is not cut to surface.
    struct Case {
        const char* name;
        std::vector<std::string> parts;
        const char* text;
        const char* layer;
    } cases[] = {
        {"fruit_03_02", {"fruit", "03", "02"}, "fruit_03_02", "object"},
        {"a__b_", {"a", "b"}, "a_b", "a"},
        {"_obstacle_38_01", {"obstacle", "38", "01"}, "obstacle_38_01", "object"},
        {"surfacecollect_01_01", {"surfacecollect", "01", "01"}, "surfacecollect_01_01", "surfacecollect"},
        {"fruit_02_03_00", {"fruit", "02", "03", "00"}, "fruit_02_03_00", "object"},
        {"", {}, "", ""},
    };
    for (const Case& c : cases) {
        TileType t(c.name);
        EXPECT_EQ(t.values(), c.parts) << c.name;
        EXPECT_EQ(t.toString(), c.text) << c.name;
        EXPECT_EQ(t.layerName(), c.layer) << c.name;
    }
}

TEST(TileType, ValueOfAndSetValueOfNeverGrowTheList) {
    TileType t("fruit_01_01");
    // Reading past the last part gives an empty text instead of failing.
    EXPECT_EQ(t.valueOf(3), "");
    EXPECT_EQ(t.secondeValue(), "01");
    // A name of three parts has no index 3, so this write is dropped; index 2 exists and is
    // replaced.
    t.setValueOf(3, "00");
    EXPECT_EQ(t.toString(), "fruit_01_01");
    t.setValueOf(2, "04");
    EXPECT_EQ(t.toString(), "fruit_01_04");
    // With four parts the same index answers, so the empty text above came from the length of that
    // list.
    EXPECT_EQ(TileType("fruit_02_03_00").valueOf(3), "00");
}

// This equality is a matching rule and depends on which side asks: obstacle_12_02 accepts
// obstacle_16_09, but not the other way round. A name of two parts does not even equal itself.
// Code that swaps the operands, or expects a value to equal its own copy, would therefore go
// wrong.
TEST(TileType, EqualityFollowsTheBoardRule) {
    struct Case {
        const char* receiver;
        const char* argument;
        bool equal;
    } cases[] = {
        {"fruit_03_02", "fruit_03_01", true},     // fruits: colour only
        {"fruit_03_01", "fruit_04_01", false},
        {"fruit_03_03_00", "fruit_03_01", true},  // the tag is ignored
        {"obstacle_12_02", "obstacle_16_09", true}, // anything against an oil-can argument
        {"obstacle_16_09", "obstacle_12_02", false}, // ... but not the reverse
        {"obstacle_16_09", "obstacle_16_01", true},
        {"top_01_01", "top_01_02", false},        // covers compare number and variant
        {"top_01_01", "top_01_01_00", true},
        {"fruit_11", "fruit_11", false},          // two parts equal nothing
        {"surface_01_01", "fruit_01_01", false},  // kinds differ
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileType(c.receiver).equals(TileType(c.argument)), c.equal) << c.receiver << " vs " << c.argument;
}
