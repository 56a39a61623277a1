// The game's platform bridge without a Java side: the reward deck, the score thresholds,
// the answers the screens rely on and the language hooks it fills.
#include "foundation/GameConstants.h"
#include "foundation/Services.h"
#include "platform/engine/files/FileUtils.h"
#include "services/game/OffersHeler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

// Checks the reward deck and the score thresholds through OffersHeler's static calls. The deck is
// shared by the whole process, so the tests deal in full runs of twenty or empty it themselves,
// and countsOf() reduces a run to amounts per type so that its order does not matter. ScoreTable
// points the FileUtils singleton at a temporary directory, where write() puts the table each
// lookup reads.
std::map<int, int> countsOf(const std::vector<int>& deals) {
    std::map<int, int> out;
    for (int d : deals) ++out[d];
    return out;
}

TEST(OffersHelerDeck, EveryTwentyDealsGiveTheWholeDeckAndThenAFreshShuffle) {
    srand48(20260101);
    // 1+1+1+1+10+6 makes the twenty deals, half of them type 4. A run matches only if it starts on
    // a fresh deck, so a test that deals has to leave the deck at such a boundary.
    const std::map<int, int> deck{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 10}, {7, 6}};
    std::vector<std::vector<int>> runs(4);
    for (auto& run : runs)
        for (int i = 0; i < 20; ++i) run.push_back(OffersHeler::getLotteryRewardType());
    for (const auto& run : runs) EXPECT_EQ(countsOf(run), deck);
    EXPECT_EQ(allRewardTypes.size(), 20u);
    EXPECT_TRUE(OffersHeler::LotteryRewardTypeInit);
    // Reshuffled after each run: the order changes (fixed seed, so this is certain).
    EXPECT_NE(runs[0], runs[1]);
    EXPECT_NE(runs[1], runs[2]);
}

TEST(OffersHelerDeck, AnEmptiedDeckIsBuiltAgain) {
    OffersHeler::getLotteryRewardType();
    // The first deal has set the init flag, which stays set, so the empty vector itself has to
    // trigger the rebuild.
    allRewardTypes.clear();
    OffersHeler::LotteryRewardTypeIndex = 0;
    std::vector<int> run;
    for (int i = 0; i < 20; ++i) run.push_back(OffersHeler::getLotteryRewardType());
    EXPECT_EQ(countsOf(run), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 10}, {7, 6}}));
}

class ScoreTable : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char pattern[] = "/tmp/scores-XXXXXX";
        _dir = ::mkdtemp(pattern);
        engine::FileUtils::getInstance()->setSearchPaths({_dir});
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    void write(const std::string& text) {
        std::filesystem::create_directories(_dir + "/config");
        std::ofstream(_dir + "/config/LeverScore.csv", std::ios::binary) << text;
    }
    std::string _dir;
};

TEST_F(ScoreTable, TheSampleTable) {
    engine::FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR});
    EXPECT_EQ(OffersHeler::getLeverScoreByLever(1), (std::vector<int>{1100, 2200, 3300}));
    EXPECT_EQ(OffersHeler::getLeverScoreByLever(35), (std::vector<int>{4500, 9000, 13500}));
    EXPECT_EQ(OffersHeler::getLeverScoreByLever(20), std::vector<int>{}) << "the malformed row";
    EXPECT_EQ(OffersHeler::getLeverScoreByLever(18), std::vector<int>{});
    EXPECT_EQ(OffersHeler::getLeverScoreByLever(36), std::vector<int>{});
}

TEST_F(ScoreTable, CellsAndRowsThatAreNotThere) {
    // Rows 2 and 3 lack a brace and give nothing, while row 4 has the right form and each
    // unreadable cell counts as 0, giving {0, 0, 0}.
    write("level,scores\n"
          "1,\"{100,200,300}\"\n"
          "2,\"100,200,300}\"\n"
          "3,\"{1,2,3\"\n"
          "4,\"{a,b,c}\"\n"
          "5,\"{7}\"\n"
          "6\n"
          "7,\"{1,2}3}\"\n");
    struct Case {
        int level;
        std::vector<int> expected;
    } cases[] = {
        {1, {100, 200, 300}}, {2, {}}, {3, {}}, {4, {0, 0, 0}}, {5, {}}, {6, {}},
        {7, {}},              {8, {}}, {0, {}}, {-1, {}},      {18, {}}, {99, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(OffersHeler::getLeverScoreByLever(c.level), c.expected) << c.level;
    // Level 1 was read just before, so an empty result now shows that the table is not kept in
    // memory.
    std::filesystem::remove(_dir + "/config/LeverScore.csv");
    EXPECT_EQ(OffersHeler::getLeverScoreByLever(1), std::vector<int>{});
}

TEST(OffersHelerAnswers, WhatTheScreensRelyOn) {
    EXPECT_EQ(OffersHeler::getGiftCtrlFlag(3), 3);
    EXPECT_TRUE(OffersHeler::isCtrlGiftEnable());
    EXPECT_EQ(OffersHeler::getTimesegment(), "12,14;18,21");
    EXPECT_FALSE(OffersHeler::isSupportWxShare());
    EXPECT_FALSE(OffersHeler::openActivityDialog()); // no channel page
    // Its language fills the foundation's hook at load.
    ASSERT_TRUE(Services::get().getCurrentLanguage);
    EXPECT_EQ(Services::get().callGetCurrentLanguage(), 0);
}

} // namespace
