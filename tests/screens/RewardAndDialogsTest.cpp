// The reward popup (granted once, laid out by the number of items, closing by tap or timer,
// swallowing touches) and the small dialogs.
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "screens/LockedLayer.h"
#include "screens/LoginExitLayer.h"
#include "screens/ThankGivingPackLayer.h"
#include "screens/UIRewardLayer.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using engine::Vec2;
using screens_test::ScreenTest;

// Drives the reward popup and three small dialogs through simulated time and touches, then checks
// the scene tree, the profile and the recorded sounds. A popup is created, configured, and then
// added to the map or the running scene; adding it triggers the grant, so settings must be in
// place first. The helpers read icons and count labels from the node tree, because the popup is
// checked by what it shows. Dialogs are looked up again by tag after closing, since a closed
// layer's pointer may no longer be valid.
class RewardTest : public ScreenTest {
protected:
    // Looks exactly two levels down: an icon counts when it is a child of one of the popup's own
    // children. The result follows child order, which the layout test compares with positions
    // listed from left to right.
    static std::vector<engine::ui::ImageView*> icons(UIRewardLayer* popup) {
        std::vector<engine::ui::ImageView*> out;
        for (engine::Node* child : popup->getChildren())
            for (engine::Node* item : child->getChildren())
                if (auto* icon = dynamic_cast<engine::ui::ImageView*>(item)) out.push_back(icon);
        return out;
    }
    // Count labels are searched one level higher than the icons, among the popup's direct
    // children, so a label nested deeper would be missed.
    static std::vector<std::string> counts(UIRewardLayer* popup) {
        std::vector<std::string> out;
        for (engine::Node* child : popup->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
        return out;
    }
};

TEST_F(RewardTest, OneItemIsCentredWithItsCountAndGrantedOnceWhateverItsEntries) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    const unsigned coins = user()->getCoins();
    UIRewardLayer* popup = UIRewardLayer::create(E_ITEM_ID(1), 10);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(user()->getCoins(), coins); // not before it opens
    // Keeps the popup alive through removeFromParent below, which drops the parent's reference.
    // The release at the end balances it.
    popup->retain();
    map->addChild(popup, 22);
    EXPECT_EQ(user()->getCoins(), coins + 10);
    std::vector<engine::ui::ImageView*> shown = icons(popup);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getPosition(), Vec2(320, 584));
    EXPECT_EQ(counts(popup), std::vector<std::string>{"x10"});

    // Taken off and put back (a new parent): nothing more is granted, nothing doubled.
    popup->removeFromParent();
    map->addChild(popup, 22);
    EXPECT_EQ(user()->getCoins(), coins + 10);
    EXPECT_EQ(icons(popup).size(), 1u);
    popup->release();
}

// One pack item and the x positions expected for its icons, in child order.
struct LayoutCase {
    int item;
    std::vector<float> xs;
};

TEST_F(RewardTest, PacksShowTheirContentsSpreadAcrossTheScreen) {
    ASSERT_NE(openMap(), nullptr);
    // Positions are symmetric about x = 320. Three items stand 150 apart (170, 320, 470), two
    // stand 200 apart (220, 420), and five use 150 again, which puts the outer icons at 20 and
    // 620.
    const LayoutCase cases[] = {{31, {170, 320, 470}}, {51, {220, 420}}, {52, {20, 170, 320, 470, 620}}};
    for (const LayoutCase& c : cases) {
        UIRewardLayer* popup = UIRewardLayer::create(E_ITEM_ID(c.item), 1, false);
        engine::Director::getInstance()->getRunningScene()->addChild(popup);
        std::vector<float> xs;
        for (engine::ui::ImageView* icon : icons(popup)) {
            xs.push_back(icon->getPositionX());
            EXPECT_FLOAT_EQ(icon->getPositionY(), 584);
        }
        EXPECT_EQ(xs, c.xs) << "pack " << c.item;
        popup->removeFromParent();
    }
}

TEST_F(RewardTest, WithoutTheGrantFlagNothingReachesTheProfileAndCountZeroShowsNoCount) {
    ASSERT_NE(openMap(), nullptr);
    const int hammers = CUserInfo::getToolNum(4);
    UIRewardLayer* popup = UIRewardLayer::create(E_ITEM_ID(4), 0, false);
    // Set before the popup joins the scene, like the other options; the width check below proves
    // that this picture replaced the item's usual one.
    popup->setStrSpIcon("ui/gk/GK_icon_101.png");
    engine::Director::getInstance()->getRunningScene()->addChild(popup);
    EXPECT_EQ(CUserInfo::getToolNum(4), hammers);
    EXPECT_TRUE(counts(popup).empty());
    ASSERT_EQ(icons(popup).size(), 1u);
    EXPECT_EQ(icons(popup)[0]->getContentSize().width, 120); // the special icon's picture
}

