// The side mode: its map's buttons and levels by the profile's side-mode state, its three
// ways to start, the walk after a won level and the completion, its three popups, the share
// text fetched on a worker from a loopback share server with the share's result coming from
// another thread, and the daily reset across relaunches against a loopback time server.
#include "core/ServerSettings.h"
#include "foundation/CUserInfo.h"
#include "foundation/GameConfig.h"
#include "foundation/Zq_Tool.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Widget.h"
#include "screens/LeversCopyDlic.h"
#include "screens/OutMovesCpoyDlicLayer.h"
#include "screens/OutTimesCpoyDlicLayer.h"
#include "screens/PlayCopyDlicLayer.h"
#include "screens/ScreenWidgets.h"
#include "screens/SideModeRoutes.h"
#include "screens/SpeedShopLayer.h"
#include "screens/UIRewardLayer.h"
#include "services/share/ServiceServers.h"
#include "tests/screens/ShopsFixture.h"
#include "tests/support/LoopbackHttp.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace engine;
using W = ScreenWidgets;

namespace {

class SideMode : public shops_test::ShopsFixture {
protected:
    void SetUp() override {
        ShopsFixture::SetUp();
        savedRoutes = SideModeRoutes::get();
        SideModeRoutes& routes = SideModeRoutes::get();
        routes.createLoadingScreen = [this]() -> Node* {
            auto* loading = Layer::create();
            loading->setName("LoadingStandIn");
            ++loadings;
            return loading;
        };
        // Calls `done` at once, so the whole start has run by the time a tap returns and a test
        // can check `started` without running frames.
        routes.preload = [this](Node*, const std::string& tip, std::function<void()> done) {
            tips.push_back(tip);
            done();
        };
        routes.startLevel = [this](int level) { started.push_back(level); };
    }
    void TearDown() override {
        SideModeRoutes::get() = savedRoutes;
        ShopsFixture::TearDown();
    }
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
    // The side-mode map made the running scene's screen.
    LeversCopyDlic* openMap(bool won = false, int level = 1) {
        Scene* next = runNewScene(); // the fixture's screen goes with the old scene
        LeversCopyDlic* map = LeversCopyDlic::create();
        // Both are set between `create` and `addChild`, so the map enters the scene already
        // knowing whether it returns from a won level and which one comes with it.
        map->_won = won;
        map->_levelNumber = level;
        next->addChild(map);
        frames(1);
        return map;
    }
    // A popup on the side-mode map, held by the test, its open bounce done.
    template <typename T>
    T* openOn(Node* parent, T* popup, int z) {
        // The extra reference is released by the base fixture's `TearDown`. It lets a test ask a
        // closed popup for its parent and get null instead of reading freed memory.
        popup->retain();
        held.push_back(popup);
        parent->addChild(popup, z);
        seconds(0.6);
        return popup;
    }
    static Node* button(LeversCopyDlic* map, const char* name) { return W::findNode(map->getFloatRoot(), name); }
    static std::string picture(Node* container, const std::string& name) {
        // A missing child, or one that is no sprite, gives a text that matches no picture, so the
        // test fails with a readable message and does not crash.
        auto* sprite = dynamic_cast<Sprite*>(container->getChildByName(name));
        return sprite ? sprite->getResourceName() : "<none>";
    }

