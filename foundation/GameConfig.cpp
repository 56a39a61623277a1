// Filling the offer list and the tool orders.
#include "foundation/GameConfig.h"

#include "foundation/CSVParser.h"
#include "foundation/ConfigTool.h"
#include "platform/engine/base/Log.h"

#include <cstdint>
#include <cstdlib>

// Builds the offer list and the tool orders on the first sharedConfig() call and answers look-ups
// from them. The shop tables are read before the offers are added, because addChargeInfo() copies
// the amounts at that moment. Tool orders take their cost from ConfigTool, so
// ConfigTool::loadData() must have run before the first call, or the orders are left out.
GameConfig* GameConfig::sharedConfig() {
    static GameConfig* instance = nullptr;
    if (!instance) {
        instance = new GameConfig();
        instance->init();
    }
    return instance;
}

void GameConfig::init() {
    // Set before the table is read, so a row with id 1 replaces both values.
    _coins[1] = 10;
    _giftCoins[1] = 0;
    readShopTable("config/ShopGem.csv", _coins, _giftCoins);
    readShopTable("config/ShopCatCoin.csv", _catCoins, _giftCatCoins);

    static const int kOffers[][2] = {{2, 600},   {3, 1200},  {4, 1800},  {7, 2900}, {5, 2900},
                                     {16, 8800}, {6, 1800},  {8, 3000},  {10, 600}, {11, 1800},
                                     {12, 600},  {13, 1200}, {14, 1800}, {15, 3000}};
    for (const auto& offer : kOffers) addChargeInfo(offer[0], offer[1]);

    addToolOrder(3, 3, 30);
    addToolOrder(7, 7, 0);
    addToolOrder(4, 4, 0);
    addToolOrder(2, 2, 0);
    addToolOrder(0, 0, 0);
    addToolOrder(6, 6, 0);
}

void GameConfig::readShopTable(const char* path, std::map<int, int>& amounts, std::map<int, int>& gifts) {
    CSVParser csv(path);
    // Data starts at row 1 here, not at row 2 as in the booster table. A repeated id overwrites
    // the earlier row.
    for (int r = 1; const CSVParser::Row* row = csv[r]; ++r) {
        if (row->empty()) continue; // a blank line of a CRLF file; an empty id reads as 0
        int id = atoi(CSVParser::cellOf(row, 0).c_str());
        amounts[id] = atoi(CSVParser::cellOf(row, 1).c_str());
        gifts[id] = atoi(CSVParser::cellOf(row, 2).c_str());
    }
}

void GameConfig::addToolOrder(int index, int itemId, int energy) {
    const CfgToolInfo* tool = CSingleton<ConfigTool>::getInstance()->getToolInfoById(itemId);
    if (!tool) {
        // Without its booster row the order has no price; it is left out rather than free.
        engine::log("GameConfig: no booster %d in config/ConfigTool.csv, order %d left out", itemId, index);
        return;
    }
    // The cost is copied, so a later change to the booster does not reach the order. The first
    // order of an index stays.
    _orders.emplace(index, OrderInfo{itemId, tool->getDiamond(), energy});
}

const ChargeInfo* GameConfig::getChargeInfoById(unsigned id) const {
    for (const ChargeInfo& charge : _charges)
        if (static_cast<unsigned>(charge.id) == id) return &charge;
    return nullptr;
}

const OrderInfo* GameConfig::getOrderInfoByIndex(unsigned index) const {
    // A larger index would turn negative in the cast below.
    if (index > static_cast<unsigned>(INT32_MAX)) return nullptr;
    auto it = _orders.find(static_cast<int>(index));
    return it == _orders.end() ? nullptr : &it->second;
}

void GameConfig::addChargeInfo(int id, int price) {
    _charges.push_back(
        {price, coinsByPrice(id), giftCoinsByPrice(id), id, catCoinsByPrice(id), giftCatCoinsByPrice(id)});
    if (price > _maxPrice) _maxPrice = price;
}
