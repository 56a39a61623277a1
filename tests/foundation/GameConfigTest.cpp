// Offers and tool orders.
#include "foundation/GameConfig.h"
#include "foundation/ConfigTool.h"
#include "tests/foundation/TableFiles.h"

#include <gtest/gtest.h>

namespace {

// Checks the charge offers and tool orders of GameConfig, first on the sample game and then on two
// tiny tables. Order costs come from ConfigTool, so both tests load that table before they ask for
// the shared config. The second test expects its own amounts from sharedConfig, so the config must
// follow the tables now in place and not keep those of the sample.
TEST(GameConfig, SampleOffersAndOrders) {
    foundation_test::useSampleData();
    CSingleton<ConfigTool>::getInstance()->loadData();
    GameConfig* config = GameConfig::sharedConfig();

    EXPECT_EQ(config->getMaxPrice(), 8800);
    // The offers keep a fixed order that is not sorted by id: 7 stands before 5, and 16 between 5
    // and 6. Ids 1 and 9 have no offer.
    const int ids[] = {2, 3, 4, 7, 5, 16, 6, 8, 10, 11, 12, 13, 14, 15};
    ASSERT_EQ(config->getChargeInfos().size(), 14u);
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(config->getChargeInfos()[i].id, ids[i]);

    const ChargeInfo* five = config->getChargeInfoById(5); // shares its price with offer 7
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->id, 5);
    EXPECT_EQ(five->price, 2900);
    EXPECT_EQ(five->coins, 330);
    // The gift is on top of the coins: GoodsTest.cpp expects offer 5 to deliver 330 + 30 = 360.
    EXPECT_EQ(five->giftCoins, 30);
    const ChargeInfo* catOffer = config->getChargeInfoById(14);
    ASSERT_NE(catOffer, nullptr);
    EXPECT_EQ(catOffer->catCoins, 200);
    EXPECT_EQ(catOffer->giftCatCoins, 20);
    EXPECT_EQ(catOffer->coins, 0);
    EXPECT_EQ(config->getChargeInfoById(9), nullptr);

    // Despite its name, the argument is a row id, not a price; an unknown id such as 99 gives 0.
    EXPECT_EQ(config->coinsByPrice(1), 10); // no gem row of id 1
    EXPECT_EQ(config->coinsByPrice(99), 0);
    EXPECT_EQ(config->catCoinsByPrice(99), 0);

    const OrderInfo* energy = config->getOrderInfoByIndex(3);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->itemId, 3);
    EXPECT_EQ(energy->cost, CSingleton<ConfigTool>::getInstance()->getToolInfoById(3)->getDiamond());
    EXPECT_EQ(energy->energy, 30);
    for (unsigned index : {0u, 2u, 4u, 6u, 7u}) {
        const OrderInfo* order = config->getOrderInfoByIndex(index);
        ASSERT_NE(order, nullptr) << index;
        EXPECT_EQ(order->energy, 0);
    }
    // The index is the tool's id, not a position in a dense list, so the gaps at 1 and 5 give
    // null.
    EXPECT_EQ(config->getOrderInfoByIndex(1), nullptr);
    EXPECT_EQ(config->getOrderInfoByIndex(5), nullptr);
}

TEST(GameConfig, MissingTablesAndBoostersLeaveOrdersOut) {
    foundation_test::TableFiles files;
    // Two header lines come before the data in this table, but just one in ShopGem.csv below.
    files.write("config/ConfigTool.csv", "h\nh\n3,Energy,e,e,3,p,60,70,3\n");
    // A short row (no gift column), and a row with an empty id: the amounts of id 0.
    files.write("config/ShopGem.csv", "id,coins,gift\n2,60\n\n,40,4\n");
    CSingleton<ConfigTool>::getInstance()->loadData();
    GameConfig* config = GameConfig::sharedConfig();

    ASSERT_NE(config->getOrderInfoByIndex(3), nullptr);
    EXPECT_EQ(config->getOrderInfoByIndex(3)->cost, 70);
    // Only tool 3 is in the table, so the other orders have no booster to take a cost from and are
    // left out.
    for (unsigned index : {0u, 2u, 4u, 6u, 7u})
        EXPECT_EQ(config->getOrderInfoByIndex(index), nullptr) << index;

    const ChargeInfo* two = config->getChargeInfoById(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->coins, 60);
    EXPECT_EQ(two->giftCoins, 0);
    // An offer without shop rows still exists with zero amounts, whereas an order without its
    // booster is null.
    EXPECT_EQ(config->getChargeInfoById(3)->coins, 0); // no shop rows at all
    EXPECT_EQ(config->getChargeInfoById(3)->catCoins, 0);
    EXPECT_EQ(config->coinsByPrice(0), 40);
    EXPECT_EQ(config->giftCoinsByPrice(0), 4);
}

} // namespace
