// Goods and rewards: grants by item id and shop pack, charge offers, coin spending, tool
// orders and the use of bag items, against a fresh profile on the sample game.
#include "foundation/Goods.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigManage.h"
#include "foundation/ConfigTool.h"
#include "foundation/MainLayer.h"
#include "foundation/MainLooper.h"
#include "foundation/Services.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/foundation/StoredSettings.h"
#include "tests/foundation/TableFiles.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

struct Message {
    int kind, first;
    bool operator==(const Message& o) const { return kind == o.kind && first == o.first; }
};

// A fresh profile on the sample game, with the services' hooks recording what they are asked.
class GoodsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        foundation_test::useSampleData();
        CSingleton<ConfigTool>::getInstance()->loadData();
        Services& services = Services::get();
        services.showToast = [this](engine::Scene*, const std::string& text, int longFlag) {
            EXPECT_EQ(longFlag, 1);
            toasts.push_back(text);
        };
        services.playEffect = [this](const std::string& path) { sounds.push_back(path); };
        services.tjUse = [this](const char* item, int count, double price) {
            stats.push_back("use " + std::string(item) + " " + std::to_string(count) + " " +
                            std::to_string(int(price)));
        };
        services.tjBuy = [this](const char* item, int count, double price) {
            stats.push_back("buy " + std::string(item) + " " + std::to_string(count) + " " +
                            std::to_string(int(price)));
        };
        services.createPopup = [this](GiftPopup kind, std::function<void()> onDone) {
            EXPECT_EQ(kind, GiftPopup::SpeedShop);
            popupDone = std::move(onDone);
            return engine::Node::create();
        };
        root = engine::Node::create();
        scene()->addChild(root);
        screen.node = root;
        screen.sendMessage = [this](int kind, int first) { messages.push_back({kind, first}); };
        screen.stopEnergyGetter = [this] { ++energyGetterStops; };
        screen.chargeCallback = &chargeCallback;
        user = CUserInfo::sharedUserInfo();
    }

    int toolCount(int id) { return CUserInfo::getToolNum(id); }
    int popupZ() {
        int z = 0, count = 0;
        for (engine::Node* child : root->getChildren()) z = child->getLocalZOrder(), ++count;
        return count == 1 ? z : -count;
    }

    foundation_test::StoredSettings settings;
    GoodsScreen screen;
    engine::Node* root = nullptr;
    CUserInfo* user = nullptr;
    std::function<void(int, std::string)> chargeCallback;
    std::function<void()> popupDone;
    std::vector<std::string> toasts, sounds, stats;
    std::vector<Message> messages;
    int energyGetterStops = 0;
};

TEST_F(GoodsTest, RewardsByItemIdAndNestedPacks) {
    user->setEnergys(10);
    const int bomb = toolCount(0), rainbow = toolCount(2), hammer = toolCount(4), reshuffle = toolCount(7);
    Goods::getReward(ITEM_ID_COIN, -1);
    EXPECT_EQ(user->getCoins(), 10u);
    Goods::getReward(ITEM_ID_COIN, 25);
    EXPECT_EQ(user->getCoins(), 35u);
    Goods::getReward(ITEM_ID_ENERGY, -1);
    EXPECT_EQ(user->getEnergys(), 11u);
    Goods::getReward(ITEM_ID_CATCOIN, 7);
    EXPECT_EQ(user->getCatCoins(), 7u);
    Goods::getReward(ITEM_ID_RESHUFFLE, -1);
    EXPECT_EQ(toolCount(7), reshuffle + 1);
    Goods::getReward(ITEM_ID_FIVE_MOVES, 3);
    EXPECT_EQ(toolCount(6), 3);

    // Pack 55 holds packs 31 (300 coins, 2 bombs, 2 rainbows) and 39 (200 coins, a bomb, a hammer).
    Goods::getReward(E_ITEM_ID(55), 1);
    EXPECT_EQ(user->getCoins(), 535u);
    EXPECT_EQ(toolCount(0), bomb + 3);
    EXPECT_EQ(toolCount(2), rainbow + 2);
    EXPECT_EQ(toolCount(4), hammer + 1);
    EXPECT_EQ(toolCount(55), 0); // a pack is not held as a count

    // Every grant is saved: a restart finds the coins.
    CUserInfo::resetUserInfo();
    engine::UserDefault::reloadForTesting();
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCoins(), 535u);
}

