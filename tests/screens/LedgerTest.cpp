// The goods ledger of the shops and panels: for each panel's main path, the profile's
// balances before and after (coins, cat coins, energy and the stored item counts), and what
// is saved at once and what waits for the profile's next save.
#include "foundation/CUserInfo.h"
#include "foundation/ConfigManage.h"
#include "foundation/TaskManager.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"
#include "screens/BagLayer.h"
#include "screens/EnergyShopLayer.h"
#include "screens/LoginLayer.h"
#include "screens/LotteryLayer.h"
#include "screens/NewbieGiftLayer.h"
#include "screens/ScreenWidgets.h"
#include "screens/SpeedShopLayer.h"
#include "screens/UIDailyTaskLayer.h"
#include "screens/UIShopExchangeLayer.h"
#include "screens/UIShopLayer.h"
#include "screens/UIShopLbExchangeLayer.h"
#include "tests/screens/ShopsFixture.h"

#include <map>

using namespace engine;

// GCC 12 takes the maps inside the table of cases below for uninitialised at -O2 (a known
// false positive of aggregates holding std::map).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
using W = ScreenWidgets;

namespace {

// Compares the profile's balances before and after one action in each shop or panel. A case holds
// a start state, an action that opens the panel and taps its button, and the expected end state.
// The set helper writes the start into the shared profile, and now reads the result back for the
// item ids the case names. The cases share one fixture and run in table order, so whatever set
// does not overwrite carries over to the next. The second test uses a restart to tell what was
// saved at once from what was only in memory.
struct Balances {
    unsigned coins = 0, catCoins = 0, energy = 0;
    std::map<int, int> items; // item id -> stored count
};

class Ledger : public shops_test::ShopsFixture {
protected:
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
    static T_ITEM_BAG findItem(int id) { return ConfigManage::getInstance()->getItemBag()->getVecItems(id); }
    // Coins, cat coins and energy are overwritten each time, but an item id missing from the map
    // keeps the count it had.
    static void set(const Balances& b) {
        user()->setCoins(b.coins);
        user()->setCatCoins(b.catCoins);
        user()->setEnergys(b.energy);
        // setToolNum takes the count first and the id second, the reverse of the map's pairs.
        for (auto [id, count] : b.items) user()->setToolNum(count, id);
    }
    // The argument supplies just the item ids to read; its numbers are ignored. The result has the
    // same keys as the expected map, so comparing the two maps compares the counts, and a change
    // to an item the case does not name goes unseen.
    static Balances now(const Balances& like) {
        Balances b;
        b.coins = user()->getCoins();
        b.catCoins = user()->getCatCoins();
        b.energy = user()->getEnergys();
        for (auto [id, count] : like.items) b.items[id] = CUserInfo::getToolNum(id);
        return b;
    }
};

TEST_F(Ledger, EachPanelsMainPathSpendsAndGrantsThroughTheProfile) {
    struct Case {
        const char* panel;
        const char* action;
        Balances before;
        std::function<void()> act;
        Balances after;
    };
    // The numbers in a state are coins, cat coins and energy, followed by the item counts. The
    // actions capture the fixture for its helpers and run later, in the loop, after the start
    // state has been set.
    const Case cases[] = {
        {"UIShopLayer", "coin offer 2 (60 coins)", {5, 0, 30, {}},
         [this] {
             auto* shop = open(UIShopLayer::create());
             // The first row of the list is the 60-coin offer: 5 + 60 = 65.
             tapWidget(W::find<ui::ListView>(shop, "ListViewCoins")->getItems()[0], "ButtonBuy");
         },
         {65, 0, 30, {}}},
        {"UIShopLayer", "cat coins 12 (60 for 600 coins)", {650, 1, 30, {}},
         [this] {
             auto* shop = open(UIShopLayer::create(UIShopLayer::CatCoin));
             // Coins pay for this one: 650 - 600 = 50, while the cat coins go from 1 to 1 + 60 =
             // 61.
             tapWidget(W::find<ui::ListView>(shop, "ListViewCatCoin")->getItems()[0], "ButtonBuy");
         },
         {50, 61, 30, {}}},
        {"UIShopExchangeLayer", "two hammers (20 cat coins each)", {0, 45, 30, {{ITEM_ID_HAMMER, 0}}},
         [this] {
             auto* popup = open(UIShopExchangeLayer::create(ITEM_ID_HAMMER));
             // Raises the amount from one to two before the purchase, so the price is 2 * 20 and
             // 45 - 40 = 5 cat coins stay. Without this tap one hammer is bought, as in the second
             // test.
             tapWidget(popup, "Button_zj");
             tapWidget(popup, "Button_gm");
         },
         {0, 5, 30, {{ITEM_ID_HAMMER, 2}}}},
        {"UIShopLbExchangeLayer", "pack 31 (300 coins, 2 bombs, 2 rainbows)", {0, 0, 30, {{0, 0}, {2, 0}}},
         [this] { tapWidget(open(UIShopLbExchangeLayer::create(31)), "Button_Buy"); },
         {300, 0, 30, {{0, 2}, {2, 2}}}},
        {"NewbieGiftLayer", "pack 39 (200 coins, a bomb, a hammer)", {10, 0, 30, {{0, 0}, {4, 0}}},
         [this] { tapWidget(open(NewbieGiftLayer::create()), "Button_get"); },
         {210, 0, 30, {{0, 1}, {4, 1}}}},
        {"SpeedShopLayer", "220 coins", {1, 0, 30, {}},
         [this] { tapWidget(open(SpeedShopLayer::create()), "Button_buy"); },
         {221, 0, 30, {}}},
        {"EnergyShopLayer", "use an energy pack of 15", {0, 0, 10, {{9, 2}}},
         [this] { tapWidget(open(EnergyShopLayer::create()), "Button_Action_9"); },
         {0, 0, 25, {{9, 1}}}},
        {"EnergyShopLayer", "the refill (order 3, 60 coins)", {100, 0, 0, {}},
         [this] { tapWidget(open(EnergyShopLayer::create()), "Button_buy"); },
         {40, 0, 30, {}}},
        {"BagLayer", "use an energy pack of 5", {0, 0, 20, {{8, 1}}},
         [this] {
             auto* bag = open(BagLayer::create());
             // Opens the detail directly for the first cell, with the record of item 8. The use
             // button belongs to that detail, which is then searched for inside the bag.
             bag->openDetail(dynamic_cast<ui::Widget*>(bag->getList()->getItems()[0]->getChildren()[0]),
                             findItem(8));
             tapWidget(findKind<BagItemDetail>(bag), "Button_sy");
         },
         {0, 0, 25, {{8, 0}}}},
        {"LoginLayer", "day 1 (50 coins)", {0, 0, 30, {}},
         [this] { tapWidget(open(LoginLayer::create()), "Button_Login"); },
         {50, 0, 30, {}}},
        {"LotteryLayer", "a paid draw (10 coins) and its prize", {10, 0, 30, {}},
         [this] {
             // A table with a single prize takes the chance out of the draw. It is written before
             // the panel is created, and its 7 of item 14 arrive as 7 cat coins, while the 10
             // coins pay for the draw.
             files.write("config/LotteryConfig.csv", "id,a,b,count,probability\n14,,,7,1\n");
             tapWidget(open(LotteryLayer::create()), "Button_buy");
             // The prize needs time to arrive; the balances are read as soon as the action
             // returns.
             seconds(2.6);
         },
         {0, 7, 30, {}}},
        {"UIDailyTaskLayer", "the first chest (50 coins)", {0, 0, 30, {}},
         [this] {
             // Two completed tasks are stored before the panel is created, which is enough for the
             // first chest to pay out.
             UserDefault::getInstance()->setIntegerForKey("TASK_DAILY_COMPLETE_COUNT", 2);
             tapWidget(static_cast<ui::Widget*>(open(UIDailyTaskLayer::create())->getChests()[0]));
         },
         {50, 0, 30, {}}},
    };
    for (const Case& c : cases) {
        set(c.before);
        c.act();
        const Balances after = now(c.after);
        // These checks do not stop the test, so one failing panel still lets the others run, and
        // the text names the case.
        EXPECT_EQ(after.coins, c.after.coins) << c.panel << ": " << c.action;
        EXPECT_EQ(after.catCoins, c.after.catCoins) << c.panel << ": " << c.action;
        EXPECT_EQ(after.energy, c.after.energy) << c.panel << ": " << c.action;
        EXPECT_EQ(after.items, c.after.items) << c.panel << ": " << c.action;
        // Goes over a copy of the children, because each removal changes the screen's own list.
        // Clearing the screen keeps one case's panel out of the next case's way.
        for (Node* child : std::vector<Node*>(screen->getChildren())) child->removeFromParent();
        frames(1);
    }
}

// Coins and cat coins and the item counts reach storage at once; energy used from a pack
// waits for the profile's next save (as the energy shop and the bag leave it).
TEST_F(Ledger, WhatIsSavedAtOnceSurvivesARestart) {
    set({0, 45, 10, {{ITEM_ID_HAMMER, 0}, {ITEM_ID_ENERGY_PACK_15, 1}}});
    // Puts the starting energy of 10 into storage, so that the restart has a known value to come
    // back to.
    user()->saveUserInfo();
    auto* popup = open(UIShopExchangeLayer::create(ITEM_ID_HAMMER));
    tapWidget(popup, "Button_gm");
    auto* shop = open(EnergyShopLayer::create());
    tapWidget(shop, "Button_Action_9");
    // Shows that the pack did work in memory. Without this check, the 10 after the restart could
    // also mean that the tap did nothing.
    ASSERT_EQ(user()->getEnergys(), 25u);
    UserDefault::getInstance()->flush(); // the item counts' own store, as the engine keeps it
    restart();
    // One hammer at 20 was bought: 45 - 20 = 25. The energy before the restart was also 25, but
    // that is a separate balance.
    EXPECT_EQ(user()->getCatCoins(), 25u);
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_HAMMER), 1);
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_ENERGY_PACK_15), 0);
    EXPECT_EQ(user()->getEnergys(), 10u); // not saved by the use
}

} // namespace
