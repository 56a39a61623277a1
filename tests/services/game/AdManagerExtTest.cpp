// The game's ad wrapper over the real ad service (sample configuration, no Java side): the
// daily video counts per position against readiness, the reset at launch, the no-ads flag,
// and the foundation's ad hooks that the library fills.
#include "foundation/CUserInfo.h"
#include "foundation/DailyReset.h"
#include "foundation/Services.h"
#include "platform/engine/files/UserDefault.h"
#include "services/ad/ADManager.h"
#include "services/game/AdManagerExt.h"
#include "tests/services/ad/AdFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace kelvo::ad;

// Counts are kept in the user defaults as text under the position's name plus "_VIDEO_NUM". The
// tests write and read that key directly, so they check the stored form as well as what the
// wrapper answers.
class AdExt : public adtest::AdFixture {
protected:
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // The default "<unset>" keeps a missing key apart from a stored empty string, a difference the
    // reset and reduce tests depend on.
    static std::string count(const std::string& pos) { return store()->getStringForKey(pos + "_VIDEO_NUM", "<unset>"); }
    // Whether an item of the type is being opened now.
    static bool opening(const std::string& type) {
        for (const auto& item : itemsOf(type))
            if (item->getStatus() == 6) return true;
        return false;
    }
};

// A counted position is ready when a video is loaded and its count is above zero, or when it has
// no count at all, unset or empty. Text that is not a number counts as 0, so "abc" blocks the
// position. Passing false leaves the count out and asks for a loaded video alone. Reducing stops
// at zero, so "-2" becomes "0", and it leaves an unset or empty count as it is.
TEST_F(AdExt, DailyCountAgainstReadiness) {
    adoptSample();
    struct Case {
        const char* stored; // nullptr: unset
        bool loaded;
        bool counted;   // isVideoReady(pos)
        bool uncounted; // isVideoReady(pos, false)
        const char* afterReduce;
    };
    const Case cases[] = {
        {nullptr, true, true, true, "<unset>"}, {"", true, true, true, ""},     {"1", true, true, true, "0"},
        {"3", true, true, true, "2"},           {"0", true, false, true, "0"},  {"abc", true, false, true, "0"},
        {"-2", true, false, true, "0"},         {"3", false, false, false, "2"}, {nullptr, false, false, false, "<unset>"},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.stored ? c.stored : "unset") + (c.loaded ? " loaded" : " loading");
        // Status 3 is a loaded item and 1 one that is still loading. All video items are set
        // alike, since a single loaded one could make the position ready.
        for (const auto& item : itemsOf("video")) item->status = c.loaded ? 3 : 1;
        // The key is removed for the unset cases, otherwise the count left by the case before
        // would still be there.
        if (c.stored)
            store()->setStringForKey("home_mfzs_VIDEO_NUM", c.stored);
        else
            store()->deleteValueForKey("home_mfzs_VIDEO_NUM");
        EXPECT_EQ(AdManagerExt::isVideoReady("home_mfzs"), c.counted) << label;
        EXPECT_EQ(AdManagerExt::isVideoReady("home_mfzs", false), c.uncounted) << label;
        // Comes after both readiness checks because it rewrites the count they read. It does not
        // look at readiness: "3" drops to "2" even while the videos are loading.
        AdManagerExt::reduceVideoNum("home_mfzs");
        EXPECT_EQ(count("home_mfzs"), c.afterReduce) << label;
    }
}

// Opening a video does not touch the count by itself here; the caller's callback lowers it once
// the result is 0. The count goes from "1" to "0", which closes the position for counted checks.
TEST_F(AdExt, WatchedVideoLowersTheCountToZero) {
    adoptSample();
    reportLoaded("video");
    store()->setStringForKey("rotary_mfzs_VIDEO_NUM", "1");
    ASSERT_TRUE(AdManagerExt::isVideoReady("rotary_mfzs"));
    std::vector<int> results;
    AdManagerExt::openVideoAd("rotary_mfzs", [&](ADSourceItem*, int result) {
        results.push_back(result);
        if (result == 0) AdManagerExt::reduceVideoNum("rotary_mfzs");
    });
    std::shared_ptr<ADSourceItem> shown;
    for (const auto& item : itemsOf("video"))
        if (item->getStatus() == 6) shown = item;
    ASSERT_TRUE(shown);
    shown->openResult(0);
    EXPECT_EQ(results, (std::vector<int>{0}));
    EXPECT_EQ(count("rotary_mfzs"), "0");
    // Without a loaded video both checks below would be false for that reason alone. With one, the
    // first is false because of the count, and the second shows that the video itself is there.
    reportLoaded("video"); // the pool's refill
    EXPECT_FALSE(AdManagerExt::isVideoReady("rotary_mfzs"));
    EXPECT_TRUE(AdManagerExt::isVideoReady("rotary_mfzs", false));
}

