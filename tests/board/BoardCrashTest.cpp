// Crashing on hand-made boards: special ranges, covers and surfaces losing hit points, pots,
// the hammer, and what shows while pieces crash.
#include "tests/board/BoardFixture.h"

#include "board/BoardFx.h"
#include "board/GameManage.h"
#include "platform/engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace board_test;
using testing_support::TestMap;
using engine::Vec2;

// The swipe brings a fruit_01 down to (2,0), which completes three in row 0 with the covered
// clearer in the middle. The two outer pieces go and those above them drop in, while the covered
// piece keeps its cell. Had the clearer fired, fruit_05 at (3,0) would be gone too.
TEST_F(BoardTest, AClearerUnderACoverDoesNotFireAndTheCoverTakesTheHit) {
    GameManage* b = open(TestMap({"fruit_02 fruit_03 fruit_01 fruit_04", "fruit_01 fruit_01:row fruit_02 fruit_05"})
                             .surfaces({"- - - -", "- top_01:2 - -"})
                             .noRefill());
    EXPECT_FALSE(at(1, 0)->canTouch());
    EXPECT_FALSE(at(1, 0)->canFall());
    ASSERT_TRUE(driver.swipeCell(2, 1, 2, 0));
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"- fruit_03 - fruit_04", "fruit_02 fruit_01:row fruit_02 fruit_05"}));
    EXPECT_EQ(driver.surfaceText(), rowsText({"- - - -", "- top_01:1 - -"}));
    // The log names the cover with the hit points it had before the hit, 2, while the surface text
    // above shows the 1 that is left.
    EXPECT_EQ(count(driver.log(), "onCrash 0 top_01:2 (1,0)"), 1u) << driver.log();
    (void)b;
}

// Rows 0 and 2 match in the same wave and both border the covered cell (1,1), so the cover loses
// both of its hit points at once: two crashes but one collect. The freed fruit_05 then falls to
// row 0 with its neighbours.
TEST_F(BoardTest, ACoverHitByTwoGroupsInOneWaveLeavesAndFreesItsPiece) {
    open(TestMap({"fruit_01 fruit_01 fruit_01", "fruit_03 fruit_05 fruit_04", "fruit_02 fruit_02 fruit_02"})
             .surfaces({"- - -", "- top_01:2 -", "- - -"})
             .noRefill());
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"- - -", "- - -", "fruit_03 fruit_05 fruit_04"}));
    EXPECT_EQ(driver.surfaceText(), rowsText({"- - -", "- - -", "- - -"}));
    EXPECT_EQ(count(driver.log(), "onCrash 0 top_01"), 2u) << driver.log();
    EXPECT_EQ(count(driver.log(), "onCollect top_01"), 1u) << driver.log();
    EXPECT_EQ(registryProblems(), "");
}

// The three fruit_01 match and set off the clearer at (0,0), whose row holds the second clearer at
// (4,0), which covers the same cells again. Three crashes by the match and two by the clearers
// make five, one for each cell of the row.
TEST_F(BoardTest, TwoClearersInOneRowCrashEachPieceOnce) {
    open(TestMap({"fruit_03 fruit_04 fruit_05 fruit_06 fruit_03", "fruit_01:row fruit_01 fruit_01 fruit_04 fruit_02:row"}).noRefill());
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"- - - - -", "fruit_03 fruit_04 fruit_05 fruit_06 fruit_03"}));
    const std::string log = driver.log();
    // Counts the crashes whose text ends in ",0)", which are those in row 0. The check of the size
    // comes before the substr, because a shorter text would make size() - 3 wrap around.
    size_t crashesOfRow0 = 0;
    for (const auto& c : driver.calls())
        if (c.text.rfind("onCrash ", 0) == 0 && c.text.size() > 4 && c.text.substr(c.text.size() - 3) == ",0)") ++crashesOfRow0;
    EXPECT_EQ(crashesOfRow0, 5u) << log;
    EXPECT_EQ(count(log, "onCrash 1 "), 3u) << log;
    EXPECT_EQ(count(log, "onCrash 3 "), 2u) << log;
}

