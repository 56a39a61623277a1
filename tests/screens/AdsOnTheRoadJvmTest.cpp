// The rewarded videos of the main road, with the Java side answering the ad service as the
// host's does (loads report loaded, opens report shown and their result from a Java
// thread): the pre-level popup's free item, the top bar's free gems, and a result that
// arrives after its popup has gone.
#include "core/Thread.h"
#include "host/HostAds.h"
#include "screens/LeverPlayLayer.h"
#include "screens/LoadingLayer.h"
#include "screens/UIRewardLayer.h"
#include "services/ad/ADManager.h"
#include "services/game/AdManagerExt.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/JavaVm.h"

#include <thread>

namespace {

using screens_test::ScreenTest;

class AdsOnTheRoadTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(host::HostAds::install(testing_support::JavaVm::vm()));
    }
    // Frames, with the Java side's threads given their turn, until `done` holds.
    static bool untilAcrossThreads(const std::function<bool()>& done) {
        return until(
            [&done] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return done();
            },
            20000);
    }
    // Every answer the Java side still had to give (its threads answer within milliseconds).
    static void settle() {
        for (int i = 0; i < 1500; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            frames(1);
        }
    }
    LeversMain* mapWithVideos(const char* position) {
        LeversMain* map = openMap();
        if (!map) return nullptr;
        EXPECT_TRUE(untilAcrossThreads([position] { return kelvo::ad::ADManager::isAdReady(position); }));
        return map;
    }
    static UIRewardLayer* rewardOn(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren())
            if (auto* reward = dynamic_cast<UIRewardLayer*>(child)) return reward;
        return nullptr;
    }
};

// Level 11 with a "before_item" video ready: the free item shows; its tap draws one booster
// and shows it (not granted); closing that opens the video; a watched video plays the
// level with that booster and its 3 energy spent.
TEST_F(AdsOnTheRoadTest, TheFreeItemGivesOneBoosterForAWatchedVideo) {
    LeversMain* map = mapWithVideos("before_item");
    ASSERT_NE(map, nullptr);
    map->openLeverPlayLayer(11);
    frames(1);
    auto* popup = dynamic_cast<LeverPlayLayer*>(map->getChildByTag(LeversMain::kLevelPopupTag));
    ASSERT_NE(popup, nullptr);
    engine::Node* freeItem = find(popup, "Button_FreeItem");
    ASSERT_TRUE(freeItem->isVisible());
    seconds(0.6);
    const unsigned energy = user()->getEnergys();
    tapWidget(popup, "Button_FreeItem");
    ASSERT_EQ(popup->getBoosters().size(), 1u);
    const int booster = popup->getBoosters().begin()->first;
    EXPECT_TRUE(booster == 7 || booster == 4 || booster == 2 || booster == 0 || booster == 6) << booster;
    EXPECT_EQ(popup->getBoosters().begin()->second, 1);
    UIRewardLayer* shown = rewardOn(popup);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isGrant());
    EXPECT_EQ(shown->getLocalZOrder(), 222);

    tap(engine::Vec2(320, 568)); // closes the reward: the video opens
    EXPECT_TRUE(untilAcrossThreads([&] { return map->getChildByTag(111) != nullptr; }));
    EXPECT_EQ(user()->getEnergys(), energy - 3);
    EXPECT_EQ(popup->getBoosters().size(), 1u);
}

// The video's result arrives after the popup has gone: it does nothing.
TEST_F(AdsOnTheRoadTest, AVideoResultAfterItsPopupWentDoesNothing) {
    LeversMain* map = mapWithVideos("before_item");
    ASSERT_NE(map, nullptr);
    map->openLeverPlayLayer(11);
    frames(1);
    auto* popup = dynamic_cast<LeverPlayLayer*>(map->getChildByTag(LeversMain::kLevelPopupTag));
    ASSERT_NE(popup, nullptr);
    seconds(0.6);
    const unsigned energy = user()->getEnergys();
    tapWidget(popup, "Button_FreeItem");
    tap(engine::Vec2(320, 568)); // the video opens; its result comes from a Java thread
    map->removeChildByTag(LeversMain::kLevelPopupTag);
    seconds(0.2);
    settle();
    EXPECT_EQ(user()->getEnergys(), energy);
    EXPECT_EQ(map->getChildByTag(111), nullptr);
}

// A ready "home_mfzs" video shows the free-gems button within 2 s and re-sorts the right
// column; a watched video adds exactly 10 coins through the reward popup and lowers the
// day's count.
TEST_F(AdsOnTheRoadTest, FreeGemsForAWatchedVideo) {
    LeversMain* map = mapWithVideos("home_mfzs");
    ASSERT_NE(map, nullptr);
    engine::Node* gems = find(map->getTopBarRoot(), "Button_FreeGem");
    seconds(2.05);
    ASSERT_TRUE(gems->isVisible());
    EXPECT_FLOAT_EQ(gems->getPositionY(), 1000 - 120); // the lottery, then the free gems
    const unsigned coins = user()->getCoins();
    const std::string count = storedText("home_mfzs_VIDEO_NUM");
    map->onClickFreeGem(nullptr);
    EXPECT_TRUE(untilAcrossThreads([&] { return rewardOn(map) != nullptr; }));
    EXPECT_EQ(user()->getCoins(), coins + 10);
    EXPECT_EQ(storedText("home_mfzs_VIDEO_NUM"), std::to_string(std::atoi(count.c_str()) - 1));
    settle();
    EXPECT_EQ(user()->getCoins(), coins + 10);
}

TEST_F(AdsOnTheRoadTest, AVideoThatIsLeftBeforeItsEndGrantsNothing) {
    LeversMain* map = mapWithVideos("home_mfzs");
    ASSERT_NE(map, nullptr);
    std::string error;
    ASSERT_TRUE(host::HostAds::setResult("home_mfzs", 1, error)) << error;
    const unsigned coins = user()->getCoins();
    const std::string count = storedText("home_mfzs_VIDEO_NUM");
    map->onClickFreeGem(nullptr);
    settle();
    EXPECT_EQ(user()->getCoins(), coins);
    EXPECT_EQ(rewardOn(map), nullptr);
    EXPECT_EQ(storedText("home_mfzs_VIDEO_NUM"), count);
}

} // namespace
