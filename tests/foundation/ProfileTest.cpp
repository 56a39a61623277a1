// The player profile: a fresh install, save and reload across a restart, the catch-up of
// the time away, corrupted or mistyped stored texts, the stored maps and the side-mode
// daily reset.
#include "foundation/CUserInfo.h"
#include "foundation/SdkBridge.h"
#include "foundation/Services.h"
#include "foundation/StoredJson.h"
#include "platform/engine/events/NotificationCenter.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace {

using foundation_test::ProfileFixture;
engine::UserDefault* settings() {
    return engine::UserDefault::getInstance();
}

struct Observer : engine::Ref {};

using ProfileTest = ProfileFixture;

TEST_F(ProfileTest, FreshInstall) {
    // A listener of the first-run grant may use the profile: it gets the one being made.
    Observer observer;
    unsigned seen = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        &observer, [&](engine::Ref*) { seen = CUserInfo::sharedUserInfo()->getEnergys(); },
        "MSG_CHANGE_ENERGY");
    CUserInfo* info = CUserInfo::sharedUserInfo();
    // The callback refers to locals of this test, so it has to be gone before they are; removing
    // it here also keeps later energy changes from overwriting `seen`.
    engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
    EXPECT_EQ(seen, 30u);

    // The default passed is true, so false can only come from the key having been written by the
    // first run.
    EXPECT_FALSE(settings()->getBoolForKey("FIRST_PLAY_GAME_KEY", true));
    EXPECT_EQ(settings()->getStringForKey("FirstPlayTime"), "20260101");
    for (int id = 0; id <= 8; ++id)
        EXPECT_EQ(CUserInfo::getToolNum(id), (id == 0 || id == 2 || id == 4 || id == 7) ? 1 : 0) << id;
    EXPECT_EQ(info->getEnergys(), 30u);
    EXPECT_EQ(info->maxEnergys, 30u);
    EXPECT_EQ(info->energySeconds, 600u);
    EXPECT_EQ(info->unlocks, 1u);
    EXPECT_EQ(info->getCoins(), 0u);
    EXPECT_EQ(info->getVideoPlayCount(), 3);
    EXPECT_EQ(info->getVideoPlayFreeCount(), 20);
    EXPECT_EQ(info->getCopyDlicPlayCount(), 3);
    EXPECT_EQ(info->getCopyDlicShareCount(), 1);
    EXPECT_EQ(info->getCopyDlicCurLever(), 1);
    EXPECT_TRUE(info->getMusicEnabled());
    EXPECT_FALSE(info->getLogined());
    // Making the profile does not store it: the text under "TY_2" appears only with the save
    // below.
    EXPECT_TRUE(settings()->getStringForKey("TY_2").empty());

    info->saveUserInfo();
    const Json::Value stored = storedJson("TY_2");
    for (const char* key : {"maxEnergys",
                            "allFullEnergy",
                            "energys",
                            "coins",
                            "catcoins",
                            "highscore",
                            "wins",
                            "plays",
                            "stars",
                            "unlocks",
                            "username",
                            "nickname",
                            "rankname",
                            "tool_0",
                            "tool_4",
                            "pennyAchive",
                            "limitAchive",
                            "vipAchive",
                            "energySeconds",
                            "endMills",
                            "freegetSegment",
                            "contiousLoginDay",
                            "musicEnable",
                            "videoPlayCount",
                            "videoPlayFreeCount",
                            "isNoAd",
                            "SecondFullEnergyLeft",
                            "SecondTaskGift",
                            "CopyDlicPlayCount",
                            "CopyDlicPassed",
                            "CopyDlicShareCount"})
        EXPECT_TRUE(stored.isMember(key)) << key;
    EXPECT_EQ(stored["endMills"].asString(),
              std::to_string(engine::Clock::wallMillis())); // 64-bit milliseconds
}

