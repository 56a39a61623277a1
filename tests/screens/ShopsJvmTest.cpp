// The shops' and panels' statistics as the analytics' Java class receives them, and the side
// mode's share through the real JVM: the share text from a loopback share server, the share
// screen asked of the Java side, and its result called back from a Java thread.
#include "core/android/JNIHelper.h"
#include "foundation/CSingleton.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigTool.h"
#include "foundation/MainLayer.h"
#include "foundation/SdkBridge.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/UIHelper.h"
#include "platform/engine/ui/Widget.h"
#include "screens/EnergyShopLayer.h"
#include "screens/LeversCopyDlic.h"
#include "screens/LimitGiftLayer.h"
#include "screens/LoginLayer.h"
#include "screens/LotteryLayer.h"
#include "screens/NewbieGiftLayer.h"
#include "screens/OutMovesCpoyDlicLayer.h"
#include "screens/OutTimesCpoyDlicLayer.h"
#include "screens/SideModeRoutes.h"
#include "screens/SpeedShopLayer.h"
#include "screens/UIShopExchangeLayer.h"
#include "screens/UIShopLayer.h"
#include "screens/UIShopLbExchangeLayer.h"
#include "screens/VipGiftLayer.h"
#include "services/share/ServiceServers.h"
#include "services/share/ShareManager.h"
#include "services/tj/DataTJManager.h"
#include "tests/services/ServerReplies.h"
#include "tests/services/ServicesJvmTest.h"
#include "tests/support/LoopbackHttp.h"

#include <functional>

using namespace engine;

namespace {

using testing_support::JavaSide;
using testing_support::JavaValue;

const char kTJ[] = "com/libTJ/DataTJManagerNative";
const char kSocial[] = "com/libSocial/SocialManagerNative";

// A bare `MainLayer` with a fixed tag for the popups to open on. `create` gives null when `init`
// fails.
class Screen : public MainLayer {
public:
    static Screen* create() { return initOrNull(new Screen(), [](Screen* s) { return s->init(); }); }
    int Tag() override { return 2; }
};

// The text the journal holds for an event call whose two arguments are strings. A null label
// stands there without quotes, so the expectations with one are written out by hand.
std::string event(const std::string& id, const std::string& label) {
    return "event(\"" + id + "\", \"" + label + "\")";
}

// Runs the real popups against a running JVM and reads back what reached Java. `sent` returns the
// analytics class's calls as texts, in the order they were made, and the tests compare that whole
// list. The share tests go the other way too: they call the native result method from a Java
// thread and watch what the main thread does with it.
class ShopsJvm : public services_test::ServicesJvmTest {
protected:
    // Made before the fixture starts the JVM (the server's start changes a signal handler).
    testing_support::HttpServer server{[](httplib::Server& s) {
        // The same canned reply for any share request; the text the share test expects to see on
        // the Java side comes from it.
        s.Get("/AloneShareServlet", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(services_test::reply("share-valid.xml"), "text/xml");
        });
    }};

    void SetUp() override {
        ServicesJvmTest::SetUp();
        // The base fixture has to have the JVM running by now, and the helper needs it before the
        // two managers below are initialised.
        kelvo::JNIHelper::setJavaVM(testing_support::JavaVm::vm());
        FileUtils::getInstance()->setWritablePath(base() + "/data/");
        FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR});
        // Reloaded after the writable path has moved, so that the settings come from this test's
        // folder and not from an earlier one.
        UserDefault::reloadForTesting();
        CSingleton<ConfigTool>::getInstance()->loadData();
        SdkBridge::setCountrySource([] { return std::string("US"); });
        kelvo::ServiceServers::setAdServer(server.address());
        kelvo::ServiceServers::setLinkHosts("127.0.0.1");
        kelvo::tj::DataTJManager::init();
        kelvo::share::ShareManager::init();
        // The routes are one shared object that tests overwrite, so they are copied before the
        // first change and put back in `TearDown`.
        savedRoutes = SideModeRoutes::get();
        // A start goes straight to the level (no loading screen and its 1.3 s).
        SideModeRoutes::get().createLoadingScreen = nullptr;
        screen = Screen::create();
        scene()->addChild(screen);
        frames(1);
        // Drops what the start-up itself reported, so a test begins with an empty journal.
        JavaSide::clearJournal();
    }

