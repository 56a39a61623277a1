// The level map's top bar: the energy button at and below the cap, the counters on the
// profile's notices and the main-loop messages, the countdown texts, the two columns, the
// fold-out, the toggled shops sharing their tags, the energy-full toast, and the back button.
#include "foundation/Toast.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/ui/Button.h"
#include "screens/ScreenPopups.h"
#include "screens/ScreenText.h"
#include "services/xyx/MenuItemAD.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenTest;

class TopBarTest : public ScreenTest {
protected:
    engine::Node* bar(LeversMain* map) { return map->getTopBarRoot(); }
    static engine::ui::Widget* widget(LeversMain* map, const std::string& name) {
        return dynamic_cast<engine::ui::Widget*>(find(map->getTopBarRoot(), name));
    }
    // Registers a popup of the shops' folder by its class name, as a plain named layer.
    static void standIn(const std::string& className) {
        ScreenPopups::add(className, [className](const PopupRequest&) -> engine::Node* {
            auto* layer = engine::Layer::create();
            layer->setName(className);
            return layer;
        });
    }
    static bool hasPromotion(LeversMain* map) {
        for (engine::Node* child : map->getChildren())
            for (engine::Node* item : child->getChildren())
                if (dynamic_cast<MenuItemAD*>(item)) return true;
        return false;
    }
};

TEST_F(TopBarTest, TheEnergyButtonIsDimmedAtTheCapAndWakesWhenEnergyIsSpent) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(user()->getEnergys(), 30u);
    engine::ui::Widget* energy = widget(map, "Button_energy");
    EXPECT_FALSE(energy->isBright());
    EXPECT_FALSE(energy->isTouchEnabled());
    EXPECT_FALSE(find(bar(map), "EnergyCount")->isVisible());
    EXPECT_FALSE(find(bar(map), "BitmapLabel_timer")->isVisible());

    user()->addEnergy(-1); // the notice
    EXPECT_TRUE(energy->isBright());
    EXPECT_TRUE(energy->isTouchEnabled());
    EXPECT_TRUE(find(bar(map), "EnergyCount")->isVisible());
    EXPECT_EQ(ScreenText::getText(find(bar(map), "EnergyCount")), "29");
    EXPECT_TRUE(find(bar(map), "BitmapLabel_timer")->isVisible());

    // Message 3 at the cap again dims it.
    user()->setEnergys(30);
    map->handleMessage(3, 0, 0, nullptr);
    EXPECT_FALSE(energy->isBright());
    EXPECT_FALSE(find(bar(map), "EnergyCount")->isVisible());
}

TEST_F(TopBarTest, CountersFollowTheProfilesNotices) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    user()->addCoins(125);
    EXPECT_EQ(ScreenText::getText(find(bar(map), "BitmapLabel_Coin")), std::to_string(user()->getCoins()));
    user()->addCatCoins(7);
    EXPECT_EQ(ScreenText::getText(find(bar(map), "BitmapLabel_CatCoin")), std::to_string(user()->getCatCoins()));
}

// Timer texts pad their numbers with zeros, as on a phone.
TEST_F(TopBarTest, TheCountdownsShowMinutesAndSecondsOrHours) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    user()->setEnergys(20);
    user()->energySeconds = 545;
    map->secondChanged(1);
    EXPECT_EQ(ScreenText::getText(find(bar(map), "BitmapLabel_timer")), "09:05");
    EXPECT_TRUE(find(bar(map), "BitmapLabel_timer")->isVisible());

    EXPECT_FALSE(find(bar(map), "Bg_FullEnergyTime")->isVisible());
    user()->setFullEnergyOfSecondTime(3725);
    map->secondChanged(1);
    EXPECT_TRUE(find(bar(map), "Bg_FullEnergyTime")->isVisible());
    EXPECT_EQ(ScreenText::getText(find(bar(map), "LabelTimerFullEnergy")), "01:02:05");
}

// The novice tasks open at level 10; while their gift counts down, the buttons below move
// 35 further down.
TEST_F(TopBarTest, TheColumnsPlaceVisibleButtonsAndParkHiddenOnes) {
    ASSERT_NE(openHome(), nullptr);
    user()->unlocks = 12;
    tapWidget(current<HomeMain>(), "Button_kaishi");
    frames(2);
    LeversMain* map = current<LeversMain>();
    ASSERT_NE(map, nullptr);
    const float start = hasPromotion(map) ? 870 : 990;
    engine::Node* novice = find(bar(map), "Button_TaskNovice");
    engine::Node* stars = find(bar(map), "Button_xxjl");
    ASSERT_TRUE(novice->isVisible());
    EXPECT_FALSE(find(bar(map), "Button_Activity")->isVisible()); // no activity page configured
    EXPECT_FLOAT_EQ(find(bar(map), "Button_Activity")->getPositionY(), start - 4 * 120);
    EXPECT_FLOAT_EQ(novice->getPositionY(), start);
    EXPECT_FLOAT_EQ(stars->getPositionY(), start - 120);

    user()->setSecondTaskGift(3725);
    map->secondChanged(1);
    map->sortButton();
    EXPECT_EQ(ScreenText::getText(find(novice, "LabelTimerTask")), "01:02:05");
    EXPECT_FLOAT_EQ(stars->getPositionY(), start - 120 - 35);

    // The right column: only the lottery shows while no video is ready.
    EXPECT_FLOAT_EQ(find(bar(map), "Button_Rotary")->getPositionY(), 1000);
    EXPECT_FALSE(find(bar(map), "Button_FreeGem")->isVisible());
}

