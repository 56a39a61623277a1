// The game's statistics events as the analytics' Java class receives them: the operations
// of EventDataU with their labels, the vocabulary of the whole game (each id and label text
// exactly), and the reports of the foundation that exist so far (an order paid with coins,
// a booster paid in a level), which reach the analytics through the hooks the library fills
// when it is loaded.
#include "core/android/JNIHelper.h"
#include "foundation/CSingleton.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigTool.h"
#include "foundation/GameConfig.h"
#include "foundation/Goods.h"
#include "foundation/Services.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Node.h"
#include "services/game/EventDataU.h"
#include "services/game/GameEvents.h"
#include "services/tj/DataTJManager.h"
#include "tests/foundation/StoredSettings.h"
#include "tests/support/JvmTest.h"

#include <functional>

namespace {

using testing_support::JavaSide;

// The class whose calls the tests read back from the Java side's journal, written with slashes as
// JNI names classes.
const char kTJ[] = "com/libTJ/DataTJManagerNative";

// Builds the journal's text for an event with a label, quotes included: tap_map and vip give
// event("tap_map", "vip"). A null label is journalled without quotes, so it cannot be built with
// this.
std::string event(const std::string& id, const std::string& label) {
    return "event(\"" + id + "\", \"" + label + "\")";
}

// The tests call the C++ side and compare the journal of the Java class, so what they check is the
// arguments after the passage through JNI, with their types and their order.
class EventDataUTest : public testing_support::JvmTest {
protected:
    // The order matters: the virtual machine has to run before it is handed to the library, and
    // init needs it to reach the Java class. The journal is cleared last, so calls made while
    // starting are not taken for events of a test.
    void SetUp() override {
        JvmTest::SetUp();
        kelvo::JNIHelper::setJavaVM(testing_support::JavaVm::vm());
        kelvo::tj::DataTJManager::init();
        JavaSide::clearJournal();
    }
    static std::vector<std::string> sent() { return JavaSide::journalTexts(kTJ); }
};

// Level numbers in use_tool, start_level and end_level are padded to three digits: 7 gives "007"
// and 45 gives "045", while 1234 stays whole. The parts of a label are joined with '_', so level 7
// and tool 4 give "007_4". An advertisement shown is reported under click_btn, and
// onEventLevelFinish sends nothing at all.
TEST_F(EventDataUTest, OperationsAndTheirLabels) {
    struct Case {
        std::function<void()> call;
        std::vector<std::string> expected;
    };
    // Whole amounts are passed as floating point and so come out as "220.0", while counts and
    // source numbers stay whole. The overloads with a name carry it along with a count: the bomb
    // bonus arrives as one item at 48.0 from source 12.
    const Case cases[] = {
        {[] { EventDataU::onEvent("tap_map", "vip"); }, {event("tap_map", "vip")}},
        {[] { EventDataU::onEvent("level_12", "score", 5000); }, {"eventValue(\"level_12\", {key=score}, 5000)"}},
        {[] { EventDataU::onEventClickPay("2", 0); }, {event("click_pay", "2_0")}},
        {[] { EventDataU::onEventUseTool(7, 4); }, {event("use_tool", "007_4")}},
        {[] { EventDataU::onEventUseTool(123, 2); }, {event("use_tool", "123_2")}},
        {[] { EventDataU::onEventUseTool(1234, 0); }, {event("use_tool", "1234_0")}},
        {[] { EventDataU::onEventUseTool(0, 6); }, {event("use_tool", "000_6")}},
        {[] { EventDataU::onEventStartLevel(7); }, {event("start_level", "007")}},
        {[] { EventDataU::onEventEndLevel(45, 3); }, {event("end_level", "045_3")}},
        {[] { EventDataU::onEventClickBtn(104); }, {event("click_btn", "104")}},
        {[] { EventDataU::onEventPayResult("gift", 1, 0); }, {event("pay_result", "gift_1_0")}},
        {[] { EventDataU::onEventShowAd("home"); }, {event("click_btn", "home")}},
        {[] { EventDataU::onEventLevelFinish("1", "2"); }, {}},
        {[] { EventDataU::onEventPay(220, 1, 40); }, {"pay(220.0, 1.0, 40)"}},
        {[] { EventDataU::onEventPay(6, "pack", 1, 6, 31); }, {"pay(6.0, \"pack\", 1, 6.0, 31)"}},
        {[] { EventDataU::onEventBonus(10, 8); }, {"bonus(10.0, 8)"}},
        {[] { EventDataU::onEventBonus("bomb", 1, 48, 12); }, {"bonus(\"bomb\", 1, 48.0, 12)"}},
        {[] { EventDataU::onEventUse("video_relive", 1, 0); }, {"use(\"video_relive\", 1, 0.0)"}},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so the comparison holds the complete list of calls: an extra call
        // fails a row just as a missing one does, and the row that expects nothing is a real
        // check.
        JavaSide::clearJournal();
        c.call();
        // The row that expects no call has no first element to print, so its list must not be
        // indexed.
        EXPECT_EQ(sent(), c.expected) << (c.expected.empty() ? "(nothing)" : c.expected[0]);
    }
    // A plain number as text: the sign is kept and nothing is padded, unlike the level numbers
    // above.
    EXPECT_EQ(EventDataU::getLocation(-5), "-5");
    EXPECT_EQ(EventDataU::getLocation(2048), "2048");
}

// Every custom event of the game, built from the vocabulary, against the analytics' texts.
TEST_F(EventDataUTest, VocabularyOfTheGame) {
    using E = GameEvents;
    // Each row has the pair built from the vocabulary first and the literal texts it must give
    // second. The texts are written out and not taken from the constants, so changing a constant
    // fails here; case and underscores count, as in "freeEnergy" beside "new_guide". Level ids
    // made by levelId are not padded: 3 gives "level_3", where start_level would report "003". The
    // pairs hold std::string, so constants and built texts fit the same table.
    const std::pair<std::string, std::string> built[][2] = {
        {{E::NEW_GUIDE, E::showGuide(104)}, {"new_guide", "show_104"}},
        {{E::NEW_GUIDE, E::finishGuide(104)}, {"new_guide", "finish_104"}},
        {{E::levelId(12), E::LEVEL_STOP}, {"level_12", "stop"}},
        {{E::levelId(12), E::levelStopChoice(E::STOP_RESTART)}, {"level_12", "stop_1"}},
        {{E::levelId(12), E::levelStopChoice(E::STOP_BACK_TO_MAP)}, {"level_12", "stop_2"}},
        {{E::levelId(12), E::levelStopChoice(E::STOP_RESUME)}, {"level_12", "stop_3"}},
        {{E::levelId(3), E::LEVEL_WIN_NEXT}, {"level_3", "win_next"}},
        {{E::levelId(3), E::LEVEL_FAIL_CANCEL}, {"level_3", "fail_cancel"}},
        {{E::levelId(3), E::LEVEL_RESTART}, {"level_3", "restart"}},
        {{E::levelId(3), E::LEVEL_RELIVE_CANCEL}, {"level_3", "relive_cancel"}},
        {{E::levelId(3), E::LEVEL_RESURGENCE}, {"level_3", "resurgence"}},
        {{E::TAP_GAME, E::boosterTap(0)}, {"tap_game", "bomb"}},
        {{E::TAP_GAME, E::boosterTap(2)}, {"tap_game", "rainbow"}},
        {{E::TAP_GAME, E::boosterTap(4)}, {"tap_game", "hammer"}},
        {{E::TAP_GAME, E::boosterTap(6)}, {"tap_game", "add5"}},
        {{E::TAP_GAME, E::boosterTap(7)}, {"tap_game", "refresh"}},
        {{E::TAP_LIFE, E::LIFE_RECOVER}, {"tap_life", "recover"}},
        {{E::TAP_LIFE, E::lifePack(9)}, {"tap_life", "id_9"}},
        {{E::TAP_TITLE, E::TITLE_START}, {"tap_title", "start"}},
        {{E::TAP_TITLE, E::TITLE_NEW_GIFT}, {"tap_title", "new_gift"}},
        {{E::TAP_TITLE, E::TITLE_NEW_GIFT_BUY}, {"tap_title", "new_gift_buy"}},
        {{E::TAP_TITLE, E::TITLE_RED_GIFT}, {"tap_title", "red_gift"}},
        {{E::TAP_TITLE, E::TITLE_RED_GIFT_BUY}, {"tap_title", "red_gift_buy"}},
        {{E::TAP_TITLE, E::TITLE_PURPLE_GIFT}, {"tap_title", "purple_gift"}},
        {{E::TAP_TITLE, E::TITLE_PURPLE_GIFT_BUY}, {"tap_title", "purple_gift_buy"}},
        {{E::TAP_TITLE, E::TITLE_FREE}, {"tap_title", "free"}},
        {{E::TAP_TITLE, E::TITLE_FREE_RECEIVE}, {"tap_title", "free_receive"}},
        {{E::TAP_TITLE, E::TITLE_THANKSGIVING_PACK_BUY}, {"tap_title", "thanksgiving_pack_buy"}},
        {{E::TAP_MAP, E::mapLevel(27)}, {"tap_map", "map27"}},
        {{E::TAP_MAP, E::mapChest(5)}, {"tap_map", "get_chests_5"}},
        {{E::TAP_MAP, E::MAP_VIP}, {"tap_map", "vip"}},
        {{E::TAP_MAP, E::MAP_VIP_BUY}, {"tap_map", "vip_buy"}},
        {{E::TAP_MAP, E::MAP_FREE_ENERGY}, {"tap_map", "freeEnergy"}},
        {{E::TAP_MAP, E::MAP_DAILY_TASK}, {"tap_map", "dailytask"}},
        {{E::TAP_MAP, E::MAP_NEW_TASK}, {"tap_map", "newTask"}},
        {{E::TAP_MAP, E::MAP_BAG}, {"tap_map", "bag"}},
        {{E::TAP_MAP, E::MAP_DIAMOND}, {"tap_map", "diamond"}},
        {{E::TAP_MAP, E::MAP_DIAMOND_FREE}, {"tap_map", "diamond_free"}},
        {{E::TAP_MAP, E::MAP_CAT_COINS}, {"tap_map", "catCoins"}},
        {{E::TAP_MAP, E::MAP_LIFE}, {"tap_map", "life"}},
        {{E::TAP_MAP, E::MAP_SHOP}, {"tap_map", "shop"}},
        {{E::TAP_MAP, E::MAP_THANKSGIVING}, {"tap_map", "thanksgiving"}},
        {{E::TAP_MAP, E::MAP_STAR_AWARD}, {"tap_map", "starAward"}},
        {{E::TAP_MAP, E::MAP_WHEEL}, {"tap_map", "wheel"}},
        {{E::TAP_MAP, E::MAP_DELICIOUS}, {"tap_map", "delicious"}},
        {{E::TAP_MAP, E::MAP_BACK}, {"tap_map", "retuen"}},
        {{E::TAP_MAP, E::MAP_HELP}, {"tap_map", "help"}},
        {{E::TAP_MAP, E::MAP_SIGNIN}, {"tap_map", "signin"}},
        {{E::TAP_MAP, E::MAP_OUT}, {"tap_map", "out"}},
        {{E::TAP_SIGNIN, E::SIGNIN_SIGNIN}, {"tap_signin", "signin"}},
        {{E::TAP_WHEEL, E::WHEEL_START}, {"tap_wheel", "start"}},
        {{E::TAP_DELICIOUS, E::DELICIOUS_START}, {"tap_delicious", "start"}},
        {{E::TAP_DELICIOUS, E::DELICIOUS_PAY}, {"tap_delicious", "pay"}},
        {{E::TAP_DELICIOUS, E::DELICIOUS_MORE_STEP5}, {"tap_delicious", "morestep5"}},
        {{E::TAP_DELICIOUS, E::DELICIOUS_BUY}, {"tap_delicious", "buy"}},
        {{E::TAP_DELICIOUS, E::DELICIOUS_SHARE}, {"tap_delicious", "share"}},
        {{E::TAP_DELICIOUS, E::DELICIOUS_FINISH}, {"tap_delicious", "finish"}},
        {{E::TAP_SHOP_DIAMOND, E::shopIndex(4)}, {"tap_shop_diamond", "index_4"}},
        {{E::TAP_SHOP_DIAMOND, E::shopIndexBought(4)}, {"tap_shop_diamond", "index_4_buy"}},
        {{E::TAP_SHOP_CAT_COINS, E::shopIndexBought(12)}, {"tap_shop_catCoins", "index_12_buy"}},
        {{E::TAP_SHOP_ITEM, E::shopIndex(2)}, {"tap_shop_item", "index_2"}},
        {{E::TAP_SHOP_GIFT, E::shopIndexBought(31)}, {"tap_shop_gift", "index_31_buy"}},
        {{E::CLICK_BTN, EventDataU::eventIntToString(E::BTN_STORE)}, {"click_btn", "104"}},
        {{E::CLICK_BTN, EventDataU::eventIntToString(E::BTN_REDEEM)}, {"click_btn", "103"}},
    };
    // Sends the built pair through the real call, so the row checks the whole way to Java and not
    // just two equal texts in C++.
    for (const auto& row : built) {
        JavaSide::clearJournal();
        EventDataU::onEvent(row[0].first, row[0].second);
        EXPECT_EQ(sent(), std::vector<std::string>{event(row[1].first, row[1].second)});
    }
    // A booster without a label of its own gives an empty text. The numbers are not a closed
    // range: 2 and 4 have labels, 3 between them has none.
    EXPECT_EQ(E::boosterTap(3), "");

    // From here on the journal is cleared once and the calls are compared as one list, so their
    // order counts as well. A call added to this part needs its line at the same place in the
    // expected list.
    JavaSide::clearJournal();
    EventDataU::onEventClickPay("7", 0);
    EventDataU::onEventUseTool(7, 4);
    EventDataU::onEvent(E::levelId(7), E::VALUE_SCORE, 3200);
    EventDataU::onEvent(E::levelId(7), E::VALUE_LEFT_STEP, 5);
    EventDataU::onEvent(E::levelId(7), E::VALUE_USED_STEP, 20);
    // A null label must reach Java as null. The finishLevel call two lines below passes an empty
    // string, which arrives as "" and not as null, so the two must not be merged on the way.
    kelvo::tj::DataTJManager::event(E::QUICK_CHARGE, nullptr);
    kelvo::tj::DataTJManager::startLevel(E::UI_MAP);
    kelvo::tj::DataTJManager::finishLevel(E::UI_TITLE, "");
    // The source number is the last argument and tells payments apart: 40 for the quick charge,
    // then 39, 33 and 32 for the three gifts. The amounts keep their fraction, as in 1.99.
    EventDataU::onEventPay(E::QUICK_CHARGE_MONEY, 1, E::PAY_SOURCE_QUICK_CHARGE);
    EventDataU::onEventPay(1.99, 1, E::PAY_SOURCE_NEWBIE_GIFT);
    EventDataU::onEventPay(2.99, 1, E::PAY_SOURCE_VIP_GIFT);
    EventDataU::onEventPay(0.99, 1, E::PAY_SOURCE_LIMIT_GIFT);
    EventDataU::onEventBonus(E::FREE_COINS_BONUS, E::BONUS_SOURCE_FREE_COINS);
    // Each wheel prize brings its own item, count and price, and the source 12 is shared. Count
    // and price are separate arguments: life arrives as 5 and 17.0, the other three with a count
    // of 1.
    for (const E::WheelBonus& b : {E::WHEEL_BOMB, E::WHEEL_DYEING, E::WHEEL_LIFE, E::WHEEL_HAMMER})
        EventDataU::onEventBonus(b.item, b.count, b.price, E::BONUS_SOURCE_WHEEL);
    EventDataU::onEventUse(E::USE_RESURGENCE, 1, 90);
    EventDataU::onEventUse(E::USE_VIDEO_RELIVE, 1, 0);
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          event("click_pay", "7_0"),
                          event("use_tool", "007_4"),
                          "eventValue(\"level_7\", {key=score}, 3200)",
                          "eventValue(\"level_7\", {key=level_left_step}, 5)",
                          "eventValue(\"level_7\", {key=level_used_step}, 20)",
                          "event(\"quick_charge\", null)",
                          "startLevel(\"ui_map\")",
                          "finishLevel(\"ui_title\", \"\")",
                          "pay(220.0, 1.0, 40)",
                          "pay(1.99, 1.0, 39)",
                          "pay(2.99, 1.0, 33)",
                          "pay(0.99, 1.0, 32)",
                          "bonus(10.0, 8)",
                          "bonus(\"bomb\", 1, 48.0, 12)",
                          "bonus(\"dyeing\", 1, 68.0, 12)",
                          "bonus(\"life\", 5, 17.0, 12)",
                          "bonus(\"hammer\", 1, 8.0, 12)",
                          "use(\"resurgence\", 1, 90.0)",
                          "use(\"video_relive\", 1, 0.0)",
                      }));
}

