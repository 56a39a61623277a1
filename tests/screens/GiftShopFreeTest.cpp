// The free-coin video box against the real ad service, the gem shower of the shop and the
// novice-task notice.
#include "foundation/CUserInfo.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/TextBMFont.h"
#include "screens/GiftShopFreeLayer.h"
#include "screens/ShopGemLayer.h"
#include "screens/TaskNoviceGift.h"
#include "screens/UIRewardLayer.h"
#include "services/game/AdManagerExt.h"
#include "tests/screens/PeripheryFixture.h"

using namespace engine;

namespace {

// Checks a box that gives ten coins for a watched video, with its counts and the lock on its close
// button. The watching helper adopts the ads, loads a video, resets the stored count and taps get.
// After that a test either reports an outcome through finishVideo or lets time pass without one.
// Both outcomes unlock closing and bring the music back, but a watched video alone pays and lowers
// the counts. The gem shower and the novice notice at the end use just the fixture and take no
// part in that path.
class FreeCoins : public periphery_test::PeripheryFixture {
protected:
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
    GiftShopFreeLayer* openBox(bool fromTitle = true) {
        auto* box = new GiftShopFreeLayer();
        EXPECT_TRUE(box->init(fromTitle));
        box->autorelease();
        return open(box, 3);
    }
    // Reads what the player sees, while videoCount reads what is stored. Both are checked, because
    // a lowered number in storage does not prove that the label was refreshed.
    static std::string leftCount(GiftShopFreeLayer* box) {
        return dynamic_cast<ui::TextBMFont*>(box->getLeftCountLabel())->getString();
    }
    static std::string videoCount() {
        return UserDefault::getInstance()->getStringForKey("home_mfzs_VIDEO_NUM", "<unset>");
    }
    // A box over a ready video, its get button tapped.
    GiftShopFreeLayer* watching() {
        adoptAds();
        videosLoaded();
        // Starts the stored count at a known value: it reads "5" after a failed video and "4"
        // after a watched one. The number on the label is a different count, which goes from 20 to
        // 19.
        AdManagerExt::resetVideoNum("home_mfzs");
        GiftShopFreeLayer* box = openBox();
        EXPECT_TRUE(tapWidget(box->getGetButton()));
        EXPECT_TRUE(videoShowing());
        return box;
    }
    // The hand is looked up as an Armature beside the get button, at an offset of exactly (104,
    // -27), so moving either of them in the layout breaks the search. A hand that is not found
    // counts as hidden.
    bool handVisible(GiftShopFreeLayer* box) {
        for (Node* child : box->getGetButton()->getParent()->getChildren())
            if (std::string(child->kind()) == "Armature" && child->getPosition() == box->getGetButton()->getPosition() + Vec2(104, -27))
                return child->isVisible();
        return false;
    }
};

TEST_F(FreeCoins, WithoutAVideoTheGetButtonIsOffUntilOneIsReady) {
    adoptAds();
    GiftShopFreeLayer* box = openBox();
    EXPECT_FALSE(box->getGetButton()->isBright());
    EXPECT_FALSE(box->getGetButton()->isTouchEnabled());
    EXPECT_FALSE(handVisible(box));
    // The tap's result is left unchecked because the button is off; what matters is that no video
    // starts.
    tapWidget(box->getGetButton());
    EXPECT_FALSE(videoShowing());
    EXPECT_TRUE(box->canClose());
    videosLoaded();
    // The box stays open while the video loads and has to notice it by itself within these two
    // seconds.
    seconds(2.0);
    EXPECT_TRUE(box->getGetButton()->isBright());
    EXPECT_TRUE(box->getGetButton()->isTouchEnabled());
    EXPECT_TRUE(handVisible(box));
}

TEST_F(FreeCoins, LeftCountShowsTheDailyLimitOrThreeWithoutOne) {
    // Before the ad configuration is adopted there is no daily limit.
    EXPECT_EQ(leftCount(openBox()), "3");
    adoptAds();
    // A second box is opened instead of reading the first again, so the test covers the count at
    // opening and not a later refresh.
    EXPECT_EQ(leftCount(openBox()), "20");
}

TEST_F(FreeCoins, WatchedVideoGivesTenCoins) {
    setCoins(100);
    user()->setVideoPlayFreeCount(5);
    GiftShopFreeLayer* box = watching();
    // Closing is locked from the tap until the video's result.
    EXPECT_FALSE(box->canClose());
    EXPECT_EQ(musicCalls("pauseBackgroundMusic"), 1);
    ASSERT_TRUE(finishVideo(0));
    frames(2);
    EXPECT_EQ(musicCalls("resumeBackgroundMusic"), 1);
    EXPECT_TRUE(box->canClose());
    auto* reward = findKind<UIRewardLayer>(box);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getLocalZOrder(), 22);
    EXPECT_EQ(user()->getCoins(), 110u);
    // Three counts drop by one: the stored one from 5 to 4, the label from 20 to 19 and the
    // profile's from 5 to 4. The profile's 5 was set at the top of this test and is separate from
    // the stored count.
    EXPECT_EQ(videoCount(), "4");
    EXPECT_EQ(leftCount(box), "19");
    EXPECT_EQ(user()->getVideoPlayFreeCount(), 4);
    EXPECT_EQ(storedJson(CUserInfo::getKEYUSERINFO())["videoPlayFreeCount"].asInt(), 4); // saved
}