    SideModeRoutes savedRoutes;
    int loadings = 0;
    std::vector<std::string> tips;
    std::vector<int> started;
};

TEST_F(SideMode, FreshDayShowsLevelOneOpenAndTheFreeStart) {
    LeversCopyDlic* map = openMap();
    Node* levels = map->getMapContainer();
    EXPECT_EQ(picture(levels, "LevelBg1"), "GUI/leverCopy/MWZL_gk_1.png");
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(picture(levels, "LevelBg" + std::to_string(i)), "GUI/leverCopy/MWZL_gk_2.png");
    // Level 1 is open but not passed, and the `Selected` mark belongs to passed levels.
    EXPECT_EQ(levels->getChildByName("Selected1"), nullptr);
    EXPECT_TRUE(map->getMarker()->isVisible());
    EXPECT_EQ(map->getMarker()->getPosition(), Vec2(315, 405));
    seconds(0.5); // it bobs
    // The bob lifts the marker by 10 in half a second: 405 + 10 = 415. The tolerance allows for
    // where the frames fall.
    EXPECT_NEAR(map->getMarker()->getPositionY(), 415, 0.5);
    EXPECT_TRUE(button(map, "Btn_start")->isVisible());
    EXPECT_EQ(W::getText(W::findNode(button(map, "Btn_start"), "LabelFnt_count")), "3");
    EXPECT_FALSE(button(map, "Btn_start_coin")->isVisible());
    EXPECT_FALSE(button(map, "Btn_share")->isVisible());
    EXPECT_TRUE(button(map, "Btn_back")->isVisible());
}

TEST_F(SideMode, NoPlaysLeftOffersTheCoinStartOnly) {
    // The one change from a fresh day: at zero plays the free start gives way to the coin start.
    user()->setCopyDlicPlayCount(0);
    LeversCopyDlic* map = openMap();
    EXPECT_FALSE(button(map, "Btn_start")->isVisible());
    EXPECT_TRUE(button(map, "Btn_start_coin")->isVisible());
    EXPECT_EQ(W::getText(W::findNode(button(map, "Btn_start_coin"), "AtlasLabel_cost")), "30");
    EXPECT_FALSE(button(map, "Btn_share")->isVisible()); // this platform shares nothing
}

TEST_F(SideMode, PassedMarksEveryLevelAndOffersNoStart) {
    // The free plays keep their fresh value here, so it is the passed flag alone that takes both
    // starts away.
    user()->setCopyDlicPassed(true);
    LeversCopyDlic* map = openMap();
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NE(map->getMapContainer()->getChildByName("Selected" + std::to_string(i)), nullptr) << i;
        EXPECT_EQ(picture(map->getMapContainer(), "LevelBg" + std::to_string(i)), "GUI/leverCopy/MWZL_gk_1.png");
    }
    EXPECT_FALSE(button(map, "Btn_start")->isVisible());
    EXPECT_FALSE(button(map, "Btn_start_coin")->isVisible());
    EXPECT_FALSE(button(map, "Btn_share")->isVisible());
}

TEST_F(SideMode, FreeStartUsesAPlayThatStaysUsedAfterARestart) {
    LeversCopyDlic* map = openMap();
    ASSERT_TRUE(tapWidget(map->getFloatRoot(), "Btn_start"));
    // A fresh day has three plays, and the tap takes one at once: 3 - 1 = 2.
    EXPECT_EQ(user()->getCopyDlicPlayCount(), 2);
    ASSERT_EQ(loadings, 1);
    Node* loading = map->getChildByTag(111);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLocalZOrder(), 100);
    EXPECT_EQ(tips, std::vector<std::string>{"strings/MWZL_tip_0_0.png"});
    EXPECT_EQ(started, std::vector<int>{1});
    // The old nodes go before the relaunch, so none of them is left using the profile that
    // `restart` replaces. The count read afterwards is then the saved one.
    scene()->removeAllChildren();
    frames(1);
    restart();
    EXPECT_EQ(user()->getCopyDlicPlayCount(), 2);
}

TEST_F(SideMode, CoinStartTakesThirtyOrOpensTheQuickCharge) {
    user()->setCopyDlicPlayCount(0);
    // One coin short of the price of 30: nothing may be taken and no level started. Below, exactly
    // 30 is enough and leaves 0.
    setCoins(29);
    LeversCopyDlic* map = openMap();
    tapWidget(map->getFloatRoot(), "Btn_start_coin");
    EXPECT_EQ(user()->getCoins(), 29u);
    EXPECT_NE(dynamic_cast<SpeedShopLayer*>(map->getChildByName("FloatLayer")->getChildByTag(101)), nullptr);
    EXPECT_TRUE(started.empty());
    // The quick charge is taken away so that the second tap reaches the start button again.
    map->getChildByName("FloatLayer")->removeChildByTag(101);
    setCoins(30);
    tapWidget(map->getFloatRoot(), "Btn_start_coin");
    EXPECT_EQ(user()->getCoins(), 0u);
    EXPECT_EQ(started, std::vector<int>{1});
}

TEST_F(SideMode, WithoutPlaysTheStartOpensTheMorePlaysPopup) {
    user()->setCopyDlicPlayCount(0);
    user()->setCopyDlicShareCount(0);
    LeversCopyDlic* map = openMap();
    // Without plays the start button is hidden and a tap could not reach it, so the handler is
    // called directly. The share count is zero too, which shows that the popup opens even with no
    // share left.
    map->onClickStart(nullptr);
    auto* more = dynamic_cast<OutTimesCpoyDlicLayer*>(map->getChildren().back());
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->getLocalZOrder(), 333);
    EXPECT_TRUE(started.empty());
}

