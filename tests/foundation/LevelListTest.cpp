// The level progress list: a fresh install, extending and keeping a stored list, the reward
// flags, corrupted stored texts, and a level's progress after a win.
#include "foundation/AllLevelInfo.h"
#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/MapsLoader.h"
#include "tests/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

namespace {

class LevelListTest : public foundation_test::ProfileFixture {
protected:
    // A catalogue of `count` plain main levels, ids 1001 on.
    void writeCatalogue(int count) {
        std::string csv = "id,num,mode,note,step,reward,rewardEnergy\nint,int,int,,int,ints,ints\n";
        for (int n = 1; n <= count; ++n)
            csv += std::to_string(1000 + n) + "," + std::to_string(n) + ",0,,20\n";
        files.write("config/AllLevelConfig.csv", csv);
        ASSERT_EQ(MapsLoader::sharedLoader()->mapCount(), count);
    }
    // A stored list of `count` entries, `star` 2 each, with `extra` members spliced into entry 13.
    static std::string storedList(int count, const std::string& extra13 = "") {
        std::string json = "[";
        for (int n = 1; n <= count; ++n) {
            json += (n > 1 ? "," : "") + std::string("{\"lever\":") + std::to_string(n) + ",\"star\":2";
            if (n == 13) json += extra13;
            json += "}";
        }
        return json + "]";
    }
};

TEST_F(LevelListTest, FreshInstallHasOneEntryPerMainLevelAndIsStoredAtOnce) {
    writeCatalogue(100);
    const std::vector<LeverItemInfo>& list = *CLeversInfo::sharedLeversList();
    ASSERT_EQ(list.size(), 100u);
    std::vector<int> rewarded;
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].lever, static_cast<int>(i) + 1);
        EXPECT_EQ(list[i].star, 0);
        if (list[i].rewardFlag == 1) rewarded.push_back(list[i].lever);
    }
    std::vector<int> want{4, 5, 6, 7, 8};
    for (int n = 13; n <= 98; n += 5) want.push_back(n);
    EXPECT_EQ(rewarded, want);
    EXPECT_EQ(storedJson("TY_1").size(), 100u);
}

TEST_F(LevelListTest, StoredListIsExtendedAndKept) {
    writeCatalogue(60);
    storeScrambled("TY_1", storedList(50, R"(,"rewardFlag":0,"highest":-40,"overTeach":true)"));
    const std::vector<LeverItemInfo>& list = *CLeversInfo::sharedLeversList();
    ASSERT_EQ(list.size(), 60u);
    EXPECT_EQ(list[49].star, 2);   // kept
    EXPECT_EQ(list[50].lever, 51); // added
    EXPECT_EQ(list[50].star, 0);
    EXPECT_EQ(list[12].rewardFlag, 1); // a stored 0 at a reward level reads as 1
    EXPECT_EQ(list[12].highest, 0);    // never below 0
    EXPECT_TRUE(list[12].overTeach);
    EXPECT_EQ(storedJson("TY_1").size(), 60u);

    restart();
    storeScrambled("TY_1", storedList(70, R"(,"rewardFlag":2)"));
    const std::vector<LeverItemInfo>& longer = *CLeversInfo::sharedLeversList();
    EXPECT_EQ(longer.size(), 70u); // longer than the catalogue: all kept
    EXPECT_EQ(longer[12].rewardFlag, 2);
}

TEST_F(LevelListTest, CorruptedOrMistypedListLoadsTheDefaults) {
    writeCatalogue(10);
    for (const std::string& text :
         {std::string("not JSON"), std::string(R"({"lever":1})"), std::string("[1,2")}) {
        storeScrambled("TY_1", text);
        std::vector<LeverItemInfo>* list = nullptr;
        ASSERT_NO_THROW(list = CLeversInfo::sharedLeversList()) << text;
        ASSERT_EQ(list->size(), 10u) << text;
        EXPECT_EQ((*list)[4].rewardFlag, 1) << text;
        CLeversInfo::reset();
    }
    // Members of the wrong kind, a missing member, and an element that is no object read as
    // integers do when absent: 0 (false), "lever" included; the reward flag of a reward level
    // still reads as 1.
    storeScrambled("TY_1", R"([{"lever":"one","star":"3","highest":1e30,"overTeach":"yes"},7,{"star":3},)"
                           R"({"star":1},{"lever":9}])");
    const std::vector<LeverItemInfo>& list = *CLeversInfo::sharedLeversList();
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0].lever, 0);
    EXPECT_EQ(list[0].star, 0);
    EXPECT_EQ(list[0].highest, 0);
    EXPECT_FALSE(list[0].overTeach);
    EXPECT_EQ(list[1].lever, 0);
    EXPECT_EQ(list[2].lever, 0);
    EXPECT_EQ(list[2].star, 3);
    EXPECT_EQ(list[3].lever, 0);
    EXPECT_EQ(list[3].rewardFlag, 1);
    EXPECT_EQ(list[4].lever, 9); // a stored number is kept as it stands
    EXPECT_EQ(list[5].lever, 6); // entries added after the stored ones take their position
}

// What the level screen writes when a level is won, read back after a restart.
TEST_F(LevelListTest, ProgressAfterAWin) {
    writeCatalogue(20);
    CUserInfo* info = CUserInfo::sharedUserInfo();
    LeverItemInfo& level = (*CLeversInfo::sharedLeversList())[2];
    level.star = std::max(level.star, 3);
    level.highest = std::max(level.highest, 12500);
    info->unlocks = std::max(info->unlocks, 4u);
    info->setWins(info->getWins() + 1);
    info->saveUserInfo();
    CLeversInfo::saveLeverList();

    restart();
    EXPECT_EQ((*CLeversInfo::sharedLeversList())[2].star, 3);
    EXPECT_EQ((*CLeversInfo::sharedLeversList())[2].highest, 12500);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->unlocks, 4u);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getWins(), 1u);
}

} // namespace
