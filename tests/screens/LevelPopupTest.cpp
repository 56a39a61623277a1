// The pre-level popup and the loading screen: the energy price paid or refused, the spark's
// flight and the loading screen's minimum time, the goal items by mode, the stars, the
// title, the free-item button's rules, the close, and the share of a level's best score.
#include "core/Base64.h"
#include "foundation/CLeversInfo.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/TextAtlas.h"
#include "platform/engine/scene/Sprite.h"
#include "screens/BoardObjects.h"
#include "screens/EnergyShopLayer.h"
#include "screens/LevelScene.h"
#include "screens/LeverPlayLayer.h"
#include "screens/LoadingLayer.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenPopups.h"
#include "screens/ScreenText.h"
#include "services/share/ServiceServers.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/LoopbackHttp.h"

#include <thread>

namespace {

using engine::Vec2;
using screens_test::ScreenTest;

class LevelPopupTest : public ScreenTest {
protected:
    LeverPlayLayer* openPopup(LeversMain* map, int level) {
        map->openLeverPlayLayer(level);
        frames(1);
        return dynamic_cast<LeverPlayLayer*>(map->getChildByTag(LeversMain::kLevelPopupTag));
    }
    static void play(LeverPlayLayer* popup) { tapWidget(popup, "Button_play"); }
};

TEST_F(LevelPopupTest, BelowItsPriceThePopupStaysAndTheEnergyShopIsAskedFor) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    LeverPlayLayer* popup = openPopup(map, 1);
    ASSERT_NE(popup, nullptr);
    seconds(0.6);
    user()->setEnergys(2);
    play(popup);
    seconds(2);
    EXPECT_EQ(user()->getEnergys(), 2u);
    EXPECT_EQ(map->getChildByTag(LeversMain::kLevelPopupTag), popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(map->getChildByTag(111), nullptr);
    EXPECT_NE(dynamic_cast<EnergyShopLayer*>(map->getChildByTag(104)), nullptr);
}

TEST_F(LevelPopupTest, BelowItsPriceTheEnergyShopOpensOnTheScreen) {
    ScreenPopups::add("EnergyShopLayer", [](const PopupRequest&) -> engine::Node* {
        auto* shop = engine::Layer::create();
        shop->setName("EnergyShopLayer");
        return shop;
    });
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    LeverPlayLayer* popup = openPopup(map, 1);
    seconds(0.6);
    user()->setEnergys(2);
    play(popup);
    engine::Node* shop = map->getChildByTag(104);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getName(), "EnergyShopLayer");
    EXPECT_EQ(shop->getLocalZOrder(), 2);
}

// Exactly the price: all 3 are spent; the spark flies 1.2 s + 0.4 s, then the loading
// screen covers the map (z 3, tag 111) and the popup hides; the level starts once loading
// is done.
TEST_F(LevelPopupTest, PlaySpendsThePriceFliesTheSparkAndStartsTheLevelAfterLoading) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    LeverPlayLayer* popup = openPopup(map, 1);
    seconds(0.6);
    user()->setEnergys(3);
    auto* button = dynamic_cast<engine::ui::Button*>(find(popup, "Button_play"));
    play(popup);
    EXPECT_EQ(user()->getEnergys(), 0u);
    EXPECT_FALSE(button->isTouchEnabled()); // no second start during the flight
    play(popup);
    EXPECT_EQ(user()->getEnergys(), 0u);

    seconds(1.5);
    EXPECT_EQ(map->getChildByTag(111), nullptr);
    seconds(0.15);
    auto* loading = dynamic_cast<LoadingLayer*>(map->getChildByTag(111));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLocalZOrder(), 3);
    EXPECT_FALSE(popup->isVisible());

    // The loading screen takes at least 1.3 s, and waits for its resources (some arrive
    // from the texture loader's thread).
    seconds(1.25);
    EXPECT_EQ(map->getChildByTag(111), loading);
    until([&] { return current<LeversMain>() == nullptr || popup->isVisible(); }, 100000);
    if (LevelScene::available()) {
        EXPECT_EQ(current<LeversMain>(), nullptr); // the level's scene replaced the map
    } else {
        // No level screen in this build: the popup comes back with the price returned.
        EXPECT_EQ(map->getChildByTag(111), nullptr);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(user()->getEnergys(), 3u);
        EXPECT_EQ(countLog("Screens", "level 1: the level screen is not in this build"), 1);
    }
}