TEST_F(GoodsTest, PacksThatHoldThemselvesOrLackCountsEnd) {
    foundation_test::TableFiles files;
    files.write("config/ShopGift.csv", "h\n31,loop,0,0,\"1,31\",\"5,1\"\n32,short,0,0,\"1,14\",7\n"
                                       "33,a,0,0,\"1,39\",\"1,1\"\n39,b,0,0,\"33,14\",\"1,2\"\n");
    Goods::getReward(ITEM_ID_PACK_31, 1);
    EXPECT_EQ(user->getCoins(), 5u);
    Goods::getReward(ITEM_ID_PACK_32, 1);
    EXPECT_EQ(user->getCoins(), 12u);
    EXPECT_EQ(user->getCatCoins(), 0u);
    Goods::getReward(ITEM_ID_PACK_33, 1); // 33 -> 39 -> 33 again: skipped
    EXPECT_EQ(user->getCoins(), 13u);
    EXPECT_EQ(user->getCatCoins(), 2u);

    // The pairs of column 1, which in this table holds names: nothing is granted.
    Goods::giveRewardById(31);
    files.write("config/ShopGift.csv", "h\n7,1:4|14:3,0,0\n");
    Goods::giveRewardById(7);
    EXPECT_EQ(user->getCoins(), 17u);
    EXPECT_EQ(user->getCatCoins(), 5u);
    Goods::giveRewardById(8);
    EXPECT_EQ(user->getCoins(), 17u);
}

TEST_F(GoodsTest, ChargeOffersDeliverTheirGoods) {
    const struct {
        int id;
        unsigned coins, catCoins;
        const char* toast;
    } offers[] = {
        {8, 0, 0, "购买成功！获得400"},    // no coins, the record's amount in the toast
        {9, 220, 0, "购买成功！获得220"},  // no record
        {10, 120, 0, "购买成功！获得120"}, // whatever the record says
        {11, 400, 0, "购买成功！获得400"},     {5, 360, 0, "购买成功！获得360"},
        {14, 0, 220, "兑换成功！获得220猫币"}, {40, 0, 0, "购买成功！获得0"},
    };
    int calls = 0;
    for (const auto& offer : offers) {
        const unsigned coins = user->getCoins(), catCoins = user->getCatCoins();
        toasts.clear(), messages.clear(), sounds.clear();
        user->setIsNoAd(false);
        Goods::chargeByIndex(screen, offer.id, [&](int result, std::string) {
            EXPECT_EQ(result, 1);
            ++calls;
        });
        EXPECT_EQ(MainLayer::s_iChargeId, offer.id);
        EXPECT_EQ(user->getCoins() - coins, offer.coins) << offer.id;
        EXPECT_EQ(user->getCatCoins() - catCoins, offer.catCoins) << offer.id;
        EXPECT_TRUE(user->getIsNoAd());
        EXPECT_EQ(messages, (std::vector<Message>{{1, offer.id}}));
        EXPECT_EQ(toasts, std::vector<std::string>{offer.toast});
        EXPECT_EQ(sounds, std::vector<std::string>{"sounds/key_earned.mp3"});
    }
    EXPECT_EQ(calls, 7);
    Goods::chargeSuccess(screen, 2, 0); // the stored callback answers again
    EXPECT_EQ(calls, 8);
}

TEST_F(GoodsTest, SpendingAndToolOrders) {
    EXPECT_EQ(Goods::spendCoins(screen, 0), 0);
    EXPECT_TRUE(toasts.empty() && messages.empty());
    EXPECT_EQ(popupZ(), 0); // nothing opened

    user->setCoins(100);
    EXPECT_EQ(Goods::spendCoins(screen, 30), 30);
    EXPECT_EQ(user->getCoins(), 70u);
    EXPECT_EQ(messages, (std::vector<Message>{{2, 0}}));
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("TASK_CONSUMPTION_1"), 30); // reported
    EXPECT_EQ(Goods::spendCoins(screen, 71), 0);
    EXPECT_EQ(user->getCoins(), 70u);
    EXPECT_EQ(popupZ(), 33333);
    root->removeAllChildren();

    // Order 3 refills energy for the booster table's coin cost of tool 3 (60).
    user->setEnergys(5);
    messages.clear(), toasts.clear();
    int done = 0;
    EXPECT_EQ(Goods::orderByIndex(screen, 3, [&] { ++done; }), 60);
    EXPECT_EQ(user->getCoins(), 10u);
    EXPECT_EQ(user->getEnergys(), 30u);
    EXPECT_EQ(energyGetterStops, 1);
    EXPECT_EQ(messages, (std::vector<Message>{{2, 3}}));
    EXPECT_EQ(toasts, std::vector<std::string>{"购买成功！获得%d"});
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/SFX/powerup_buy.mp3"});
    EXPECT_EQ(stats, (std::vector<std::string>{"use 3 1 60", "buy 3 1 60"}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("TASK_CONSUMPTION_1"), 30); // not reported

    // Too few coins for order 7 (25): the quick shop opens and nothing else changes.
    messages.clear(), toasts.clear(), stats.clear(), sounds.clear();
    const int reshuffle = toolCount(7);
    EXPECT_EQ(Goods::orderByIndex(screen, 7, [&] { ++done; }), 0);
    EXPECT_EQ(popupZ(), 33363);
    EXPECT_EQ(user->getCoins(), 10u);
    EXPECT_EQ(toolCount(7), reshuffle);
    EXPECT_TRUE(messages.empty() && toasts.empty() && stats.empty() && sounds.empty());
    ASSERT_TRUE(popupDone);
    popupDone(); // the shop runs the order's callback when it is done
    EXPECT_EQ(done, 2);

    EXPECT_EQ(Goods::orderByIndex(screen, 1), 0);
    EXPECT_EQ(Goods::orderByIndex(screen, -1), 0);
    EXPECT_EQ(toasts, (std::vector<std::string>{"商品不存在", "商品不存在"}));
}

