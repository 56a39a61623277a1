// Item words and colour texts to tile types; item pictures.
#include "board/ObjectHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ObjectHelper, ItemWordsGiveTheirTypes) {
    // Fixes the seed of the drand48 family, so a random draw behind a lookup would repeat from run
    // to run.
    srand48(7);
    // A final digit can choose the variant ("ice4" gives top_03_04, plain "ice" gives 01), but
    // "cross2" is a word with a type of its own. Prefixes work one way only: "boss" merely begins
    // a known word, so it gives the empty text, as unknown words do.
    struct Case {
        const char* word;
        const char* type;
    } cases[] = {
        {"specialEffect", "fruit_10_01"},
        {"potions", "obstacle_12_00"},
        {"baozi", "fruit_03_01"},
        {"ColorBottle", "fruit_11_01"},
        {"hLineCheese", "fruit_02_02"},
        {"cross2", "fruit_02_04"},
        {"VortexJuice", "fruit_02_06"},
        {"greasyDirt", "top_01_01"},
        {"ice", "top_03_01"},
        {"ice4", "top_03_04"},
        {"Hole", "surface_02_01"},
        {"seaFood", "hide_04_01"},
        {"cookie2", "surfacecollect_01_02"},
        {"ceramicPot", "obstacle_12_01"},
        {"ceramicPot3", "obstacle_12_03"},
        {"tortilla", "obstacle_38_01"},
        {"bossPig", "obstacle_38_01"},
        {"cheeseCake", "obstacle_14_01"},
        // Exact words first, then the longest prefix: never the ice cover.
        {"iceWine", "hide_03_01"},
        {"iceWine2", "hide_03_02"},
        {"boss", ""},
        {"chestnut", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ObjectHelper::objectTypeOfName(c.word), c.type) << c.word;
}

TEST(ObjectHelper, ColourTexts) {
    // A number is read after an optional underscore and up to the first other character. It is not
    // held to the six colours: "12x" gives 12.
    EXPECT_EQ(ObjectHelper::colorIndexOfName("3"), 3);
    EXPECT_EQ(ObjectHelper::colorIndexOfName("_4"), 4);
    EXPECT_EQ(ObjectHelper::colorIndexOfName("12x"), 12);
    EXPECT_EQ(ObjectHelper::colorIndexOfName("Juice"), 2);
    EXPECT_EQ(ObjectHelper::colorIndexOfName("Cheese"), 2);
    EXPECT_EQ(ObjectHelper::colorIndexOfName("Cherrypie"), 6);
    srand48(11);
    for (const char* text : {"", "Wine", "cheese"})
        for (int i = 0; i < 50; ++i) {
            // These texts have no fixed colour, and "cheese" differs from "Cheese" above only by
            // its case. Just the range 1..6 can be checked, over 50 calls for each text.
            int c = ObjectHelper::colorIndexOfName(text);
            EXPECT_GE(c, 1);
            EXPECT_LE(c, 6);
        }
}

// A result is either a picture path with folder and extension or a bare name, so callers have to
// handle both. Types without a special case come back unchanged, as fruit_01_01 does.
TEST(ObjectHelper, PictureNames) {
    EXPECT_EQ(ObjectHelper::pictureNameOfType("obstacle_38_01"), "robstacle_38_01");
    EXPECT_EQ(ObjectHelper::pictureNameOfType("obstacle_12_00"), "images/specialPostions.png");
    EXPECT_EQ(ObjectHelper::pictureNameOfType("hide_02_01"), "images/hide_02_01.png");
    EXPECT_EQ(ObjectHelper::pictureNameOfType("obstacle_11_02"), "obstacle_11_04");
    EXPECT_EQ(ObjectHelper::pictureNameOfType("fruit_01_01"), "fruit_01_01");
}