TEST_F(FreeCoins, FailedVideoGrantsNothingAndKeepsTheCount) {
    setCoins(100);
    user()->setVideoPlayFreeCount(5);
    GiftShopFreeLayer* box = watching();
    ASSERT_TRUE(finishVideo(1));
    frames(2);
    EXPECT_EQ(musicCalls("resumeBackgroundMusic"), 1);
    EXPECT_TRUE(box->canClose());
    EXPECT_EQ(findKind<UIRewardLayer>(box), nullptr);
    EXPECT_EQ(user()->getCoins(), 100u);
    EXPECT_EQ(user()->getVideoPlayFreeCount(), 5);
    EXPECT_EQ(videoCount(), "5");
}

TEST_F(FreeCoins, UnansweredVideoLeavesTheCloseButtonDeadForFiveSeconds) {
    GiftShopFreeLayer* box = watching();
    box->retain();
    // The lock still holds at 4.9 s; the further 0.15 s below brings the time to 5.05 s, just past
    // the limit.
    seconds(4.9);
    // True says that the tap reached the button, not that the box closed. The parent check shows
    // that the tap was ignored.
    ASSERT_TRUE(tapWidget(box, "Button_close"));
    EXPECT_EQ(box->getParent(), screen);
    seconds(0.15);
    EXPECT_TRUE(box->canClose());
    sounds.clear();
    ASSERT_TRUE(tapWidget(box, "Button_close"));
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sounds/tap.mp3"}));
    box->release();
}

TEST_F(FreeCoins, VideoResultAfterTheBoxWentIsDropped) {
    setCoins(100);
    user()->setVideoPlayFreeCount(5);
    GiftShopFreeLayer* box = watching();
    // Waiting out the lock is the one way here to close the box while its video is still
    // unanswered.
    seconds(5.1);
    ASSERT_TRUE(tapWidget(box, "Button_close"));
    frames(1);
    ASSERT_EQ(findKind<GiftShopFreeLayer>(scene()), nullptr);
    ASSERT_TRUE(finishVideo(0));
    frames(2);
    EXPECT_EQ(user()->getCoins(), 100u);
    EXPECT_EQ(user()->getVideoPlayFreeCount(), 5);
    EXPECT_EQ(videoCount(), "5");
    // Resuming the music does not depend on the box, unlike the coins and the counts.
    EXPECT_EQ(musicCalls("resumeBackgroundMusic"), 1);
}

TEST_F(FreeCoins, ShopGemShowerEndsAtTheTopAndStays) {
    // A fixed seed makes the drand48 family give the same numbers in each run.
    srand48(2);
    auto* gems = new ShopGemLayer();
    ASSERT_TRUE(gems->init());
    gems->autorelease();
    screen->addChild(gems, 3);
    std::vector<Sprite*> sprites;
    for (Node* child : gems->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(child)) sprites.push_back(s);
    // The sprites form two waves of twenty, 0 to 19 and 20 to 39, which is why the checks below
    // look at the ends of both ranges.
    ASSERT_EQ(sprites.size(), 40u);
    for (Sprite* s : sprites) EXPECT_EQ(s->getPosition(), Vec2(100, 300));
    seconds(0.5);
    // The first of each wave is on its way; the last of each has not left.
    EXPECT_NE(sprites[0]->getPosition(), Vec2(100, 300));
    EXPECT_NE(sprites[20]->getPosition(), Vec2(100, 300));
    EXPECT_EQ(sprites[19]->getPosition(), Vec2(100, 300));
    EXPECT_EQ(sprites[39]->getPosition(), Vec2(100, 300));
    // Together with the first wait this makes 2.8 s, just after the last gem lands at 1.9 + 0.8 =
    // 2.7 s.
    seconds(2.3); // the last leaves at 1.9 s and takes 0.8 s
    for (Sprite* s : sprites) {
        EXPECT_NEAR(s->getPositionX(), 100, 0.01);
        EXPECT_NEAR(s->getPositionY(), 600, 0.01);
    }
    EXPECT_EQ(gems->getParent(), screen);
}

TEST_F(FreeCoins, NoviceNoticeGoesByEitherButtonWithoutSound) {
    for (const char* button : {"Button_close", "Button_go"}) {
        auto* notice = new TaskNoviceGift();
        ASSERT_TRUE(notice->init());
        notice->autorelease();
        // The tap removes the notice from its parent. This extra reference, given back at the end
        // of the round, keeps the pointer valid for the check.
        notice->retain();
        open(notice, 3);
        sounds.clear();
        ASSERT_TRUE(tapWidget(notice, button));
        EXPECT_EQ(notice->getParent(), nullptr) << button;
        // The close buttons of the video boxes play the tap sound; this notice has to stay silent.
        EXPECT_TRUE(sounds.empty()) << button;
        notice->release();
    }
}

} // namespace
