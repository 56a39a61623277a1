// Reading the shop tables.
#include "foundation/ConfigShop.h"

#include "foundation/TableRows.h"

namespace {

// Each record kind knows its file and how a row fills it.
template <typename Record>
struct ShopFile;

// Gift packs: the file path and row converter that ShopTable<T_SHOPLB_DATA>::loadData picks at
// compile time. The three specializations below do the same for the other record types, so the
// loading code is written once.
template <>
struct ShopFile<T_SHOPLB_DATA> {
    static constexpr const char* path = "config/ShopGift.csv";
    static T_SHOPLB_DATA of(const TableRows::Cells& cell) {
        T_SHOPLB_DATA pack;
        pack.setId(cell.integer(0));
        pack.setName(cell(1));
        pack.setFullPrice(cell.integer(2));
        pack.setSalePrice(cell.integer(3));
        // Ids and counts pair up by position: "3,7" with "2,1" means two of item 3 and one of item
        // 7. Their lengths are not compared here, so code walking one list must check the other's
        // size.
        pack.setItemIds(CSVParser::getIntArrayByString(cell(4), ","));
        pack.setCounts(CSVParser::getIntArrayByString(cell(5), ","));
        return pack;
    }
};

template <>
struct ShopFile<T_SHOPDj_DATA> {
    static constexpr const char* path = "config/ShopDj.csv";
    static T_SHOPDj_DATA of(const TableRows::Cells& cell) {
        T_SHOPDj_DATA tool;
        tool.setId(cell.integer(0));
        tool.setName(cell(1));
        tool.setFullPrice(cell.integer(2));
        tool.setSalePrice(cell.integer(3));
        tool.setDescription(cell(4));
        return tool;
    }
};

template <>
struct ShopFile<T_SHOPCATCOIN_DATA> {
    static constexpr const char* path = "config/ShopCatCoin.csv";
    static T_SHOPCATCOIN_DATA of(const TableRows::Cells& cell) {
        T_SHOPCATCOIN_DATA offer;
        offer.setId(cell.integer(0));
        offer.setCatCoins(cell.integer(1));
        offer.setGiftCatCoins(cell.integer(2));
        offer.setCoinPrice(cell.integer(3));
        return offer;
    }
};

template <>
struct ShopFile<T_SHOPCOIN_DATA> {
    static constexpr const char* path = "config/ShopGem.csv";
    static T_SHOPCOIN_DATA of(const TableRows::Cells& cell) {
        T_SHOPCOIN_DATA offer;
        offer.setId(cell.integer(0));
        offer.setCoins(cell.integer(1));
        offer.setGiftCoins(cell.integer(2));
        // Columns 3 and 4 are read crosswise: the sale price comes from column 4 and the full
        // price, kept as Extra, from column 3.
        offer.setPrice(cell.integer(4));
        offer.setExtra(cell.integer(3));
        return offer;
    }
};

} // namespace

template <typename Record>
bool ShopTable<Record>::loadData() {
    // If the file yields no rows the list stays empty, and the next getList() tries the file
    // again.
    TableRows::reload(ShopFile<Record>::path, 1, _rows, ShopFile<Record>::of);
    return true;
}

// The body of loadData is visible only in this file, so each record type has to be instantiated
// here for other files to link. A new shop needs its own ShopFile specialization above and a line
// here.
template class ShopTable<T_SHOPLB_DATA>;
template class ShopTable<T_SHOPDj_DATA>;
template class ShopTable<T_SHOPCATCOIN_DATA>;
template class ShopTable<T_SHOPCOIN_DATA>;