// The foundation's own reports, through the hooks the library filled at load.
class FoundationReportsTest : public EventDataUTest {
protected:
    // The base class comes first, since the reports need the Java side. The search path must be
    // set before loadData, which reads the game's configuration that the costs below are taken
    // from. The journal is cleared again at the end so that a test begins with no reports.
    void SetUp() override {
        EventDataUTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR});
        CSingleton<ConfigTool>::getInstance()->loadData();
        root = engine::Node::create();
        scene()->addChild(root);
        screen.node = root;
        // Does nothing, but gives an order a screen to send its messages to without a real one
        // behind it.
        screen.sendMessage = [](int, int) {};
        JavaSide::clearJournal();
    }
    // Costs are read from the configuration, so the tests keep working when a price in the data
    // changes. The index must belong to an existing order, because the result is used without a
    // check.
    static int cost(int index) { return GameConfig::sharedConfig()->getOrderInfoByIndex(index)->cost; }
    // Java receives the price as a floating point number and the journal prints it that way, so a
    // cost of 90 is expected as "90.0".
    static std::string price(int index) { return std::to_string(cost(index)) + ".0"; }

    foundation_test::StoredSettings settings;
    engine::Node* root = nullptr;
    GoodsScreen screen;
};

// Checked apart from the reports themselves: with an empty hook the tests below would just show
// missing journal lines, and this one tells why.
TEST_F(FoundationReportsTest, HooksAreFilledWhenTheLibraryLoads) {
    EXPECT_TRUE(static_cast<bool>(Services::get().tjUse));
    EXPECT_TRUE(static_cast<bool>(Services::get().tjBuy));
}