TEST_F(TopBarTest, WithTheCrossPromotionListTheLeftColumnStartsLower) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(hasPromotion(map)); // the packaged list of the sample
    EXPECT_FLOAT_EQ(find(bar(map), "Button_xxjl")->getPositionY(), 870);
}

TEST_F(TopBarTest, ThreeButtonsNeverShow) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    seconds(5);
    for (const char* name : {"Button_vip", "Button_levers_copy", "Button_xxjl_0"})
        EXPECT_FALSE(find(bar(map), name)->isVisible()) << name;
}

TEST_F(TopBarTest, TheFoldOutMovesAndIgnoresTapsWhileItMoves) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    engine::Node* panel = find(bar(map), "fj");
    EXPECT_FLOAT_EQ(panel->getPositionY(), -100);
    map->onClickFuncitonTap(nullptr);
    map->onClickFuncitonTap(nullptr); // while it moves
    seconds(0.25);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 30);
    EXPECT_EQ(IntObject::valueOf(panel->getUserObject(), 0), -1);
    map->onClickFuncitonTap(nullptr);
    seconds(0.25);
    EXPECT_FLOAT_EQ(panel->getPositionY(), -100);
    EXPECT_EQ(IntObject::valueOf(panel->getUserObject(), 0), 1);
}

// A second tap on the store closes it; the coin and cat-coin buttons share tag 101.
TEST_F(TopBarTest, ShopsToggleByTheirTags) {
    standIn("UIShopLayer");
    standIn("SpeedShopLayer");
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    map->onClickStore(nullptr);
    ASSERT_NE(map->getChildByTag(100), nullptr);
    EXPECT_EQ(map->getChildByTag(100)->getLocalZOrder(), 333);
    map->onClickStore(nullptr);
    EXPECT_EQ(map->getChildByTag(100), nullptr);

    map->onClickAddCoins(nullptr);
    ASSERT_NE(map->getChildByTag(101), nullptr);
    EXPECT_EQ(map->getChildByTag(101)->getName(), "SpeedShopLayer"); // gift slot 2
    map->onClickAddCatCoins(nullptr);
    EXPECT_EQ(map->getChildByTag(101), nullptr);
    map->onClickAddCatCoins(nullptr);
    ASSERT_NE(map->getChildByTag(101), nullptr);
    EXPECT_EQ(map->getChildByTag(101)->getName(), "UIShopLayer");
}

TEST_F(TopBarTest, AtTheCapTheEnergyButtonToastsAndOpensNothing) {
    standIn("EnergyShopLayer");
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    map->onClickAddEnergy(nullptr);
    EXPECT_EQ(map->getChildByTag(104), nullptr);
    int toasts = 0;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (dynamic_cast<common::Toast*>(child)) ++toasts;
    EXPECT_EQ(toasts, 1);

    user()->setEnergys(20);
    map->onClickAddEnergy(nullptr);
    ASSERT_NE(map->getChildByTag(104), nullptr);
    map->onClickAddEnergy(nullptr);
    EXPECT_EQ(map->getChildByTag(104), nullptr);
}

TEST_F(TopBarTest, TheLotteryOpensOnceAndANoAdsProfileSeesNoInterstitial) {
    standIn("LotteryLayer");
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    user()->setIsNoAd(true);
    const int before = countLog("ADLog", "positonname = rotary");
    map->onClickRotary(nullptr);
    map->onClickRotary(nullptr);
    int lotteries = 0;
    for (engine::Node* child : map->getChildren())
        if (child->getName() == "LotteryLayer") ++lotteries;
    EXPECT_EQ(lotteries, 1);
    EXPECT_EQ(map->getChildByTag(107)->getLocalZOrder(), 2);
    EXPECT_EQ(countLog("ADLog", "positonname = rotary"), before);
}

TEST_F(TopBarTest, TheBackButtonReturnsToTheStartScreenAtOnce) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    tapWidget(bar(map), "Button_back");
    frames(2);
    ASSERT_NE(current<HomeMain>(), nullptr);
    EXPECT_EQ(current<HomeMain>()->getChildByTag(HomeMain::kLogoTag), nullptr);
}

// The operations no widget binds: the VIP pack through its gift slot (only while the VIP pack
// was not bought), the map centred on its ends, the coin label set to a number.
TEST_F(TopBarTest, TheUnboundOperationsOpenTheVipPackCentreTheMapAndSetTheCoins) {
    standIn("VipGiftLayer");
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    auto vipPacks = [map] {
        int n = 0;
        for (engine::Node* child : map->getChildren())
            if (child->getName() == "VipGiftLayer") ++n;
        return n;
    };
    user()->vipAchive = false;
    map->showVipGiftLayer(0);
    EXPECT_EQ(vipPacks(), 1);
    user()->vipAchive = true;
    map->showVipGiftLayer(0);
    EXPECT_EQ(vipPacks(), 1);

    map->onClickMoveToTop(nullptr);
    const float top = map->getMapContainer()->getPositionY();
    map->onClickMoveToBottom(nullptr);
    EXPECT_FLOAT_EQ(map->getMapContainer()->getPositionY(), 0); // level 1 keeps the map at its bottom end
    EXPECT_LT(top, -40000);                                     // the last level lies far up the map

    map->freshCoins(4321);
    EXPECT_EQ(ScreenText::getText(find(bar(map), "BitmapLabel_Coin")), "4321");
}

} // namespace