// The energy is paid: the back key does not leave the map while the level loads.
TEST_F(LevelPopupTest, TheBackKeyWaitsWhileTheLevelLoads) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    LeverPlayLayer* popup = openPopup(map, 1);
    seconds(0.6);
    play(popup);
    seconds(1.7);
    ASSERT_NE(map->getChildByTag(111), nullptr);
    pressBack();
    frames(2);
    EXPECT_EQ(current<LeversMain>(), map);
    // Before the start and after a level that did not start, it leaves as usual.
    until([&] { return current<LeversMain>() != map || map->getChildByTag(111) == nullptr; }, 100000);
    if (!LevelScene::available()) {
        pressBack();
        frames(2);
        EXPECT_NE(current<HomeMain>(), nullptr);
    }
}

// The popup went while its level loaded: the loading screen's callback finds nothing to do.
TEST_F(LevelPopupTest, ALoadingCallbackAfterThePopupWentDoesNothing) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    LeverPlayLayer* popup = openPopup(map, 1);
    seconds(0.6);
    play(popup);
    seconds(1.7);
    auto* loading = dynamic_cast<LoadingLayer*>(map->getChildByTag(111));
    ASSERT_NE(loading, nullptr);
    map->removeChildByTag(LeversMain::kLevelPopupTag);
    frames(1);
    const unsigned energy = user()->getEnergys();
    EXPECT_TRUE(until([&] { return !loading->isScheduled("updateLoading"); }, 100000));
    seconds(0.5);
    EXPECT_EQ(current<LeversMain>(), map);
    EXPECT_EQ(user()->getEnergys(), energy);
    EXPECT_EQ(countLog("Screens", "did not start"), 0);
}

// During an unlimited-energy period nothing is spent.
TEST_F(LevelPopupTest, UnlimitedEnergySpendsNothing) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    LeverPlayLayer* popup = openPopup(map, 1);
    seconds(0.6);
    user()->setEnergys(10);
    user()->setFullEnergyOfSecondTime(3600);
    const unsigned before = user()->getEnergys();
    play(popup);
    EXPECT_EQ(user()->getEnergys(), before);
}

// Level 1 of the sample: an order level with 11 sausages and 9 cheeses.
TEST_F(LevelPopupTest, TheGoalItemsStandEvenlyWithTheirCounts) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    LeverPlayLayer* popup = openPopup(map, 1);
    auto* collects = find(popup, "Image_collects");
    ASSERT_NE(collects, nullptr);
    const float width = collects->getContentSize().width;
    const float height = collects->getContentSize().height;
    std::vector<std::pair<float, std::string>> counts;
    for (engine::Node* child : collects->getChildren())
        if (auto* number = dynamic_cast<engine::ui::TextAtlas*>(child)) counts.emplace_back(number->getPositionX(), number->getString());
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_FLOAT_EQ(counts[0].first, width / 4);
    EXPECT_EQ(counts[0].second, "/11");
    EXPECT_FLOAT_EQ(counts[1].first, 3 * width / 4);
    EXPECT_EQ(counts[1].second, "/9");
    for (engine::Node* child : collects->getChildren())
        if (dynamic_cast<engine::ui::TextAtlas*>(child)) {
            EXPECT_FLOAT_EQ(child->getPositionY(), height / 2 - 38);
        }
}

