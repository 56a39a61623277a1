// The four shop tables, each read on its first look-up (data from row 1):
//   ConfigShopLb       "config/ShopGift.csv"     gift packs: a name, prices, item ids and counts
//   ConfigShopDj       "config/ShopDj.csv"       tools sold for cat coins
//   ConfigShopCatCoin  "config/ShopCatCoin.csv"  cat coins bought with coins
//   ConfigShopCoin     "config/ShopGem.csv"      coin offers
// A look-up answers a copy of the first row of the id, or a record of zeros and empty texts
// and lists when the table lacks it.
#pragma once

#include "foundation/RecordField.h"

#include <string>
#include <vector>

class T_SHOPLB_DATA {
    RECORD_FIELD(int, Id, _id)
    RECORD_FIELD(std::string, Name, _name)
    RECORD_FIELD(int, FullPrice, _fullPrice) // cents
    RECORD_FIELD(int, SalePrice, _salePrice) // cents
    // The n-th count belongs to the n-th item id; the two lists are kept as the file has them.
    RECORD_FIELD(std::vector<int>, ItemIds, _itemIds)
    RECORD_FIELD(std::vector<int>, Counts, _counts)
};

class T_SHOPDj_DATA {
    RECORD_FIELD(int, Id, _id)
    RECORD_FIELD(std::string, Name, _name)
    RECORD_FIELD(int, FullPrice, _fullPrice) // cat coins
    RECORD_FIELD(int, SalePrice, _salePrice) // cat coins
    RECORD_FIELD(std::string, Description, _description)
};

class T_SHOPCATCOIN_DATA {
    RECORD_FIELD(int, Id, _id)
    RECORD_FIELD(int, CatCoins, _catCoins)
    RECORD_FIELD(int, GiftCatCoins, _giftCatCoins)
    RECORD_FIELD(int, CoinPrice, _coinPrice)
};

class T_SHOPCOIN_DATA {
    RECORD_FIELD(int, Id, _id)
    RECORD_FIELD(int, Coins, _coins)
    RECORD_FIELD(int, GiftCoins, _giftCoins)
    // The sale price in cents (column 4): the amount reported to statistics.
    RECORD_FIELD(int, Price, _price)
    // The full price in cents (column 3).
    RECORD_FIELD(int, Extra, _extra)
};

// One shop table: the rows of a file in file order, loaded on the first look-up.
template <typename Record>
class ShopTable {
public:
    // Refills the list when the file has rows. Always true.
    bool loadData();
    const std::vector<Record>& getList() {
        if (_rows.empty()) loadData();
        return _rows;
    }

protected:
    Record findById(int id) {
        for (const Record& row : getList())
            if (row.getId() == id) return row;
        return Record();
    }

private:
    std::vector<Record> _rows;
};

class ConfigShopLb : public ShopTable<T_SHOPLB_DATA> {
public:
    T_SHOPLB_DATA getShopLbData(int id) { return findById(id); }
};

class ConfigShopDj : public ShopTable<T_SHOPDj_DATA> {
public:
    T_SHOPDj_DATA getShopDjData(int id) { return findById(id); }
};

class ConfigShopCatCoin : public ShopTable<T_SHOPCATCOIN_DATA> {
public:
    T_SHOPCATCOIN_DATA getShopCatCoinData(int id) { return findById(id); }
};

class ConfigShopCoin : public ShopTable<T_SHOPCOIN_DATA> {
public:
    T_SHOPCOIN_DATA getShopCoinData(int id) { return findById(id); }
};