TEST_F(SideMode, WonReturnWalksTheMarkerOnAndStartsWithoutAPlay) {
    // The profile still stands at level 2 while the map is told 3, which is the state on returning
    // from a won level 2.
    user()->setCopyDlicCurLever(2);
    LeversCopyDlic* map = openMap(true, 3);
    for (const char* name : {"Btn_back", "Btn_start", "Btn_start_coin", "Btn_share"}) EXPECT_FALSE(button(map, name)->isVisible());
    // The profile moves on as soon as the map opens, before the marker has walked anywhere;
    // leaving during the walk does not lose the level.
    EXPECT_EQ(user()->getCopyDlicCurLever(), 3);
    EXPECT_EQ(picture(map->getMapContainer(), "LevelBg3"), "GUI/leverCopy/MWZL_gk_1.png");
    const Vec2 from = LeversCopyDlic::levelPosition(2) + Vec2(-10, 80);
    const Vec2 to = LeversCopyDlic::levelPosition(3) + Vec2(-10, 80);
    // The walk takes about a second, so half a second in, the marker is near the midpoint of the
    // two levels. The frame `openMap` has already run shifts it a little, hence the tolerance of
    // 3.
    seconds(0.5);
    const Vec2 half = map->getMarker()->getPosition();
    EXPECT_NEAR(half.x, (from.x + to.x) / 2, 3);
    EXPECT_NEAR(half.y, (from.y + to.y) / 2, 3);
    seconds(0.6); // 1.1 s: arrived, waiting
    EXPECT_EQ(map->getMarker()->getPosition(), to);
    // The marker has arrived but the level waits: the start comes somewhere between 1.1 s and 1.5
    // s.
    EXPECT_TRUE(started.empty());
    seconds(0.4); // 1.5 s
    EXPECT_EQ(started, std::vector<int>{3});
    // Still the fresh three: going on after a win costs no play.
    EXPECT_EQ(user()->getCopyDlicPlayCount(), 3);
}

TEST_F(SideMode, FifthLevelPassedShowsTheCompletionWithoutGranting) {
    user()->setCopyDlicPassed(true);
    const unsigned coins = user()->getCoins();
    LeversCopyDlic* map = openMap(true, 5);
    // The completion opens after a short delay, so it is not there on the first frame but is there
    // 0.25 s later.
    EXPECT_EQ(map->getChildByTag(112), nullptr);
    seconds(0.25);
    auto* reward = dynamic_cast<UIRewardLayer*>(map->getChildByTag(112));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getItemId(), 36);
    // The popup only shows the reward. The coins and the count of item 36 are compared below to
    // make sure that showing it adds nothing.
    EXPECT_FALSE(reward->isGrant());
    EXPECT_EQ(reward->getLocalZOrder(), 100);
    EXPECT_EQ(reward->getStrSpDes(), "GUI/rotary/rotary_reward_label_00.png");
    EXPECT_EQ(user()->getCoins(), coins);
    EXPECT_EQ(CUserInfo::getToolNum(36), 0);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "领取成功！获得%d");
    EXPECT_EQ(sounds.back(), "sounds/key_earned.mp3");
}

TEST_F(SideMode, IntroductionLeadsToTheSideModeMap) {
    auto* intro = open(PlayCopyDlicLayer::create(), 333);
    tapWidget(intro, "Button_start");
    // Gives the scene change time to take effect; before that the running scene is still the one
    // with the introduction on it.
    frames(2);
    Node* root = Director::getInstance()->getRunningScene()->getChildren().at(0);
    EXPECT_STREQ(root->kind(), "LeversCopyDlic");
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getTag(), 4);
}

// --- The more-plays popup ------------------------------------------------------------------