TEST_F(AdExt, OpenVideoDoesNothingWhileNoAdIsLoaded) {
    adoptSample();
    bool called = false;
    AdManagerExt::openVideoAd("home_mfzs", [&](ADSourceItem*, int) { called = true; });
    frames(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(opening("video"));
}

// An empty name resets the counted positions to their limits from the configuration, 5 for
// home_mfzs and 3 for the two others checked. A name resets that position alone, and one without a
// limit gets an empty string, which the readiness check treats as no count.
TEST_F(AdExt, ResetWritesTheConfiguredLimitOfTheCountedPositions) {
    adoptSample();
    store()->setStringForKey("home_mfzs_VIDEO_NUM", "0");
    AdManagerExt::resetVideoNum("");
    EXPECT_EQ(count("home_mfzs"), "5");
    EXPECT_EQ(count("rotary_mfzs"), "3");
    EXPECT_EQ(count("level_win_double"), "3");
    EXPECT_EQ(count("level_fail_mfzs"), "<unset>"); // never reset
    AdManagerExt::resetVideoNum("level_fail_mfzs");  // no parameter: no limit
    EXPECT_EQ(count("level_fail_mfzs"), "");
    AdManagerExt::resetVideoNum("no_such_position");
    EXPECT_EQ(count("no_such_position"), "");
}

TEST_F(AdExt, LaunchOnANewDayResetsTheCountsThroughTheFoundationsHook) {
    adoptSample();
    ASSERT_TRUE(DailyReset::runAtLaunch());
    EXPECT_EQ(count("home_mfzs"), "5");
    EXPECT_EQ(count("level_win_double"), "3");
    // Lowers 5 to 4 so that a second reset on the same day would show as 5 again.
    AdManagerExt::reduceVideoNum("home_mfzs");
    EXPECT_FALSE(DailyReset::runAtLaunch()); // the same day: the counts stay
    EXPECT_EQ(count("home_mfzs"), "4");
}

TEST_F(AdExt, FoundationHooksAskTheAdService) {
    // With no configuration adopted the limit reads -1, which keeps "not known yet" apart from a
    // real limit such as the sample's 20.
    EXPECT_EQ(Services::get().callGetVideoLimitOpenNum(), -1); // nothing adopted yet
    adoptSample();
    EXPECT_FALSE(Services::get().callIsAdReady("gift_mfzs"));
    reportLoaded("video");
    EXPECT_TRUE(Services::get().callIsAdReady("gift_mfzs"));
    EXPECT_EQ(Services::get().callGetVideoLimitOpenNum(), 20);
}

// The flag holds back banners and the interstitial form that takes a layer. The form that takes a
// callback still opens, and so do videos.
TEST_F(AdExt, NoAdsKeepsBannersAndInterstitialsAwayButNotVideos) {
    adoptSample();
    reportLoaded();
    ADManagerImpl::setRandomSource([] { return 0L; }); // every rate roll passes
    CUserInfo::sharedUserInfo()->setIsNoAd(true);
    AdManagerExt::openBannerAd("banner");
    // The cast picks the overload that takes a layer, since a bare nullptr would also fit a
    // std::function.
    AdManagerExt::openInterstitialAd("level_win", static_cast<engine::Layer*>(nullptr));
    EXPECT_FALSE(opening("banner"));
    EXPECT_FALSE(opening("plaque"));
    // A banner held back by the flag must not be queued either, or it could turn up later without
    // a new call.
    EXPECT_TRUE(manager()->getWaitingBannerNames().empty());
    std::vector<int> results;
    AdManagerExt::openInterstitialAd("level_win", [&](ADSourceItem*, int r) { results.push_back(r); });
    EXPECT_TRUE(opening("plaque"));
    AdManagerExt::openVideoAd("gift_mfzs", [&](ADSourceItem*, int r) { results.push_back(r); });
    EXPECT_TRUE(opening("video"));

    // The same banner call now opens, which shows that the flag, and not a missing ad, held it
    // back before.
    CUserInfo::sharedUserInfo()->setIsNoAd(false);
    AdManagerExt::openBannerAd("banner");
    EXPECT_TRUE(opening("banner"));
    AdManagerExt::openInterstitialAd("level_fail", static_cast<engine::Layer*>(nullptr));
    // The level_win item has had no result reported, so it still has status 6 and is counted
    // together with the new one.
    int plaques = 0;
    for (const auto& item : itemsOf("plaque")) plaques += item->getStatus() == 6;
    EXPECT_EQ(plaques, 2); // level_win's and level_fail's
}

} // namespace