TEST_F(ProfileTest, SaveKillAndReload) {
    // The bag table decides which item counts exist. Ids 5 and 8 are listed, so 5 loads its stored
    // 4 and 8, with nothing stored, gets 0, while the stored 9 is ignored.
    files.write("config/ConfigItemBag.csv", "h\n1,5,1,a,b,c\n2,8,1,a,b,c\n");
    storeScrambled("TY_2", R"({"item_id_5":4,"item_id_9":2})"); // 9 is not in the bag table
    CUserInfo* info = CUserInfo::sharedUserInfo();
    std::string name;
    // The name holds each ASCII byte from 1 to 0x7F, so quotes, backslashes and control characters
    // have to survive both the JSON escaping and the scrambling.
    for (int b = 1; b < 0x80; ++b) name += static_cast<char>(b);
    name += "\xe7\x8c\xab<&>";
    info->setUsername(name);
    info->setNickname("nick");
    info->setRandname("rank");
    info->setStars(12);
    info->setWins(3);
    info->setHighscore(9000);
    info->setCatCoins(15); // saves
    info->unlocks = 7;
    info->vipAchive = true;
    info->freegetSegment = "A1;B2";
    info->setCopyDlicPassed(true);
    info->setCopyDlicCurLever(4);
    info->setIsUnlockNewLever(true);
    info->saveUserInfo();
    info->setPlays(99); // never saved: lost with the process

    restart();
    info = CUserInfo::sharedUserInfo();
    EXPECT_EQ(info->getUsername(), name);
    EXPECT_EQ(info->getNickname(), "nick");
    EXPECT_EQ(info->getRankname(), "rank");
    EXPECT_EQ(info->getStars(), 12u);
    EXPECT_EQ(info->getWins(), 3u);
    EXPECT_EQ(info->getHighscore(), 9000u);
    EXPECT_EQ(info->getCatCoins(), 15u);
    EXPECT_EQ(info->getPlays(), 0u);
    EXPECT_EQ(info->unlocks, 7u);
    EXPECT_TRUE(info->vipAchive);
    EXPECT_EQ(info->freegetSegment, "A1;B2");
    EXPECT_TRUE(info->getCopyDlicPassed());
    EXPECT_EQ(info->getCopyDlicCurLever(), 1); // not stored
    EXPECT_FALSE(info->getIsUnlockNewLever());
    EXPECT_EQ(info->getItemCounts(), (std::map<int, int>{{5, 4}, {8, 0}}));
    // The save rewrote the whole text from the counts in memory, so an id that the table does not
    // list disappears from the store.
    EXPECT_FALSE(storedJson("TY_2").isMember("item_id_9"));
}

// One stay away from the game: the values at the time of saving, the seconds until the next load,
// and the values expected after it. A negative `awaySeconds` means that the clock was set back.
struct Absence {
    const char* what;
    unsigned energy, countdown;
    bool vip;
    long long awaySeconds;
    unsigned wantEnergy, wantCountdown;
};

TEST_F(ProfileTest, CatchUpOfTheTimeAway) {
    // A period is 600 s, or 300 for a VIP. The time away splits into whole periods, each worth one
    // energy, and a rest taken off the countdown. 1300 s is 2 periods and 100 s, which also ends
    // the countdown of 100: 25 becomes 28. For a VIP 650 s is 2 periods and 50 s: 27, with 50
    // left. -1300 s is -2 periods and -100 s: 18, with 200 left. Energy stays within 0 and 30, and
    // a VIP's countdown of 600 is cut to 300.
    const Absence cases[] = {
        {"one countdown", 25, 100, false, 150, 26, 0},
        {"two periods and the countdown", 25, 100, false, 1300, 28, 0},
        {"VIP period", 25, 100, true, 650, 27, 50},
        {"capped at the maximum", 29, 10, false, 3000, 30, 10},
        {"above the maximum", 40, 600, false, 10, 30, 590},
        {"nothing elapsed", 10, 100, false, 0, 10, 100},
        {"clock set back", 20, 100, false, -1300, 18, 200},
        {"clock set back far", 20, 100, false, -60000, 0, 100},
        {"thirty days away", 5, 100, false, 30LL * 86400, 30, 100},
        {"a year away, VIP", 0, 600, true, 365LL * 86400, 30, 300},
    };
    for (const Absence& c : cases) {
        // The previous case moved the clock, so it goes back to the common start before anything
        // is saved.
        engine::Clock::useSimulated(kStartMillis);
        CUserInfo* info = CUserInfo::sharedUserInfo();
        // The profile has just loaded what the previous case stored, so each value compared below
        // is set anew.
        info->setEnergys(c.energy);
        info->energySeconds = c.countdown;
        info->vipAchive = c.vip;
        info->setSecondTaskGift(1000);
        info->setSecondFullEnergyLeft(100);
        info->saveUserInfo();
        restart();
        // The catch-up happens while the profile loads, so the clock has to move after the restart
        // and before the next access.
        engine::Clock::useSimulated(kStartMillis + c.awaySeconds * 1000);
        info = CUserInfo::sharedUserInfo();
        EXPECT_EQ(info->getEnergys(), c.wantEnergy) << c.what;
        EXPECT_EQ(info->energySeconds, c.wantCountdown) << c.what;
        // The two countdowns go down by the time away (below 0 counts as not running).
        const long long away = std::max(0LL, c.awaySeconds);
        EXPECT_EQ(info->getSecondTaskGift(), 1000 - away) << c.what;
        EXPECT_EQ(info->getSecondFullEnergyLeft(), 100 - away) << c.what;
        CUserInfo::resetUserInfo();
    }
}