TEST_F(SideMode, MorePlaysForCoins) {
    user()->setCopyDlicPlayCount(0);
    LeversCopyDlic* map = openMap();
    // Set after the map is open, because the popup checks the balance at the tap and not when it
    // opens.
    setCoins(29);
    auto* more = openOn(map, OutTimesCpoyDlicLayer::create(), 333);
    tapWidget(more->getLayoutRoot(), "Btn_buy");
    EXPECT_EQ(user()->getCoins(), 29u);
    // With too few coins the quick charge opens on the popup itself, not on the map, and the popup
    // stays where it was.
    EXPECT_NE(dynamic_cast<SpeedShopLayer*>(more->getChildByTag(101)), nullptr);
    EXPECT_EQ(more->getParent(), map);
    more->removeChildByTag(101);
    setCoins(30);
    tapWidget(more->getLayoutRoot(), "Btn_buy");
    EXPECT_EQ(user()->getCoins(), 0u);
    EXPECT_EQ(started, std::vector<int>{1});
    EXPECT_EQ(map->getChildByTag(111) != nullptr, true);
    // A successful purchase closes the popup. It can still be asked for its parent because
    // `openOn` retained it.
    EXPECT_EQ(more->getParent(), nullptr);
}

// The share server answers only when the test lets it, so the request is seen pending while
// the main thread runs on.
class SideModeShare : public SideMode {
protected:
    void SetUp() override {
        SideMode::SetUp();
        server = std::make_unique<testing_support::HttpServer>([this](httplib::Server& s) {
            s.Get("/AloneShareServlet", [this](const httplib::Request&, httplib::Response& res) {
                // Written before `asked` is set under the lock, so a test that has seen `wasAsked`
                // return true can read it without a race.
                requestThread = std::this_thread::get_id();
                std::unique_lock<std::mutex> lock(mutex);
                asked = true;
                changed.notify_all();
                // Waiting gives up the mutex, so `wasAsked` and `release` can take it meanwhile.
                // The condition also covers a `release` that came before the request, as well as a
                // spurious wake-up.
                changed.wait(lock, [this] { return released; });
                res.set_content("<reply><resultCode>0</resultCode><url>http://127.0.0.1/s</url><title>t</title>"
                                "<content>shared text</content></reply>",
                                "text/xml");
            });
        });
        kelvo::ServiceServers::setAdServer(server->address());
        // `logged` searches the whole sink, so lines from earlier tests have to go first.
        ndk::LogSink::clear();
    }
    void TearDown() override {
        // A test may end while the handler is still waiting; it must be let go before the server
        // is stopped, or stopping could wait for it for ever.
        release();
        // Members are destroyed in reverse order, so the server would outlive the mutex and the
        // condition its handler uses. Resetting it here ends it while they still exist.
        server.reset();
        SideMode::TearDown();
    }
    void release() {
        // The flag changes under the lock, so the handler cannot miss the notification between
        // checking the flag and going to sleep.
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
    bool wasAsked() {
        std::lock_guard<std::mutex> lock(mutex);
        return asked;
    }
    static bool logged(const std::string& text) {
        for (const ndk::LogEntry& e : ndk::LogSink::entries())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }
    // Frames until `done` holds, with a moment for the other threads between them.
    bool pumpUntil(const std::function<bool()>& done) {
        return until([&] {
            // Simulated frames take hardly any real time. Without this pause the limit could run
            // out before the worker and the server had their turn.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return done();
        }, 3000);
    }

    std::unique_ptr<testing_support::HttpServer> server;
    std::mutex mutex;
    std::condition_variable changed;
    bool asked = false, released = false;
    std::thread::id requestThread;
};

// The server holds its answer back, which splits the fetch into two states that can be checked:
// asked but unanswered, with frames still running, and then answered.
TEST_F(SideModeShare, ShareTextIsFetchedOffTheMainThread) {
    user()->setCopyDlicPlayCount(0);
    LeversCopyDlic* map = openMap();
    auto* more = openOn(map, OutTimesCpoyDlicLayer::create(), 333);
    ASSERT_TRUE(tapWidget(more->getLayoutRoot(), "Btn_share")); // returns while the request waits
    ASSERT_TRUE(pumpUntil([this] { return wasAsked(); }));
    frames(10); // the main thread runs frames meanwhile
    // The handler is still waiting, so no content can have been logged yet.
    EXPECT_FALSE(logged("getWxShareInfo:content"));
    release();
    // The log gives the length and not the text: "shared text" is 6 + 1 + 4 = 11 bytes.
    ASSERT_TRUE(pumpUntil([] { return logged("getWxShareInfo:content=<11 bytes>"); }));
    EXPECT_NE(requestThread, std::this_thread::get_id());
    ASSERT_FALSE(server->targets().empty());
    // `rfind` with position 0 can match only at the very start, so this checks the prefix of the
    // request's target.
    EXPECT_EQ(server->targets()[0].rfind("/AloneShareServlet?value=", 0), 0u);
}

// Sends three results in a row: the cancelled one must do nothing, the first success starts the
// level and the second finds the start already made.
TEST_F(SideModeShare, TwoSuccessesFromAnotherThreadStartOnce) {
    user()->setCopyDlicPlayCount(0);
    LeversCopyDlic* map = openMap();
    auto* more = openOn(map, OutTimesCpoyDlicLayer::create(), 333);
    kelvo::share::ShareCallback callback = more->shareCallback();
    // The callback is copied into the thread, so the thread uses its own copy and not one
    // belonging to the test.
    std::thread java([callback] {
        callback(kelvo::share::SHARE_RET_NONE, "cancelled");
        callback(kelvo::share::SHARE_RET_SUCCESS, "");
        callback(kelvo::share::SHARE_RET_SUCCESS, "");
    });
    // Joined before a frame runs, so the main thread meets the three results together, the hardest
    // case for starting just once.
    java.join();
    frames(1); // the hand-over
    // The hand-over alone starts nothing: the popup is still on the map, and the start and the
    // closing follow within the next 0.25 s.
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(more->getParent(), map);
    seconds(0.25);
    EXPECT_EQ(started, std::vector<int>{1});
    EXPECT_EQ(more->getParent(), nullptr);
    // The one share of a fresh day is used once, 1 to 0, although two successes came in. The
    // relaunch below shows that this was saved.
    EXPECT_EQ(user()->getCopyDlicShareCount(), 0);
    EXPECT_EQ(user()->getCopyDlicPlayCount(), 0); // a shared start uses no free play
    scene()->removeAllChildren();
    frames(1);
    restart();
    EXPECT_EQ(user()->getCopyDlicShareCount(), 0);
}

TEST_F(SideModeShare, ShareResultAfterThePopupClosedIsDropped) {
    user()->setCopyDlicPlayCount(0);
    LeversCopyDlic* map = openMap();
    // Added by hand and not through `openOn`, whose extra reference would keep the popup alive.
    // Here it has to be really gone when the result arrives.
    auto* more = OutTimesCpoyDlicLayer::create();
    map->addChild(more, 333);
    seconds(0.6);
    kelvo::share::ShareCallback callback = more->shareCallback();
    tapWidget(more->getLayoutRoot(), "Button_close");
    frames(1); // freed
    // The callback outlives its popup, so it has to notice that by itself before it touches
    // anything.
    std::thread java([callback] { callback(kelvo::share::SHARE_RET_SUCCESS, ""); });
    java.join();
    // Twice the 0.25 s in which the test above sees its start, so a start that wrongly happened
    // would show.
    seconds(0.5);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(user()->getCopyDlicShareCount(), 1);
}

// --- The out-of-moves popup ----------------------------------------------------------------

TEST_F(SideMode, OutOfMovesShowsTheLevelsAndBuysOrderSix) {
    // With level 3 current, levels 1 to 3 have the open picture, 1 and 2 also the passed mark, and
    // 3 alone is enlarged to 1.4.
    user()->setCopyDlicCurLever(3);
    auto* popup = open(OutMovesCpoyDlicLayer::create());
    Node* root = popup->getLayoutRoot();
    for (int i = 1; i <= 5; ++i) {
        // The widgets are numbered from 0 and the number pictures from 1: for `i` = 1 the widget
        // is `img_level_0` and its picture ends in `_1.png`.
        auto* level = W::find<ui::ImageView>(root, "img_level_" + std::to_string(i - 1));
        EXPECT_EQ(level->getTextureFile(), i <= 3 ? "GUI/leverCopy/MWZL_xgk_1.png" : "GUI/leverCopy/MWZL_xgk_2.png") << i;
        EXPECT_EQ(W::findNode(level, "img_select")->isVisible(), i < 3) << i;
        EXPECT_FLOAT_EQ(level->getScale(), i == 3 ? 1.4f : 1.f) << i;
        EXPECT_EQ(W::find<ui::ImageView>(level, "img_stage")->getTextureFile(),
                  "GUI/leverCopy/num/MWZL_sz_" + std::to_string(i) + ".png");
    }
    Node* cat = W::findNode(root, "img_cat");
    EXPECT_TRUE(cat->isVisible());
    EXPECT_FLOAT_EQ(cat->getScale(), 0.9f);
    EXPECT_EQ(W::getText(W::findNode(root, "AtlasLabel_cost")), "38");
    // Too few coins: the quick charge; enough: the order, and the popup stays either way.
    setCoins(0);
    tapWidget(root, "Button_buy");
    EXPECT_NE(findKind<SpeedShopLayer>(screen), nullptr);
    // Removed so that the second tap lands on the buy button and not on the quick charge above it.
    findKind<SpeedShopLayer>(screen)->removeFromParent();
    setCoins(1000);
    // Cleared so that the count below covers this purchase alone.
    toasts.clear();
    tapWidget(root, "Button_buy");
    // The price is taken from the order table, so the check follows the table's data.
    EXPECT_EQ(user()->getCoins(), 1000u - GameConfig::sharedConfig()->getOrderInfoByIndex(6)->cost);
    EXPECT_EQ(toasts.size(), 1u); // the order's confirmation
    EXPECT_EQ(popup->getParent(), screen);
}

// --- The daily reset -----------------------------------------------------------------------

TEST_F(SideMode, DailyResetByRelaunchingAgainstTheTimeServer) {
    // Atomic because the server's thread reads it while the test moves it on. It is declared
    // before the server, whose handler refers to it, and so outlives it.
    std::atomic<long long> now{1767268800000LL}; // 2026-01-01 12:00 UTC
    testing_support::HttpServer timeServer([&](httplib::Server& s) {
        s.Get("/getTime", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::to_string(now.load()), "text/plain");
        });
    });
    kelvo::ServerSettings::setTimeServer(timeServer.address());
    std::atomic<int> mainTasks{0};
    // Counts the tasks that other threads hand to the main thread, which is how a launch knows
    // that the time's answer has come through.
    installMainThreadPoster([&] { ++mainTasks; });
    // A launch: the profile loads, asks the time on a worker and settles on the main thread.
    auto launch = [&] {
        scene()->removeAllChildren();
        frames(1);
        restart();
        // Both counts are taken after the relaunch and before `user()` loads the profile, because
        // loading it is what sends the request. Taken later, they could already include it.
        const int before = mainTasks.load();
        const size_t asked = timeServer.targets().size();
        user();
        ASSERT_TRUE(until([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Both halves are needed: a new request shows that the time was asked for, and a new
            // main-thread task that a result was handed over. The request alone would end the wait
            // too early.
            return timeServer.targets().size() > asked && mainTasks.load() > before;
        }, 3000));
    };
    const std::string key = std::string("LastCopyDlicResetSecTime") + CUserInfo::getKEYUSERINFO();
    // Worked out from `now` at each call, so the same helper gives the new day's mark once the
    // clock has moved.
    auto mark = [&] { return Zq_Tool::sharedTool()->millisecondToData(now.load()) + "0400"; };

    launch(); // the first launch of the day
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey(key, ""), mark());
    // The three values differ from those of a fresh day, which are 3, 1 and false, so an unwanted
    // reset would be noticed. They are saved because the next launch reads the profile from
    // storage.
    user()->setCopyDlicPlayCount(1);
    user()->setCopyDlicShareCount(0);
    user()->setCopyDlicPassed(true);
    user()->saveUserInfo();

    launch(); // the same day again: nothing is reset
    EXPECT_EQ(user()->getCopyDlicPlayCount(), 1);
    EXPECT_TRUE(user()->getCopyDlicPassed());

    // 24 * 60 * 60 * 1000 ms, so the server now says noon of the following day. The device's own
    // clock is not touched.
    now += 86400000LL; // the next day by the network time
    launch();
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey(key, ""), mark());
    // The reset brings the values back: plays from 1 to 3, shares from 0 to 1, and passed to
    // false.
    EXPECT_EQ(user()->getCopyDlicPlayCount(), 3);
    EXPECT_EQ(user()->getCopyDlicShareCount(), 1);
    EXPECT_FALSE(user()->getCopyDlicPassed());
    // The map is opened as well, to see the restored plays reach the start button and not just the
    // profile.
    LeversCopyDlic* map = openMap();
    EXPECT_EQ(W::getText(W::findNode(button(map, "Btn_start"), "LabelFnt_count")), "3");
}

} // namespace