public: // the cases' actions reach these
    void TearDown() override {
        // This comes first because a test's `startLevel` refers to a vector in the test's body,
        // which is already gone here. The frame below must not be able to reach it.
        SideModeRoutes::get() = savedRoutes;
        if (Scene* running = Director::getInstance()->getRunningScene()) running->removeAllChildren();
        frames(1);
        CUserInfo::resetUserInfo();
        ServicesJvmTest::TearDown();
    }
    static std::vector<std::string> sent() { return JavaSide::journalTexts(kTJ); }
    // Unlike the shops' fixture, this one does not retain the popup: the pointer is good only
    // while the parent holds it. A test must not touch a popup after a click that closes it.
    template <typename T>
    T* open(T* popup, Node* parent = nullptr) {
        (parent ? parent : screen)->addChild(popup, 10);
        seconds(0.6);
        return popup;
    }
    // Null for a missing name and also for a node that is no widget; `click` turns that into a
    // failure.
    static ui::Widget* widget(Node* root, const std::string& name) {
        return dynamic_cast<ui::Widget*>(ui::Helper::seekNodeByName(root, name));
    }
    static void click(Node* root, const std::string& name) {
        ui::Widget* w = widget(root, name);
        // The assertion ends `click` alone. The calling case goes on, and its list of events is
        // still compared.
        ASSERT_NE(w, nullptr) << name;
        const Size size = w->getContentSize();
        tap(w->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
    // The events of opening a popup are not the case's.
    static void clearAfterOpening() { JavaSide::clearJournal(); }

    Screen* screen = nullptr;
    SideModeRoutes savedRoutes;
};

// Runs a table of independent cases: a fresh profile, an empty journal, one action, then the list
// of events it must have left. A new purchase or button is covered by adding a row.
TEST_F(ShopsJvm, EachPurchaseAndTapReportsItsEvents) {
    struct Case {
        const char* what;
        std::function<void(ShopsJvm&)> act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"coin offer",
         [](ShopsJvm& t) {
             auto* shop = t.open(UIShopLayer::create());
             t.clearAfterOpening();
             // Both shop lists have a button of this name, so the search starts inside the coin
             // list and takes the first hit there.
             click(widget(shop, "ListViewCoins"), "ButtonBuy"); // offer 2
         },
         {"pay(600.0, 60.0, 2)", event("tap_shop_diamond", "index_2_buy"), event("tap_shop_diamond", "index_2")}},
        {"cat coins",
         [](ShopsJvm& t) {
             // Cat coins and tools are bought with the game's own currencies, so these two cases
             // fill the balance first and expect no `pay` call.
             t.user()->setCoins(600);
             auto* shop = t.open(UIShopLayer::create(UIShopLayer::CatCoin));
             t.clearAfterOpening();
             click(widget(shop, "ListViewCatCoin"), "ButtonBuy");
         },
         {event("tap_shop_catCoins", "index_12_buy"), event("tap_shop_catCoins", "index_12")}},
        {"a tool",
         [](ShopsJvm& t) {
             t.user()->setCatCoins(100);
             auto* popup = t.open(UIShopExchangeLayer::create(ITEM_ID_BOMB));
             t.clearAfterOpening();
             click(popup, "Button_gm");
         },
         {event("tap_shop_item", "index_0_buy")}},
        {"a pack",
         [](ShopsJvm& t) {
             auto* popup = t.open(UIShopLbExchangeLayer::create(31));
             t.clearAfterOpening();
             click(popup, "Button_Buy");
         },
         {event("tap_shop_gift", "index_31_buy"), "pay(1200.0, 1.0, 31)"}},
        {"the newbie pack",
         [](ShopsJvm& t) {
             auto* popup = t.open(NewbieGiftLayer::create());
             t.clearAfterOpening();
             click(popup, "Button_get");
         },
         {"pay(100.0, 1.0, 39)", event("tap_title", "new_gift_buy")}},
        {"the quick charge",
         [](ShopsJvm& t) {
             // The journal is not cleared after this opening: the `quick_charge` event with its
             // null label is sent by the opening and belongs to the expected list.
             auto* popup = t.open(SpeedShopLayer::create());
             click(popup, "Button_buy");
         },
         {"event(\"quick_charge\", null)", "pay(220.0, 1.0, 40)", event("click_pay", "2_0")}},
        {"the VIP pack from the map",
         [](ShopsJvm& t) {
             auto* popup = new VipGiftLayer();
             // The flag tells the popup where it was opened from, and that decides the event. With
             // false the purchase reports `vip_buy` under `tap_map`; with true, in the next case,
             // `red_gift_buy` under `tap_title`. The payment is the same in both.
             popup->init(false);
             popup->autorelease();
             t.open(popup);
             t.clearAfterOpening();
             click(popup, "Button_buy");
         },
         {event("tap_map", "vip_buy"), "pay(4000.0, 1.0, 33)"}},
        {"the VIP pack from the title",
         [](ShopsJvm& t) {
             auto* popup = new VipGiftLayer();
             popup->init(true);
             popup->autorelease();
             t.open(popup);
             t.clearAfterOpening();
             click(popup, "Button_buy");
         },
         {event("tap_title", "red_gift_buy"), "pay(4000.0, 1.0, 33)"}},
        {"the limited pack",
         [](ShopsJvm& t) {
             auto* popup = new LimitGiftLayer();
             popup->init(false);
             popup->autorelease();
             t.open(popup);
             t.clearAfterOpening();
             click(popup, "Button_buy");
         },
         {event("tap_title", "purple_gift_buy"), "pay(2900.0, 1.0, 32)"}},
        {"an energy pack and the refill",
         [](ShopsJvm& t) {
             // One pack and some coins, because this case does two things in a row: the first
             // click uses the pack and the second buys the refill. The events must come in that
             // order.
             t.user()->setToolNum(1, ITEM_ID_ENERGY_PACK_15);
             t.user()->setCoins(100);
             auto* shop = t.open(EnergyShopLayer::create());
             t.clearAfterOpening();
             click(shop, "Button_Action_9");
             click(shop, "Button_buy");
         },
         // The refill's order 3 reports what it used and bought.
         {event("tap_life", "id_9"), event("tap_life", "recover"), "use(\"3\", 1, 60.0)", "buy(\"3\", 1, 60.0)"}},
        {"the sign-in",
         [](ShopsJvm& t) {
             auto* login = t.open(LoginLayer::create());
             t.clearAfterOpening();
             click(login, "Button_Login");
         },
         {event("tap_signin", "signin")}},
        {"the lottery's free draw",
         [](ShopsJvm& t) {
             auto* lottery = t.open(LotteryLayer::create());
             t.clearAfterOpening();
             // The handler is called directly, without looking for the button; the sender may be
             // null.
             lottery->onClickFreeLottery(nullptr);
         },
         {event("click_btn", "rotary_mfzs")}},
    };
    for (const Case& c : cases) {
        // Without this, coins and items given to one case would still be there in the next. The
        // journal is cleared afterwards, so nothing the reset might report is counted.
        CUserInfo::resetUserInfo();
        JavaSide::clearJournal();
        c.act(*this);
        // Comparing whole vectors checks the order and also catches an event too many or one sent
        // twice.
        EXPECT_EQ(sent(), c.expected) << c.what;
        // Iterates over a copy, because `removeFromParent` changes the screen's own list of
        // children during the loop. The frame after it lets the removal finish before the next
        // case.
        for (Node* child : std::vector<Node*>(screen->getChildren())) child->removeFromParent();
        frames(1);
    }
}