TEST_F(RewardTest, ItClosesByTimerOrTapAndCallsItsOpenerOnce) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    int closed = 0;
    UIRewardLayer* timed = UIRewardLayer::create(E_ITEM_ID(1), 5);
    // Delay and callback are set before addChild, so they are in place when the popup opens.
    timed->_autoCloseDelay = 5;
    timed->_closeCallback = [&] { ++closed; };
    map->addChild(timed, 22, 900);
    // The two waits bracket the 5 s delay: still open at 4.9 s, gone at 5.1 s.
    seconds(4.9);
    EXPECT_NE(map->getChildByTag(900), nullptr);
    seconds(0.2);
    EXPECT_EQ(map->getChildByTag(900), nullptr);
    EXPECT_EQ(closed, 1);

    // A tap anywhere closes it; the map beneath never sees the touch.
    UIRewardLayer* tapped = UIRewardLayer::create(E_ITEM_ID(1), 5);
    tapped->_autoCloseDelay = 5;
    tapped->_closeCallback = [&] { ++closed; };
    map->addChild(tapped, 22, 901);
    frames(1);
    // The tap is aimed at level button 1 on the map below, so a touch leaking through would show
    // as a pressed level or a level popup.
    engine::Node* one = map->getMapContainer()->getChildByTag(LeversMain::kButtonSheetTag)->getChildByTag(1);
    tap(centreOf(one));
    EXPECT_EQ(map->getChildByTag(901), nullptr);
    EXPECT_EQ(map->getPressedLevel(), 0);
    // Runs past the 5 s delay of the popup already closed by the tap. The count must stay at 2,
    // one for each popup, so the timer may not call back a second time.
    seconds(6);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(map->getChildByTag(LeversMain::kLevelPopupTag), nullptr);
}

// The locked notice: its close button closes on the first touch, without sound; OK on
// release, with the tap sound.
TEST_F(ScreenTest, TheLockedNoticeClosesAtTheTouchOfCloseAndOnTheReleaseOfOk) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    LockedLayer* notice = LockedLayer::create();
    map->addChild(notice, 2, 106);
    seconds(0.6);
    audio->clearCalls();
    touchBegan(centreOf(find(notice, "Button_close")));
    // The finger is still down here, so the closing can only come from the touch's beginning.
    seconds(0.4);
    EXPECT_EQ(map->getChildByTag(106), nullptr);
    EXPECT_TRUE(audio->getCalls("playEffect").empty());
    // Ends the touch left open above, so that the OK part starts with a fresh one.
    touchCancelled(Vec2(0, 0));

    notice = LockedLayer::create();
    map->addChild(notice, 2, 106);
    seconds(0.6);
    audio->clearCalls(); // the notice's own opening sound
    const Vec2 ok = centreOf(find(notice, "Button_ok"));
    touchBegan(ok);
    // Holding OK for longer than the 0.4 s allowed for closing shows that the press alone does
    // nothing.
    seconds(0.5);
    EXPECT_EQ(map->getChildByTag(106), notice);
    touchEnded(ok);
    ASSERT_EQ(audio->getCalls("playEffect").size(), 1u);
    EXPECT_EQ(audio->getCalls("playEffect")[0].path, "sounds/tap.mp3");
    seconds(0.4);
    EXPECT_EQ(map->getChildByTag(106), nullptr);
}

TEST_F(ScreenTest, LoginExitLayerTakesEveryTouchAndClosesItsHolder) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    auto* holder = engine::Layer::create();
    int clicks = 0;
    auto* button = engine::ui::Button::create("ui/an/AN_btn.png");
    button->setPosition(Vec2(320, 568));
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    holder->addChild(button);
    // Order 5 puts the layer above the button, which has the default order 0. The tap on the
    // button's centre must therefore reach the layer first, and the layer removes its parent, not
    // just itself.
    holder->addChild(LoginExitLayer::create(), 5);
    map->addChild(holder, 50, 777);
    frames(1);
    tap(Vec2(320, 568));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(map->getChildByTag(777), nullptr);
}

// Each tap of the seasonal pack's get button delivers offer 11 (400 coins) again.
TEST_F(ScreenTest, TheSeasonalPackDeliversOnEveryTap) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    ThankGivingPackLayer* pack = ThankGivingPackLayer::create();
    ASSERT_NE(pack, nullptr);
    map->addChild(pack, 333, 108);
    seconds(0.6);
    // Read after the opening wait, so the difference comes from the two taps alone: 2 x 400 = 800.
    const unsigned coins = user()->getCoins();
    tapWidget(pack, "Button_get");
    tapWidget(pack, "Button_get");
    EXPECT_EQ(user()->getCoins(), coins + 800);
    EXPECT_EQ(map->getChildByTag(108), pack);
    tapWidget(pack, "Button_close");
    seconds(0.4);
    EXPECT_EQ(map->getChildByTag(108), nullptr);
}

} // namespace
