// The video gift box against the real ad service: the parcel's wait, the video's outcome,
// what each dealt item grants and shows, the tap that closes it, and results that come
// after the box went.
#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"
#include "screens/GiftLayer.h"
#include "tests/screens/PeripheryFixture.h"

using namespace engine;

namespace {

// Takes the video gift box from its opening to a granted item and checks the profile on the way.
// The order counts: the ads are adopted and a video loaded, the box is added, and its parcel must
// be shaking before the open button works. finishVideo then gives the outcome, 0 for a watched
// video and 1 for a failed one. A watched video replaces the parcel with a dealt item that is
// granted to the profile. The deal goes on from one box to the next, which the test of twenty
// deals relies on.
class VideoGift : public periphery_test::PeripheryFixture {
protected:
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
    GiftLayer* openBox() {
        auto* box = new GiftLayer();
        EXPECT_TRUE(box->init());
        box->autorelease();
        // The same z-order that addGiftByCtrlFlag gives the box, as the last test checks.
        screen->addChild(box, 33333);
        frames(1);
        return box;
    }
    // The box with its parcel shaking and a video ready.
    GiftLayer* readyBox() {
        adoptAds();
        videosLoaded();
        GiftLayer* box = openBox();
        seconds(0.6); // "open qian" lasts 30 frames at 60 a second
        EXPECT_TRUE(box->isReady());
        return box;
    }
    // The dealt item's picture and its label, once the box shows them.
    static Sprite* dealtItem(GiftLayer* box) {
        // The item is known by its texture path alone. A sprite can be without a texture, so that
        // is tested before the path is read. Null means that nothing was dealt, which the failure
        // tests use as their proof.
        for (Node* child : box->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(child))
                if (s->getTexture() && s->getTexture()->getPath().find("GUI/rotary/rotary_reward_") != std::string::npos)
                    return s;
        return nullptr;
    }
    static std::string videoCount() {
        // The default text tells a key that was never written from a stored number.
        return UserDefault::getInstance()->getStringForKey("gift_mfzs_VIDEO_NUM", "<unset>");
    }
};

TEST_F(VideoGift, OpenWaitsForTheParcelToShake) {
    adoptAds();
    videosLoaded();
    GiftLayer* box = openBox();
    EXPECT_FALSE(box->isReady());
    // The handler is called directly, past the button, so it is the handler itself that has to
    // ignore a click while the parcel is not yet shaking.
    box->onClickOpenGift(nullptr, ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(videoShowing());
    seconds(0.6);
    ASSERT_TRUE(box->isReady());
    auto* shaking = dynamic_cast<editor::Armature*>(box->getChildByTag(GiftLayer::kParcelTag));
    ASSERT_NE(shaking, nullptr);
    EXPECT_EQ(shaking->getAnimation()->getCurrentMovementID(), "huang dong");
    ASSERT_TRUE(tapWidget(box->getOpenButton()));
    EXPECT_TRUE(videoShowing());
    EXPECT_EQ(musicCalls("pauseBackgroundMusic"), 1);
}

TEST_F(VideoGift, EachDealtItemIsGrantedAsItsLabelSays) {
    // Twenty watched videos go through the whole deck once.
    int coinsSeen = 0, energySeen = 0, toolsSeen = 0;
    for (int deal = 0; deal < 20; ++deal) {
        // Coins and energy start afresh in each round, so the expected totals are fixed: 100 + 10
        // = 110 coins or 10 + 1 = 11 energy. The tool counts add up over the rounds and are
        // therefore read before each deal.
        setCoins(100);
        user()->setEnergys(10);
        const int tools[] = {CUserInfo::getToolNum(0), CUserInfo::getToolNum(2), CUserInfo::getToolNum(4),
                             CUserInfo::getToolNum(7)};
        GiftLayer* box = readyBox();
        ASSERT_TRUE(tapWidget(box->getOpenButton()));
        ASSERT_TRUE(finishVideo(0));
        frames(1);
        Sprite* item = dealtItem(box);
        ASSERT_NE(item, nullptr) << deal;
        const std::string file = item->getTexture()->getPath();
        const std::string prefix = "GUI/rotary/rotary_reward_";
        // The item's id is the number after the prefix. stoi stops at the first character that is
        // not a digit, so a name ending in "rotary_reward_4.png" gives 4.
        const int type = std::stoi(file.substr(file.find(prefix) + prefix.size()));
        auto* label = dynamic_cast<Label*>(item->getChildren().at(0));
        ASSERT_NE(label, nullptr);
        if (type == ITEM_ID_COIN) {
            ++coinsSeen;
            EXPECT_EQ(label->getString(), "*10");
            EXPECT_EQ(user()->getCoins(), 110u);
        } else if (type == ITEM_ID_ENERGY) {
            ++energySeen;
            EXPECT_EQ(label->getString(), "*1");
            EXPECT_EQ(user()->getEnergys(), 11u);
        } else {
            ++toolsSeen;
            EXPECT_EQ(label->getString(), "*1");
            // Maps the item id to its place in the tools array: 0, 2 and 4 go to 0, 1 and 2, and
            // the rest to 3, where the count of id 7 was read. Another tool in the deck would need
            // both the array and this line extended.
            const int index = type == 0 ? 0 : type == 2 ? 1 : type == 4 ? 2 : 3;
            EXPECT_EQ(CUserInfo::getToolNum(type), tools[index] + 1) << type;
            EXPECT_EQ(user()->getCoins(), 100u);
        }
        box->removeFromParent();
        frames(1);
    }
    // Exact counts are possible because the items are dealt from a deck: 1 + 1 + 18 = 20.
    // Independent random draws would vary from run to run.
    EXPECT_EQ(coinsSeen, 1);
    EXPECT_EQ(energySeen, 1);
    EXPECT_EQ(toolsSeen, 18);
}

TEST_F(VideoGift, WatchedVideoOpensTheParcelAndAnyTapThenCloses) {
    GiftLayer* box = readyBox();
    // The last tap removes the box, and this reference keeps it alive for the getParent check.
    box->retain();
    ASSERT_TRUE(tapWidget(box->getOpenButton()));
    ASSERT_TRUE(finishVideo(0));
    frames(1);
    EXPECT_EQ(musicCalls("resumeBackgroundMusic"), 1);
    EXPECT_FALSE(box->getOpenButton()->isVisible());
    EXPECT_EQ(box->getChildByTag(GiftLayer::kParcelTag), nullptr);
    // The gift slot's own count of the position is not lowered.
    EXPECT_EQ(videoCount(), "<unset>");
    seconds(0.4);
    // The tap aims at a bare position and not at a widget, since after the opening the place
    // should not matter.
    tap(Vec2(40, 40));
    frames(1);
    EXPECT_EQ(box->getParent(), nullptr);
    box->release();
}

TEST_F(VideoGift, FailedVideoKeepsTheParcelShaking) {
    setCoins(100);
    GiftLayer* box = readyBox();
    ASSERT_TRUE(tapWidget(box->getOpenButton()));
    ASSERT_TRUE(finishVideo(1));
    frames(1);
    EXPECT_EQ(musicCalls("resumeBackgroundMusic"), 1);
    // A failure leaves the box as it was before the tap: still ready, its parcel in place and
    // nothing dealt.
    EXPECT_TRUE(box->isReady());
    EXPECT_NE(box->getChildByTag(GiftLayer::kParcelTag), nullptr);
    EXPECT_EQ(dealtItem(box), nullptr);
    EXPECT_EQ(user()->getCoins(), 100u);
    // It can be tapped again.
    videosLoaded();
    // The button opens nothing without a ready video, so one is loaded again before this second
    // tap.
    ASSERT_TRUE(tapWidget(box->getOpenButton()));
    EXPECT_TRUE(videoShowing());
}

TEST_F(VideoGift, WithoutAReadyVideoTheOpenButtonOpensNothing) {
    adoptAds();
    GiftLayer* box = openBox();
    seconds(0.6);
    // The tap reaches the button, because the parcel is shaking; it is the missing video that
    // stops it.
    ASSERT_TRUE(tapWidget(box->getOpenButton()));
    frames(2);
    EXPECT_FALSE(videoShowing());
    EXPECT_EQ(dealtItem(box), nullptr);
    EXPECT_TRUE(box->isReady());
}

TEST_F(VideoGift, ResultAfterTheBoxWentIsDropped) {
    setCoins(100);
    user()->setEnergys(10);
    GiftLayer* box = readyBox();
    ASSERT_TRUE(tapWidget(box->getOpenButton()));
    sounds.clear();
    ASSERT_TRUE(tapWidget(box, "Button_close")); // closing works while the video shows
    frames(1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sounds/tap.mp3"}));
    // The box was not retained and may be freed by now, so the scene is searched instead of asking
    // the old pointer.
    ASSERT_EQ(findKind<GiftLayer>(scene()), nullptr);
    ASSERT_TRUE(finishVideo(0));
    frames(2);
    EXPECT_EQ(user()->getCoins(), 100u);
    EXPECT_EQ(user()->getEnergys(), 10u);
    // The music was paused for the video and has to come back even though the reward is dropped
    // with the box.
    EXPECT_EQ(musicCalls("resumeBackgroundMusic"), 1);
}

TEST_F(VideoGift, GiftSlotFourOpensTheBoxWhenItsVideoIsReady) {
    adoptAds();
    videosLoaded();
    MainLayer::addGiftByCtrlFlag(4, screen, 9, 0);
    Node* box = screen->getChildByTag(9);
    ASSERT_NE(box, nullptr);
    // kind returns a C string, so the text is compared and not the pointer.
    EXPECT_STREQ(box->kind(), "GiftLayer");
    EXPECT_EQ(box->getLocalZOrder(), 33333);
}

} // namespace