// With the board's item pictures: each goal item's picture over its count; a boss level
// shows only the damage types that are no fruit (the sample's boss takes two fruits: none).
TEST_F(LevelPopupTest, GoalPicturesAndABossLevelsNonFruitDamage) {
    if (BoardObjects::typeOfName("sausage").empty()) GTEST_SKIP() << "the board's item helper is not in this build";
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    LeverPlayLayer* popup = openPopup(map, 1);
    engine::Node* collects = find(popup, "Image_collects");
    const float width = collects->getContentSize().width;
    const float height = collects->getContentSize().height;
    std::vector<std::pair<float, std::string>> pictures;
    for (engine::Node* child : collects->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getResourceName().rfind("fruit_", 0) == 0) {
            pictures.emplace_back(sprite->getPositionX(), sprite->getResourceName());
            EXPECT_FLOAT_EQ(sprite->getPositionY(), height / 2 + 12 + 8);
            EXPECT_FLOAT_EQ(sprite->getScale(), 0.9f);
        }
    }
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_FLOAT_EQ(pictures[0].first, width / 4);
    EXPECT_EQ(pictures[0].second, "fruit_01_01.png");
    EXPECT_EQ(pictures[1].second, "fruit_02_01.png");
    popup->removeFromParent();

    LeverPlayLayer* boss = openPopup(map, 5);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(find(boss, "Image_collects")->getChildrenCount(), 0u);
}

TEST_F(LevelPopupTest, TheTitleStarsAndEnergyPrice) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    (*CLeversInfo::sharedLeversList())[0].star = 2;
    tapWidget(home, "Button_kaishi");
    frames(2);
    LeversMain* map = current<LeversMain>();
    LeverPlayLayer* popup = openPopup(map, 1);
    EXPECT_EQ(ScreenText::getText(find(popup, "BitmapLabel_lever")), "第1关");
    EXPECT_TRUE(find(popup, "Image_star1")->isVisible());
    EXPECT_TRUE(find(popup, "Image_star2")->isVisible());
    EXPECT_FALSE(find(popup, "Image_star3")->isVisible());
    EXPECT_EQ(ScreenText::getText(find(popup, "LabelFontEnergy")), "3");
    EXPECT_EQ(IntObject::valueOf(find(popup, "Button_play")->getUserObject(), 0), 1);
    EXPECT_FALSE(find(popup, "Button_FBLink")->isVisible());
}

// A layout's title is filled by substitution: other specifiers are shown, never read.
TEST(ScreenText, FillsTheFirstNumberPlaceOnly) {
    EXPECT_EQ(ScreenText::fillNumber("第%d关", 7), "第7关");
    EXPECT_EQ(ScreenText::fillNumber("%s %d %d %n 100%%", 7), "%s 7 %d %n 100%");
    EXPECT_EQ(ScreenText::fillNumber("Level", 7), "Level");
    EXPECT_EQ(ScreenText::fillNumber("%", 7), "%");
}

TEST(ScreenText, ClocksPadNumbersWithZeros) {
    EXPECT_EQ(ScreenText::clock(545, false), "09:05");
    EXPECT_EQ(ScreenText::clock(600, false), "10:00");
    EXPECT_EQ(ScreenText::clock(3725, true), "01:02:05");
    EXPECT_EQ(ScreenText::clock(0, true), "00:00:00");
    EXPECT_EQ(ScreenText::clock(-3, false), "00:00");
}

// The free item waits for level 11 and a ready "before_item" video; without it the play
// button moves to the centre.
TEST_F(LevelPopupTest, WithoutTheFreeItemThePlayButtonIsCentred) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    for (int level : {10, 11}) {
        LeverPlayLayer* popup = openPopup(map, level);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->isFreeItemAllowed(), level >= 11);
        EXPECT_FALSE(find(popup, "Button_FreeItem")->isVisible()) << level; // no video is ready
        EXPECT_FLOAT_EQ(find(popup, "Button_play")->getPositionX(), 322);
        popup->removeFromParent();
    }
}