TEST_F(GoodsTest, BagItems) {
    ConfigItemBag* bag = ConfigManage::getInstance()->getItemBag();
    user->setEnergys(10);
    user->setToolNum(2, ITEM_ID_ENERGY_PACK_15);
    EXPECT_EQ(ItemHelper::getItemCountByID(ITEM_ID_ENERGY), 10);
    EXPECT_EQ(bag->getUsableCounts(), 1); // only the energy packs of the bag's items are held

    EXPECT_TRUE(ItemHelper::useItemByID(ITEM_ID_ENERGY_PACK_15));
    EXPECT_EQ(toolCount(9), 1);
    EXPECT_EQ(user->getEnergys(), 25u);
    T_ITEM_BAG row = bag->getVecItems(9);
    EXPECT_TRUE(bag->useItem(row));
    EXPECT_EQ(user->getEnergys(), 30u); // at most 30
    EXPECT_FALSE(bag->useItem(row));    // none left
    EXPECT_EQ(toolCount(9), 0);

    user->setToolNum(1, ITEM_ID_UNLIMITED_3H);
    EXPECT_TRUE(ItemHelper::useItemByID(ITEM_ID_UNLIMITED_3H));
    EXPECT_EQ(user->getSecondFullEnergyLeft(), 10800);

    // A row that is not usable does nothing; an item the bag cannot apply is kept.
    user->setToolNum(1, ITEM_ID_FIVE_MOVES);
    T_ITEM_BAG moves = bag->getVecItems(ITEM_ID_FIVE_MOVES);
    EXPECT_FALSE(bag->useItem(moves));
    EXPECT_EQ(toolCount(6), 1);
    EXPECT_TRUE(ItemHelper::useItemByID(ITEM_ID_FIVE_MOVES)); // no effect of its own
    EXPECT_EQ(toolCount(6), 0);
    const int reshuffle = toolCount(ITEM_ID_RESHUFFLE);
    ASSERT_GT(reshuffle, 0);
    EXPECT_FALSE(ItemHelper::useItemByID(ITEM_ID_RESHUFFLE));
    EXPECT_EQ(toolCount(ITEM_ID_RESHUFFLE), reshuffle);

    user->setCoins(42);
    EXPECT_EQ(ItemHelper::getItemCountByID(ITEM_ID_COIN), 42);
}

// The screen root's goods operations: messages reach its handleMessage through the loop, and a full
// energy stops its regeneration countdown.
class Screen : public MainLayer {
public:
    void handleMessage(int kind, int first, int, void*) override { received.push_back({kind, first}); }
    bool regenerating() const { return m_bEnergyGetter; }
    std::function<void(int, std::string)>& chargeCallback() { return m_chargeCallback; }
    std::vector<Message> received;
};

TEST_F(GoodsTest, OperationsOnAScreenRoot) {
    MainLooper::sharedLooper();
    Screen* home = new Screen();
    home->init();
    home->autorelease();
    engine::Director::getInstance()->replaceScene(MainLayer::createScene(home));
    frames(2);
    ASSERT_EQ(MainLayer::getInstance(), home);

    user->setEnergys(10);
    home->startEnergyGetter();
    ASSERT_TRUE(home->regenerating());
    user->setCoins(500);
    int delivered = 0;
    home->chargeByIndex(9, [&](int, std::string) { ++delivered; });
    EXPECT_TRUE(home->chargeCallback()); // kept as the screen's charge callback
    EXPECT_EQ(home->orderByIndex(3), 60);
    EXPECT_FALSE(home->regenerating());
    EXPECT_EQ(home->spendCoins(1000), 0);
    frames(3);
    EXPECT_EQ(home->received, (std::vector<Message>{{1, 9}, {2, 3}}));
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(user->getCoins(), 660u);
    size_t shops = 0; // the fixture's root went with the replaced scene; the shop opens on the screen
    for (engine::Node* child : home->getChildren()) shops += child->getLocalZOrder() == 33333;
    EXPECT_EQ(shops, 1u);
}

} // namespace
