// The launch's first scenes and the start screen: the first launch's loading screen and its
// flag, the second launch's splash and title, the start button, the newbie gift, the back
// key and the exit confirmation that ends the game saved.
#include "foundation/AppDelegate.h"
#include "platform/engine/director/Director.h"
#include "screens/EndLayer.h"
#include "screens/LevelScene.h"
#include "screens/LoadingLayer.h"
#include "screens/ScreenPopups.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenTest;

const std::string kFirstPlayGame = "FirstPlayGameTY_2";

TEST_F(ScreenTest, AFreshInstallLoadsForAtLeastItsMinimumTimeThenLeavesTheLoadingScreenForGood) {
    launch();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getTag(), 111);
    auto* loading = current<LoadingLayer>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(MainLayer::getInstance(), nullptr); // the loading screen is no screen root

    seconds(1.2);
    EXPECT_EQ(current<LoadingLayer>(), loading); // not before 1.3 s
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(kFirstPlayGame, true));
    // Its resources come in, some from the texture loader's thread.
    EXPECT_TRUE(until([] { return current<LoadingLayer>() == nullptr; }, 100000));
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(kFirstPlayGame, true));
    if (!LevelScene::available()) {
        // Level 1 is not in this build: the game goes on at its start screen.
        EXPECT_NE(current<HomeMain>(), nullptr);
        EXPECT_EQ(countLog("Screens", "level 1: the level screen is not in this build"), 1);
    }

    // The flag was written through: a killed process starts at the start screen next time.
    reloadStoredFiles();
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(kFirstPlayGame, true));
}

TEST_F(ScreenTest, TheBackKeyOnTheFirstLoadingScreenDoesNothing) {
    launch();
    seconds(0.5);
    pressBack();
    frames(2);
    EXPECT_NE(current<LoadingLayer>(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

TEST_F(ScreenTest, ALaunchKilledWhileLoadingLoadsAgainNextTime) {
    launch();
    seconds(0.5);
    reloadStoredFiles();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(kFirstPlayGame, true));
}

// The logo stays 0.1 s + 1 s, fades in 0.4 s, and the "home_push" interstitial is asked for
// once, at the end of the fade.
TEST_F(ScreenTest, ASecondLaunchShowsTheLogoThenTheTitle) {
    storeBool(kFirstPlayGame, false);
    launch();
    auto* home = current<HomeMain>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->Tag(), 1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTag(), 1);
    EXPECT_NE(home->getChildByTag(HomeMain::kLogoTag), nullptr);
    EXPECT_EQ(home->getRoot(), nullptr);

    seconds(1.05);
    EXPECT_EQ(home->getRoot(), nullptr);
    seconds(0.1);
    EXPECT_NE(home->getRoot(), nullptr); // the title is built under the fading logo
    EXPECT_NE(home->getChildByTag(HomeMain::kLogoTag), nullptr);
    const bool ads = hasJavaSide(); // the ad service needs the Java side
    if (ads) {
        EXPECT_EQ(countLog("ADLog", "delaytime = 20"), 0);
    }
    seconds(0.45);
    EXPECT_EQ(home->getChildByTag(HomeMain::kLogoTag), nullptr);
    if (ads) {
        EXPECT_EQ(countLog("ADLog", "delaytime = 20"), 1); // home_push waits its 20 s start delay
    }
    EXPECT_NE(find(home, "nodeAnim"), nullptr);
    EXPECT_FALSE(find(home, "Panel_User")->isVisible());
    EXPECT_TRUE(home->isAgreementAccepted());
}

TEST_F(ScreenTest, TheStartButtonLeadsToTheMapAndStoresTheAgreement) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(storedText("UserAgreementKeyTY_2"), "<unset>");
    tapWidget(home, "Button_kaishi");
    frames(2);
    auto* map = current<LeversMain>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Tag(), 2);
    EXPECT_EQ(MainLayer::getInstance(), map);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("UserAgreementKeyTY_2", false));
}

// Coming back from the map builds the title at once: no logo and no second "home_push".
TEST_F(ScreenTest, BackFromTheMapShowsTheTitleAtOnce) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    pressBack();
    frames(2);
    auto* home = current<HomeMain>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getChildByTag(HomeMain::kLogoTag), nullptr);
    EXPECT_NE(home->getRoot(), nullptr);
    seconds(2);
    if (hasJavaSide()) {
        EXPECT_EQ(countLog("ADLog", "delaytime = 20"), 1);
    }
}

TEST_F(ScreenTest, TheNewbieButtonOpensItsGiftSlot) {
    std::vector<std::string> opened;
    ScreenPopups::add("NewbieGiftLayer", [&](const PopupRequest&) -> engine::Node* {
        opened.push_back("newbie");
        return nullptr;
    });
    ScreenPopups::add("LimitGiftLayer", [&](const PopupRequest&) -> engine::Node* {
        opened.push_back("limit");
        return nullptr;
    });
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    tapWidget(home, "Button_xslb");
    storeBool("newbie_gift", true);
    tapWidget(home, "Button_xslb");
    EXPECT_EQ(opened, (std::vector<std::string>{"newbie", "limit"}));
}

TEST_F(ScreenTest, TheBackKeyAsksOnceAndConfirmingEndsTheGameSaved) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    pressBack();
    pressBack();
    int exits = 0;
    for (engine::Node* child : home->getChildren())
        if (dynamic_cast<EndLayer*>(child)) ++exits;
    EXPECT_EQ(exits, 1);
    ASSERT_NE(home->getChildByTag(HomeMain::kExitPopupTag), nullptr);
    EXPECT_EQ(home->getChildByTag(HomeMain::kExitPopupTag)->getLocalZOrder(), 3);
    seconds(0.6);

    user()->setStars(23); // saved only by the end of the game
    tapWidget(home->getChildByTag(HomeMain::kExitPopupTag), "Button_qd");
    frames(2);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    reloadStoredFiles();
    CUserInfo::resetUserInfo();
    EXPECT_EQ(user()->getStars(), 23u);
}

TEST_F(ScreenTest, TheExitConfirmationsCancelClosesIt) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    pressBack();
    seconds(0.6);
    tapWidget(home->getChildByTag(HomeMain::kExitPopupTag), "Button_qx");
    seconds(0.3);
    EXPECT_NE(home->getChildByTag(HomeMain::kExitPopupTag), nullptr);
    seconds(0.1);
    EXPECT_EQ(home->getChildByTag(HomeMain::kExitPopupTag), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

// A one-time offer's delivery (message kind 1, charge id 0) sets its flag; another id does not.
TEST_F(ScreenTest, TheStartScreenMarksTheOneTimeOffer) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    home->handleMessage(1, 5, 0, nullptr);
    EXPECT_FALSE(user()->pennyAchive);
    home->handleMessage(1, 0, 0, nullptr);
    EXPECT_TRUE(user()->pennyAchive);
}

} // namespace