// A time of saving written by the earlier 32-bit clock (the low 32 bits, signed) still
// settles the time away.
TEST_F(ProfileTest, CatchUpFromA32BitTimeOfSaving) {
    settings()->setBoolForKey("FIRST_PLAY_GAME_KEY", false);
    // The save lies 150 s back, so the result has to match the "one countdown" case above: 25
    // becomes 26 and the countdown ends at 0.
    const int32_t saved = static_cast<int32_t>(static_cast<uint32_t>(kStartMillis - 150000));
    storeScrambled("TY_2",
                   R"({"energys":25,"energySeconds":100,"endMills":")" + std::to_string(saved) + "\"}");
    CUserInfo* info = CUserInfo::sharedUserInfo();
    EXPECT_EQ(info->getEnergys(), 26u);
    EXPECT_EQ(info->energySeconds, 0u);
}

// A time of saving outside any clock's range (a damaged or hand-edited profile) is no time
// of saving: the loaded energy and countdown stay as stored, and no arithmetic overflows.
TEST_F(ProfileTest, ExtremeTimeOfSavingIsAbsent) {
    // The limits of 64 bits, one below the 32-bit minimum, the first millisecond of the year
    // 10000, and a number too large for 64 bits. The fifth is just one more than the value
    // accepted at the end of this test, so the two pin down the upper bound.
    const char* const extremes[] = {
        "-9223372036854775808", "9223372036854775807", "-9223372036854775807",
        "-2147483649",          "253402300800000",     "99999999999999999999",
    };
    for (const char* endMills : extremes) {
        settings()->setBoolForKey("FIRST_PLAY_GAME_KEY", false);
        storeScrambled("TY_2", std::string(R"({"energys":25,"energySeconds":100,"SecondTaskGift":50,"endMills":")") +
                                   endMills + "\"}");
        CUserInfo* info = CUserInfo::sharedUserInfo();
        EXPECT_EQ(info->getEnergys(), 25u) << endMills;
        EXPECT_EQ(info->energySeconds, 100u) << endMills;
        EXPECT_EQ(info->getSecondTaskGift(), 50) << endMills;
        CUserInfo::resetUserInfo();
    }
    // The last time a clock can give (year 9999) still counts: a clock set back that far
    // takes whole periods of energy, down to 0.
    storeScrambled("TY_2", R"({"energys":25,"energySeconds":100,"endMills":"253402300799999"})");
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getEnergys(), 0u);
    EXPECT_LE(CUserInfo::sharedUserInfo()->energySeconds, 600u);
}