// The match in row 0 fires the column clearer, which reaches the rainbow at (0,2). The rainbow
// takes the clearer's colour, so fruit_02 at (3,1) goes as well, though it is in neither the match
// nor the column; fruit_05 above it drops one row.
TEST_F(BoardTest, ARainbowInAClearersRangeTakesItsColour) {
    open(TestMap({"fruit_11 fruit_04 fruit_01 fruit_05", "fruit_03 fruit_05 fruit_06 fruit_02", "fruit_02:col fruit_02 fruit_02 fruit_05"})
             .noRefill());
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"- - - -", "- fruit_04 fruit_01 fruit_05", "- fruit_05 fruit_06 fruit_05"}));
    EXPECT_NE(driver.log().find("onSwapEffectCrash fruit_11 (0,2) fruit_02:col (0,0)"), std::string::npos) << driver.log();
}

// The bottom row matches on its own and sets off the hammer. The cases leave 0, 2 and 4 other
// pieces of fruit_01 on the board, so the last one shows the limit: 4 targets, 3 strikes.
TEST_F(BoardTest, AHammerStrikesUpToThreePiecesOfItsColour) {
    struct Case {
        std::string top, middle;
        size_t strikes;
    } cases[] = {
        {"fruit_02 fruit_03 fruit_04 fruit_05 fruit_06", "fruit_03 fruit_04 fruit_05 fruit_06 fruit_03", 0},
        {"fruit_01 fruit_03 fruit_01 fruit_05 fruit_06", "fruit_03 fruit_04 fruit_05 fruit_06 fruit_03", 2},
        {"fruit_01 fruit_03 fruit_01 fruit_05 fruit_01", "fruit_03 fruit_04 fruit_05 fruit_01 fruit_03", 3},
    };
    for (const Case& c : cases) {
        GameManage* b = open(TestMap({c.top, c.middle, "fruit_01:hammer fruit_01 fruit_01 fruit_04 fruit_05"}).noRefill(), 9);
        // The strikes hold the board's lock until the first one ends; no strike, no lock.
        int maxLock = 0;
        // The highest lock count is gathered frame by frame because the lock may already be
        // released when the wave is over. The loop stops at the first update, or after 600 frames
        // if none comes.
        for (int i = 0; i < 600 && driver.updates() == 0; ++i) {
            maxLock = std::max(maxLock, b->getLockCount());
            frames(1);
        }
        EXPECT_EQ(count(driver.log(), "onCrash 6 "), c.strikes) << driver.log();
        EXPECT_EQ(maxLock, c.strikes ? 1 : 0) << c.strikes;
    }
}

// The match in row 0 lies under the pot at (1,1), which loses one hit point for the whole group.
// The pot stays in its cell while the fruits on both sides fall, so (1,0) is left empty.
TEST_F(BoardTest, APotLosesItsHitPointsBesideMatches) {
    GameManage* b = open(TestMap({"fruit_03 obstacle_12:3 fruit_04", "fruit_01 fruit_01 fruit_01"}).noRefill());
    GameObject* pot = at(1, 1);
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"- obstacle_12:2 -", "fruit_03 - fruit_04"}));
    engine::Node* node = b->_getNode(GameManage::nodeNameOf(pot));
    ASSERT_TRUE(node);
    EXPECT_EQ(BoardFx::currentAnimation(node), "guanz_broken");
    EXPECT_EQ(count(driver.log(), "onCrash 2 obstacle_12"), 1u) << driver.log();

    // With one hit point, the same hit takes the pot off the board.
    open(TestMap({"fruit_03 obstacle_12:1 fruit_04", "fruit_01 fruit_01 fruit_01"}).noRefill());
    ASSERT_TRUE(driver.quiet());
    EXPECT_EQ(driver.text(), rowsText({"- - -", "fruit_03 - fruit_04"}));
    EXPECT_NE(driver.log().find("onCollect obstacle_12:1 (1,1)"), std::string::npos) << driver.log();
}

TEST_F(BoardTest, SurfacesTakeTheirHitsOnTime) {
    open(TestMap({"fruit_03 fruit_04 fruit_05", "fruit_01 fruit_01 fruit_01"})
             .surfaces({"- - -", "surface_01:1 surface_02:2 surfacecollect_01:1"})
             .noRefill());
    ASSERT_TRUE(driver.quiet());
    // 40 frames are about 0.67 s, longer than the 0.6 s that surface_01 takes to leave after its
    // crash.
    frames(40); // the ice's own wait outlasts the wave
    EXPECT_EQ(driver.surfaceText(), rowsText({"- - -", "- surface_02:1 -"}));
    // Frame 0 stands for "not seen", so the check after the loop wants both events before their
    // distance is measured.
    unsigned crashed = 0, removed = 0;
    for (const auto& c : driver.calls()) {
        if (c.text == "onCrash 0 surface_01:1 (0,0)") crashed = c.frame;
        if (c.text == "onCollect surface_01:0 (0,0)") removed = c.frame; // its hit points are gone
    }
    ASSERT_TRUE(crashed && removed) << driver.log();
    EXPECT_NEAR((removed - crashed) / 60.0, 0.6, 1.5 / 60);
    EXPECT_NE(driver.log().find("onCollect surfacecollect_01:1 (2,0)"), std::string::npos);
}