TEST_F(ShopsJvm, SideModeReportsItsStartsAndItsPopups) {
    std::vector<int> started;
    SideModeRoutes::get().startLevel = [&](int level) { started.push_back(level); };
    user()->setCoins(100);
    // The new scene replaces the one that held `screen`, so from here on the popups name `map` as
    // their parent.
    Scene* next = runNewScene();
    LeversCopyDlic* map = LeversCopyDlic::create();
    next->addChild(map);
    frames(1);
    JavaSide::clearJournal();
    // The coins are traced through these calls: the free start takes none, the coin start takes 30
    // of the 100 and the more-plays purchase another 30, which leaves 40 for the out-of-moves
    // popup.
    map->onClickStart(nullptr);
    map->onClickStartCoin(nullptr);
    auto* more = open(OutTimesCpoyDlicLayer::create(), map);
    more->onClickBuy(nullptr);
    auto* moves = open(OutMovesCpoyDlicLayer::create(), map);
    moves->onClickBuy(nullptr);
    EXPECT_EQ(sent(), (std::vector<std::string>{event("tap_delicious", "start"), event("tap_delicious", "pay"),
                                               event("tap_delicious", "buy"), event("tap_delicious", "morestep5"),
                                               // 40 coins left do not cover order 6: the quick charge
                                               "event(\"quick_charge\", null)"}));
    // One start each from the free start, the coin start and the more-plays purchase, while the
    // out-of-moves popup starts nothing.
    EXPECT_EQ(started, (std::vector<int>{1, 1, 1}));
}