TEST_F(ProfileTest, CorruptedOrMistypedProfileLoadsTheDefaults) {
    // Text that is no JSON, JSON that is no object, an object cut short, and an object whose
    // members have the wrong kind or range: a negative and a far too large number for unsigned
    // fields, a fraction, an array, an object. In the last one only "wins" is valid.
    const std::string texts[] = {
        "not JSON at all",
        "[1,2,3]",
        R"({"coins":12)",
        R"({"coins":"abc","energys":-5,"maxEnergys":1e20,"username":5,"vipAchive":"yes",)"
        R"("energySeconds":3.5,"endMills":12,"unlocks":[1],"SecondTaskGift":{},"tool_0":-1,"wins":7})",
    };
    for (const std::string& text : texts) {
        settings()->setBoolForKey("FIRST_PLAY_GAME_KEY", false);
        storeScrambled("TY_2", text);
        CUserInfo* info = nullptr;
        // JsonCpp's conversions throw on a value of the wrong kind or range, such as -5 read as
        // unsigned, so the loader has to check each member before converting it.
        ASSERT_NO_THROW(info = CUserInfo::sharedUserInfo()) << text;
        EXPECT_EQ(info->getCoins(), 0u) << text;
        EXPECT_EQ(info->getEnergys(), 30u) << text;
        EXPECT_EQ(info->maxEnergys, 30u) << text;
        EXPECT_EQ(info->energySeconds, 600u) << text;
        EXPECT_EQ(info->unlocks, 1u) << text;
        EXPECT_EQ(info->getUsername(), "") << text;
        EXPECT_FALSE(info->vipAchive) << text;
        EXPECT_EQ(info->getSecondTaskGift(), 0) << text;
        EXPECT_EQ(info->getRecordToolCount(0), 0u) << text;
        CUserInfo::resetUserInfo();
    }
    // A member of the right kind among mistyped ones keeps its value.
    storeScrambled("TY_2", texts[3]);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getWins(), 7u);
    CUserInfo::resetUserInfo();
    // Bytes that were never scrambled JSON.
    settings()->setStringForKey("TY_2", std::string("\x01\x02\xff\x80", 4));
    ASSERT_NO_THROW(CUserInfo::sharedUserInfo());
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getEnergys(), 30u);
}

TEST_F(ProfileTest, StoredMaps) {
    EXPECT_TRUE(CUserInfo::saveData({{"stage", "2"}, {"done", "1"}}, "NoviceTask"));
    restart(); // saveData flushes
    // Only keys already in the map are filled: "stage" takes the stored 2, "other" has nothing
    // stored and keeps its value, and the stored "done" is not added. Callers therefore pass a map
    // of defaults.
    std::map<std::string, std::string> map{{"stage", "0"}, {"other", "keep"}};
    EXPECT_TRUE(CUserInfo::readData(map, "NoviceTask"));
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"stage", "2"}, {"other", "keep"}}));

    std::map<std::string, std::string> untouched{{"a", "x"}};
    EXPECT_FALSE(CUserInfo::readData(untouched, "Missing"));
    EXPECT_EQ(untouched.at("a"), "x");

    // Numbers read as their text; members that are no text keep the map's values.
    storeScrambled("TY_2Offers", R"({"a":5,"b":[1],"c":{"d":1}})");
    std::map<std::string, std::string> typed{{"a", "0"}, {"b", "0"}, {"c", "0"}};
    EXPECT_TRUE(CUserInfo::readData(typed, "Offers"));
    EXPECT_EQ(typed, (std::map<std::string, std::string>{{"a", "5"}, {"b", "0"}, {"c", "0"}}));
    storeScrambled("TY_2Offers", "garbage");
    // The result tells whether something is stored, not whether it could be parsed: garbage still
    // gives true, and the map keeps the 5 from the previous read.
    EXPECT_TRUE(CUserInfo::readData(typed, "Offers"));
    EXPECT_EQ(typed.at("a"), "5");
}

TEST_F(ProfileTest, LoginReadsTheSignInPopupsDate) {
    settings()->setStringForKey("LastLoginRewardDate", "20251231");
    EXPECT_FALSE(CUserInfo::sharedUserInfo()->getLogined());
    // The profile is not reset between the two checks, so the date has to be compared when
    // getLogined is called and not once at loading.
    settings()->setStringForKey("LastLoginRewardDate", "20260101");
    EXPECT_TRUE(CUserInfo::sharedUserInfo()->getLogined());
}