TEST_F(BoardTest, SlidingPiecesShowAndCrashedPiecesHide) {
    // A four: three pieces slide into the new clearer and stay visible while they do.
    GameManage* b = open(TestMap({"fruit_02 fruit_03 fruit_01 fruit_04 fruit_05", "fruit_01 fruit_01 fruit_02 fruit_01 fruit_03"}).noRefill());
    (void)b;
    // The piece is fetched before the swipe, because later its cell may be empty or hold another
    // piece.
    GameObject* sliding = at(0, 0);
    ASSERT_TRUE(driver.swipeCell(2, 1, 2, 0));
    ASSERT_TRUE(until([&] { return driver.log().find("onCrash 1") != std::string::npos; }, 60));
    EXPECT_TRUE(sliding->getSprite()->isVisible());
    // A plain three: its pieces hide at the crash's start.
    open(TestMap({"fruit_04 fruit_05 fruit_01 fruit_04", "fruit_01 fruit_01 fruit_02 fruit_03"}).noRefill());
    // This swipe completes exactly three, so no clearer is made and there is nothing to slide
    // into.
    GameObject* crashed = at(0, 0);
    ASSERT_TRUE(driver.swipeCell(2, 1, 2, 0));
    ASSERT_TRUE(until([&] { return driver.log().find("onCrash 1") != std::string::npos; }, 60));
    EXPECT_FALSE(crashed->getSprite()->isVisible());
}

TEST_F(BoardTest, TheHammerUnlocksEvenWhenItsStrikeNeverEnds) {
    // A strike skeleton without the "chuizi" animation: the strike never plays, so it never
    // ends; the board's own timer unlocks.
    std::filesystem::create_directories(maps->dir() + "/armatureSpin/chuiz");
    // The skeleton has an "idle" animation only, and it is written before the board opens so that
    // the strike finds this file.
    std::ofstream(maps->dir() + "/armatureSpin/chuiz/chuiz.json")
        << R"({"skeleton": {"hash": "x"}, "bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default", "attachments": {}}],)"
           R"( "animations": {"idle": {"bones": {"root": {"rotate": [{"time": 0.4, "angle": 0}]}}}}})";
    std::ofstream(maps->dir() + "/armatureSpin/chuiz/chuiz.atlas") << "\nchuiz.png\nsize: 90,90\nformat: RGBA8888\n";
    GameManage* b = open(TestMap({"fruit_01 fruit_03 fruit_02 fruit_05 fruit_06", "fruit_03 fruit_04 fruit_05 fruit_06 fruit_03",
                                  "fruit_01:hammer fruit_01 fruit_01 fruit_04 fruit_05"})
                             .noRefill());
    // The lock has to be seen first: the count is also 0 before the strike, so the next wait alone
    // would pass without the hammer having done anything.
    ASSERT_TRUE(until([&] { return b->getLockCount() > 0; }, 120));
    ASSERT_TRUE(until([&] { return b->getLockCount() == 0; }, 180)) << "the board stays locked";
    EXPECT_NE(driver.log().find("onCrash 6 fruit_01 (0,2)"), std::string::npos) << driver.log();
}

TEST_F(BoardTest, AnAnimationThatCannotBeReadStillEnds) {
    engine::Node* node = BoardFx::createSkeleton("armatureSpin/none/none", 1);
    ASSERT_TRUE(node);
    EXPECT_STREQ(node->kind(), "BoardFxNode");
    scene()->addChild(node);
    bool ended = false;
    // The listener is set before the animation starts, so an end reported early is not missed.
    BoardFx::setEndListener(node, [&] { ended = true; });
    BoardFx::setAnimation(node, "anything", false);
    EXPECT_EQ(BoardFx::currentAnimation(node), "anything");
    seconds(0.6);
    EXPECT_TRUE(ended);
    // The real files give the kits' nodes.
    EXPECT_STREQ(BoardFx::createSkeleton("armatureSpin/guanz/guanz", 1)->kind(), "SkeletonAnimation");
    EXPECT_STREQ(BoardFx::createArmature("danke")->kind(), "Armature");
}