// Follows a share all the way round: the tap, the text fetched on a worker, the Java share call,
// then the result from a Java thread handed to the main thread, which starts the level.
TEST_F(ShopsJvm, ShareFromTheMorePlaysPopupStartsOnceOnItsJavaResult) {
    std::vector<int> started;
    SideModeRoutes::get().startLevel = [&](int level) { started.push_back(level); };
    user()->setCopyDlicPlayCount(0);
    Scene* next = runNewScene();
    LeversCopyDlic* map = LeversCopyDlic::create();
    next->addChild(map);
    frames(1);
    auto* more = open(OutTimesCpoyDlicLayer::create(), map);
    JavaSide::clearJournal();
    click(more, "Btn_share");
    // The share text comes from the share server on a worker, then the share screen opens.
    ASSERT_TRUE(untilAcrossThreads([] { return !JavaSide::journal(kSocial, "share").empty(); }));
    const std::vector<testing_support::JavaCall> shares = JavaSide::journal(kSocial, "share");
    EXPECT_EQ(shares[0].args.at(0).asMap().at("text"), "I cleared the level, can you beat my score?");
    EXPECT_EQ(sent(), std::vector<std::string>{event("tap_delicious", "share")});

    // The Java side reports success twice from its own threads: one start.
    for (int i = 0; i < 2; ++i) {
        // The signature means one `HashMap` argument and no return value. The thread is joined in
        // each round, so the second success arrives after the first has been delivered.
        ASSERT_TRUE(JavaSide::callOnJavaThread(kSocial, "nativeOnShareResult", "(Ljava/util/HashMap;)V",
                                               {JavaValue::map({{"retCode", "1"}})}));
        EXPECT_EQ(JavaSide::joinJavaThreads(), "");
    }
    ASSERT_TRUE(untilAcrossThreads([&] { return !started.empty(); }));
    // The wait above ends at the first start. A wrong second one would come later, so time runs on
    // before the list is compared.
    seconds(0.5);
    EXPECT_EQ(started, std::vector<int>{1});
    // A fresh profile has one share, and the two successes together use just that one.
    EXPECT_EQ(user()->getCopyDlicShareCount(), 0);
}

// The same share as above, but the popup is closed between the request and its result.
TEST_F(ShopsJvm, ShareResultAfterThePopupClosedChangesNothing) {
    std::vector<int> started;
    SideModeRoutes::get().startLevel = [&](int level) { started.push_back(level); };
    user()->setCopyDlicPlayCount(0);
    Scene* next = runNewScene();
    LeversCopyDlic* map = LeversCopyDlic::create();
    next->addChild(map);
    frames(1);
    auto* more = OutTimesCpoyDlicLayer::create();
    map->addChild(more, 333);
    seconds(0.6);
    click(more, "Btn_share");
    ASSERT_TRUE(untilAcrossThreads([] { return !JavaSide::journal(kSocial, "share").empty(); }));
    // The click and the frame have to come before the result is sent, so that the callback finds
    // its popup already gone.
    click(more, "Button_close");
    frames(1);
    ASSERT_TRUE(JavaSide::callOnJavaThread(kSocial, "nativeOnShareResult", "(Ljava/util/HashMap;)V",
                                           {JavaValue::map({{"retCode", "1"}})}));
    EXPECT_EQ(JavaSide::joinJavaThreads(), "");
    // There is no event to wait for when nothing should happen, so a fixed 60 frames give a late
    // start the chance to show itself.
    for (int i = 0; i < 60; ++i) frames(1);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(user()->getCopyDlicShareCount(), 1);
}

} // namespace