TEST_F(ProfileTest, VideoCountsRenewUnlessTheWheelWasSpunToday) {
    settings()->setBoolForKey("FIRST_PLAY_GAME_KEY", false);
    storeScrambled("TY_2", R"({"videoPlayCount":1,"videoPlayFreeCount":2})");
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getVideoPlayCount(), 3);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getVideoPlayFreeCount(), 20);
    CUserInfo::resetUserInfo();
    // Renewal happens at loading, hence the reset before this second access. The first load
    // renewed the counts without saving them, so the stored text still holds 1 and 2.
    settings()->setStringForKey("RotaryLastPlayTimeTY_2", "20260101");
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getVideoPlayCount(), 1);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getVideoPlayFreeCount(), 2);
}

// The side-mode reset: the worker asks the time server, the main thread settles.
struct CopyReset {
    const char* stored; // "LastCopyDlicResetSecTimeTY_2"; null: unset
    bool passed;
    bool netTime;
    const char* wantStored;
    // A reset means 3 plays, 1 share, level 1 and not passed; otherwise the values set up by the
    // test stay.
    bool wantReset;
};

TEST_F(ProfileTest, SideModeDailyReset) {
    // 2026-01-01 12:00 UTC: mark "202601010400", now "202601012000".
    const CopyReset cases[] = {
        {nullptr, false, true, "202601010400", true},
        {nullptr, true, true, "202601010400", false}, // a first reset of a passed side mode
        {"202512310400", true, true, "202601010400", true},
        {"202601010400", true, true, "202601010400", false},  // already reset today
        {"202601020400", true, true, "202601020400", false},  // stored is later than now
        {"202512310400", true, false, "202512310400", false}, // no network time
    };
    std::atomic<int> posted{0};
    // The count rises after a posted task has run, so a higher count means that the main thread
    // has already settled the reset.
    installMainThreadPoster([&posted] { ++posted; });
    for (const CopyReset& c : cases) {
        std::atomic<bool> asked{false};
        // This runs on the worker thread while the test polls `asked` on the main thread, hence
        // the atomics. `c` is copied, but `asked` is taken by reference, so the test waits for the
        // call before leaving the iteration.
        SdkBridge::setNetTimeSource([&, c](long long& millis) {
            millis = kStartMillis;
            asked = true;
            return c.netTime;
        });
        settings()->setBoolForKey("FIRST_PLAY_GAME_KEY", false);
        if (c.stored)
            settings()->setStringForKey("LastCopyDlicResetSecTimeTY_2", c.stored);
        else
            settings()->deleteValueForKey("LastCopyDlicResetSecTimeTY_2");
        // Both counts start at 0, so a reset to 3 and 1 can be told from values left alone.
        storeScrambled("TY_2",
                       std::string(R"({"CopyDlicPlayCount":0,"CopyDlicShareCount":0,"CopyDlicPassed":)") +
                           (c.passed ? "true}" : "false}"));
        const int before = posted;
        CUserInfo* info = CUserInfo::sharedUserInfo();
        // The level is not stored and loads as 1, the same value that a reset gives; 5 makes the
        // difference visible. The setter comes in time, because the settling waits in the main
        // thread's queue until the loop below runs it.
        info->setCopyDlicCurLever(5);
        // Yielding gives the worker real time to run while the test's time is simulated. Without
        // network time the wait ends once the source has been asked, as no settling is expected
        // then.
        ASSERT_TRUE(until(
            [&] {
                std::this_thread::yield();
                return asked && (!c.netTime || posted > before);
            },
            100000))
            << c.wantStored << " asked " << asked << " posted " << posted;
        EXPECT_EQ(settings()->getStringForKey("LastCopyDlicResetSecTimeTY_2", "0"), c.wantStored);
        EXPECT_EQ(info->getCopyDlicPlayCount(), c.wantReset ? 3 : 0) << c.wantStored;
        EXPECT_EQ(info->getCopyDlicShareCount(), c.wantReset ? 1 : 0) << c.wantStored;
        EXPECT_EQ(info->getCopyDlicCurLever(), c.wantReset ? 1 : 5) << c.wantStored;
        EXPECT_EQ(info->getCopyDlicPassed(), c.wantReset ? false : c.passed) << c.wantStored;
        CUserInfo::resetUserInfo();
    }
    // The source and the poster both refer to locals of this test, so they are replaced before it
    // returns.
    SdkBridge::setNetTimeSource(nullptr);
    installMainThreadPoster();
}

} // namespace
