// GameConfig: what each paid offer gives (ChargeInfo: coins, gift coins, cat coins, gift
// cat coins, from "config/ShopGem.csv" and "config/ShopCatCoin.csv") and the tool orders
// bought with coins (OrderInfo, priced from the booster table). One instance, main thread
// only, filled at the first sharedConfig().
#pragma once

#include <map>
#include <vector>

struct ChargeInfo {
    int price = 0; // cents
    int coins = 0;
    int giftCoins = 0;
    int id = 0;
    int catCoins = 0;
    int giftCatCoins = 0;
};

struct OrderInfo {
    int itemId = 0;
    int cost = 0; // coins
    int energy = 0;
};

class GameConfig {
public:
    static GameConfig* sharedConfig();

    // The first offer with that id, or null.
    const ChargeInfo* getChargeInfoById(unsigned id) const;
    const std::vector<ChargeInfo>& getChargeInfos() const { return _charges; }
    int getMaxPrice() const { return _maxPrice; }

    // The amounts of a shop id; an id the table lacks is remembered with 0.
    int coinsByPrice(int id) { return _coins[id]; }
    int giftCoinsByPrice(int id) { return _giftCoins[id]; }
    int catCoinsByPrice(int id) { return _catCoins[id]; }
    int giftCatCoinsByPrice(int id) { return _giftCatCoins[id]; }

    // The tool order of that index, or null.
    const OrderInfo* getOrderInfoByIndex(unsigned index) const;

    // Appends the offer with the amounts the shop tables give its id now.
    void addChargeInfo(int id, int price);

private:
    GameConfig() = default;
    void init();
    void readShopTable(const char* path, std::map<int, int>& amounts, std::map<int, int>& gifts);
    void addToolOrder(int index, int itemId, int energy);

    std::vector<ChargeInfo> _charges;
    std::map<int, OrderInfo> _orders;
    int _maxPrice = 0;
    std::map<int, int> _coins, _giftCoins, _catCoins, _giftCatCoins;
};