// An energy refill paid with coins reports its use ("3"), then the purchase of its item.
TEST_F(FoundationReportsTest, OrderPaidWithCoins) {
    const OrderInfo* order = GameConfig::sharedConfig()->getOrderInfoByIndex(3);
    // Stops the test here if the order is missing, since its itemId is read further down.
    ASSERT_NE(order, nullptr);
    // Five coins more than the cost, so the order can be paid and the result, which is the cost,
    // differs from the coins held.
    CUserInfo::sharedUserInfo()->setCoins(cost(3) + 5);
    EXPECT_EQ(Goods::orderByIndex(screen, 3), cost(3));
    const std::string item = std::to_string(order->itemId);
    // The two reports name different things: the use carries the order's index, "3", and the
    // purchase carries the item's id from the configuration. Both have the same count and price,
    // and the use must come first.
    EXPECT_EQ(sent(), (std::vector<std::string>{"use(\"3\", 1, " + price(3) + ")",
                                                "buy(\"" + item + "\", 1, " + price(3) + ")"}));
}

// A booster spent in a level, from stock and then paid with coins.
TEST_F(FoundationReportsTest, BoosterSpentInALevel) {
    CUserInfo* user = CUserInfo::sharedUserInfo();
    // One booster in stock and coins for exactly one more, so two calls use up both and the third
    // finds neither.
    user->setToolNum(1, 6);
    user->setCoins(cost(6));
    EXPECT_EQ(user->useToolOfCost(6), 1);
    EXPECT_EQ(user->useToolOfCost(6), 1);
    EXPECT_EQ(user->useToolOfCost(6), 1); // neither left: nothing paid or reported, still 1
    const std::string use = "use(\"6\", 1, " + price(6) + ")";
    // Two equal lines for three calls: the booster from stock is reported with the same price as
    // the one paid with coins. The return value is 1 all three times, so the journal is what shows
    // that the third call spent nothing.
    EXPECT_EQ(sent(), (std::vector<std::string>{use, use}));
}

} // namespace