TEST_F(LevelPopupTest, TheCloseButtonRemovesThePopupAfterItsBounce) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    LeverPlayLayer* popup = openPopup(map, 1);
    seconds(0.6);
    tapWidget(popup, "Button_close");
    seconds(0.3);
    EXPECT_EQ(map->getChildByTag(LeversMain::kLevelPopupTag), popup);
    seconds(0.1);
    EXPECT_EQ(map->getChildByTag(LeversMain::kLevelPopupTag), nullptr);
}

// The pointing hand stands beside the play button, or hidden while play is.
TEST_F(LevelPopupTest, ThePointingHandStandsBesidePlay) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    LeverPlayLayer* popup = openPopup(map, 1);
    ASSERT_NE(popup, nullptr);
    engine::Node* play = find(popup, "Button_play");
    auto hands = [popup] {
        std::vector<engine::Node*> out;
        for (engine::Node* child : popup->getRoot()->getChildren()) {
            auto* armature = dynamic_cast<engine::editor::Armature*>(child);
            if (armature && armature->getAnimation()->getCurrentMovementID() == "shouzhi") out.push_back(child);
        }
        return out;
    };
    popup->addHand(0);
    ASSERT_EQ(hands().size(), 1u);
    EXPECT_TRUE(hands()[0]->isVisible());
    EXPECT_FLOAT_EQ(hands()[0]->getPositionX(), play->getPositionX() + 104);
    EXPECT_FLOAT_EQ(hands()[0]->getPositionY(), play->getPositionY() - 27);
    EXPECT_EQ(hands()[0]->getLocalZOrder(), 22);

    play->setVisible(false);
    popup->addHand(0);
    ASSERT_EQ(hands().size(), 2u);
    EXPECT_FALSE(hands()[1]->isVisible());
}

// The share server's text for the level and its best score, as the share server sends it.
class LevelShareTest : public LevelPopupTest {
protected:
    // Made before the fixture starts the Java side (a server's start changes a signal handler).
    testing_support::HttpServer server{[](httplib::Server& s) {
        s.Get("/AloneShareServlet", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<reply><resultCode>0</resultCode><url>http://127.0.0.1/s</url><title>t</title>"
                            "<content>beat my score</content></reply>",
                            "text/xml");
        });
    }};
};

// The share asks the share server about the level and its best score off the main thread;
// the share screen opens with the server's text.
TEST_F(LevelShareTest, TheShareCarriesTheLevelAndItsBestScore) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    kelvo::ServiceServers::setAdServer(server.address());
    kelvo::ServiceServers::setLinkHosts("127.0.0.1");
    (*CLeversInfo::sharedLeversList())[2].highest = 4321;
    LeverPlayLayer* popup = openPopup(map, 3);
    ASSERT_NE(popup, nullptr);
    popup->onClickWXShare(nullptr);
    ASSERT_TRUE(until([&] {
        std::this_thread::yield();
        return countLog("OffersHeler", "getWxShareInfo") > 0;
    }, 100000));
    ASSERT_EQ(server.targets().size(), 1u);
    const std::string target = server.targets()[0];
    const std::string query = kelvo::base64_decode(target.substr(target.find("value=") + 6));
    EXPECT_NE(query.find("&level=3&score=4321"), std::string::npos) << query;
    EXPECT_EQ(countLog("OffersHeler", "getWxShareInfo:content=<13 bytes>"), 1);
#ifndef GAME_LAUNCH_WITHOUT_JVM
    const auto shares = testing_support::JavaSide::journal("com/libSocial/SocialManagerNative", "share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args.at(0).asMap().at("text"), "beat my score");
#endif
}

TEST_F(LevelPopupTest, ALevelsProgressRecordIsFoundByItsNumber) {
    ASSERT_NE(openHome(), nullptr);
    EXPECT_EQ(CLeversInfo::getItemByLever(0), nullptr);
    ASSERT_NE(CLeversInfo::getItemByLever(1), nullptr);
    EXPECT_EQ(CLeversInfo::getItemByLever(1)->lever, 1);
    EXPECT_EQ(CLeversInfo::getItemByLever(61)->lever, 61);
    EXPECT_EQ(CLeversInfo::getItemByLever(62), nullptr);
}

