// What a won level writes: the level's best stars and score, the tasks, the next level
// unlocked, all stored at once (a restart right after keeps them).
#include "level/LevelWinRecord.h"

#include "foundation/BaseLevelInfo.h"
#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/GameConstants.h"
#include "foundation/MapsLoader.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test writes a small level catalogue into the test's files, records one or two wins through
// LevelWinRecord::write, then reads back the level's entry, the task counters and the unlock
// count. The catalogue must come before the first write, because its length caps the unlocks. Both
// the counters and the entries build up over the writes of one test, so expected values after a
// second win include the first. The last test checks the unlock rule alone, with plain numbers and
// no profile.
class LevelWinRecordTest : public foundation_test::ProfileFixture {
protected:
    void writeCatalogue(int count) {
        // The first two lines are the column names and their types. A row such as 1001,1,0,,20
        // leaves the note empty and stops before the two reward columns.
        std::string csv = "id,num,mode,note,step,reward,rewardEnergy\nint,int,int,,int,ints,ints\n";
        for (int n = 1; n <= count; ++n) csv += std::to_string(1000 + n) + "," + std::to_string(n) + ",0,,20\n";
        files.write("config/AllLevelConfig.csv", csv);
        ASSERT_EQ(MapsLoader::sharedLoader()->mapCount(), count);
    }
    // A key that was not written reads as 0, so an expected 0 also covers a task that was not
    // touched.
    static int stored(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, 0); }
    // Levels count from 1 and the list from 0, so the level must be at least 1 and within the
    // list.
    static LeverItemInfo& entry(int level) { return (*CLeversInfo::sharedLeversList())[level - 1]; }
};

TEST_F(LevelWinRecordTest, FirstWinStoresStarsScoreUnlockAndTasksAcrossARestart) {
    writeCatalogue(10);
    LevelWinRecord::write(1, LEVEL_MODE_ORDER, 5400, 2);
    EXPECT_EQ(stored(TASK_GET_STAR_COUNT), 2);
    EXPECT_TRUE(CUserInfo::sharedUserInfo()->getIsUnlockNewLever()); // a flag of this run only
    restart(); // nothing else saved them
    EXPECT_EQ(entry(1).star, 2);
    EXPECT_EQ(entry(1).highest, 5400);
    EXPECT_EQ(entry(1).lever, 1);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->unlocks, 2u);
}

TEST_F(LevelWinRecordTest, ReplayWithFewerStarsKeepsTheBestAndReportsNoStars) {
    writeCatalogue(10);
    LevelWinRecord::write(3, LEVEL_MODE_ORDER, 9000, 3);
    ASSERT_EQ(stored(TASK_GET_STAR_COUNT), 3);
    LevelWinRecord::write(3, LEVEL_MODE_ORDER, 4000, 1);
    // One star does not beat the stored three, so the replay adds 0 to the task, not 1.
    EXPECT_EQ(stored(TASK_GET_STAR_COUNT), 3);
    EXPECT_EQ(entry(3).star, 3);
    EXPECT_EQ(entry(3).highest, 9000);
    // The level after 3 was unlocked by the first win; the replay unlocks nothing new.
    EXPECT_EQ(CUserInfo::sharedUserInfo()->unlocks, 4u);
    EXPECT_FALSE(CUserInfo::sharedUserInfo()->getIsUnlockNewLever());
}

TEST_F(LevelWinRecordTest, BetterReplayReportsOnlyTheStarsGained) {
    writeCatalogue(10);
    LevelWinRecord::write(2, LEVEL_MODE_ORDER, 3000, 1);
    LevelWinRecord::write(2, LEVEL_MODE_ORDER, 8000, 3);
    // The first win adds 1 and the replay 3 - 1 = 2, which makes 3; adding the full stars of both
    // would give 4.
    EXPECT_EQ(stored(TASK_GET_STAR_COUNT), 3);
    EXPECT_EQ(entry(2).star, 3);
}

TEST_F(LevelWinRecordTest, LastLevelOfTheListUnlocksNothingBeyondIt) {
    writeCatalogue(1);
    LevelWinRecord::write(1, LEVEL_MODE_ORDER, 1000, 1);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->unlocks, 1u);
    EXPECT_FALSE(CUserInfo::sharedUserInfo()->getIsUnlockNewLever());
}

TEST_F(LevelWinRecordTest, LevelOutsideTheListWritesNoProgressButStillUnlocksAndCountsBoss) {
    writeCatalogue(5);
    CUserInfo::sharedUserInfo()->unlocks = 3;
    LevelWinRecord::write(0, LEVEL_MODE_BOSS, 1000, 3);
    EXPECT_EQ(stored(TASK_GET_STAR_COUNT), 0);
    EXPECT_EQ(stored("TASK_BOSS_LEVEL_COUNT"), 1);
    // Winning level 0 would unlock only level 1, and the 3 already unlocked must not go down.
    EXPECT_EQ(CUserInfo::sharedUserInfo()->unlocks, 3u);
    LevelWinRecord::write(9, LEVEL_MODE_ORDER, 1000, 3);
    EXPECT_EQ(stored(TASK_GET_STAR_COUNT), 0);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->unlocks, 5u); // capped at the list
}

TEST(LevelWinRecordRules, UnlockedAfterWin) {
    EXPECT_EQ(LevelWinRecord::unlockedAfterWin(1, 1, 10), 2u);
    EXPECT_EQ(LevelWinRecord::unlockedAfterWin(1, 7, 10), 7u);
    EXPECT_EQ(LevelWinRecord::unlockedAfterWin(10, 10, 10), 10u);
    // A list length of 0 sets no cap: level 4 won gives 5.
    EXPECT_EQ(LevelWinRecord::unlockedAfterWin(4, 1, 0), 5u);
}

} // namespace