// The loading screen's bar follows the smaller of the elapsed time and the loading, and its
// callback runs once, on the first frame at or after 1.3 s with everything loaded.
class LoadingTest : public ScreenTest {
protected:
    LoadingLayer* make() {
        auto* loading = new LoadingLayer();
        EXPECT_TRUE(loading->init());
        loading->autorelease();
        engine::Director::getInstance()->getRunningScene()->addChild(loading, 5);
        return loading;
    }
};

TEST_F(LoadingTest, TheBarShowsTheSmallerOfTimeAndLoading) {
    ASSERT_NE(openHome(), nullptr);
    LoadingLayer* loading = make();
    int loaded = 80;
    loading->setLoadStep([&] { return loaded; });
    loading->updatePercent(0.65f);
    EXPECT_FLOAT_EQ(loading->getLoadingBar()->getPercent(), 50);
    ASSERT_NE(loading->getProgressAnimation(), nullptr);
    EXPECT_FLOAT_EQ(loading->getProgressAnimation()->getPositionX(), 310);
    EXPECT_FLOAT_EQ(loading->getProgressAnimation()->getPositionY(), 560);
    loaded = 30;
    loading->updatePercent(0.35f);
    EXPECT_FLOAT_EQ(loading->getLoadingBar()->getPercent(), 30);
}

TEST_F(LoadingTest, DoneRunsOnceAtOrAfterTheMinimumTime) {
    ASSERT_NE(openHome(), nullptr);
    LoadingLayer* loading = make();
    loading->setLoadStep([] { return 100; });
    int done = 0;
    loading->preloadGame([&] { ++done; });
    seconds(1.28);
    EXPECT_EQ(done, 0);
    EXPECT_LT(loading->getElapsed(), 1.3f);
    until([&] { return done > 0; }, 10);
    EXPECT_EQ(done, 1);
    EXPECT_GE(loading->getElapsed(), 1.3f);
    EXPECT_FLOAT_EQ(loading->getLoadingBar()->getPercent(), 100);
    seconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(LoadingTest, SlowLoadingKeepsTheCallbackWaiting) {
    ASSERT_NE(openHome(), nullptr);
    LoadingLayer* loading = make();
    int step = 0;
    loading->setLoadStep([&] { return std::min(100, ++step); }); // one percent a frame
    int done = 0;
    loading->preloadGame([&] { ++done; });
    seconds(1.5);
    EXPECT_EQ(done, 0);
    EXPECT_LE(loading->getLoadingBar()->getPercent(), static_cast<float>(step));
    until([&] { return done > 0; }, 100);
    EXPECT_EQ(step, 100);
    EXPECT_EQ(done, 1);
}

TEST_F(LoadingTest, TheRealPreloadListCompletesAndATipReplacesTheLast) {
    ASSERT_NE(openHome(), nullptr);
    LoadingLayer* loading = make();
    int done = 0;
    loading->preloadGame([&] { ++done; });
    EXPECT_TRUE(until([&] { return done > 0; }, 100000));
    loading->setTipSpriteFile("ui/loading/LD_tip.png");
    loading->setTipSpriteFile("ui/yxjm/sd.png");
    int tips = 0;
    for (engine::Node* child : loading->getChildren())
        if (child->getName() == "loading_tip") ++tips;
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(loading->getChildByName("loading_tip")->getContentSize().width, 40);
}

// The splash interstitial opens with the loading screen, unless the profile has no ads.
TEST_F(LoadingTest, TheSplashBannerOpensUnlessTheProfileHasNoAds) {
    REQUIRE_JAVA_SIDE();
    ASSERT_NE(openHome(), nullptr);
    const int before = countLog("ADLog", "positonname = splash_banner");
    make();
    EXPECT_EQ(countLog("ADLog", "positonname = splash_banner"), before + 1);
    user()->setIsNoAd(true);
    make();
    EXPECT_EQ(countLog("ADLog", "positonname = splash_banner"), before + 1);
}

} // namespace
