// Reading and using the bag items.
#include "foundation/ConfigItemBag.h"

#include "foundation/ItemHelper.h"
#include "foundation/TableRows.h"

namespace {

// Turns one row into a bag item for loadData. Column 4 is the extra text and column 5 the
// description, the reverse of the order in which the record declares them.
T_ITEM_BAG itemOf(const TableRows::Cells& cell) {
    T_ITEM_BAG item;
    item.setItemId(cell.integer(1));
    item.setUsable(cell.integer(2));
    item.setName(cell(3));
    item.setExtraText(cell(4));
    item.setDescription(cell(5));
    return item;
}

} // namespace

bool ConfigItemBag::loadData() {
    TableRows::reload("config/ConfigItemBag.csv", 1, _items, itemOf);
    return true;
}

T_ITEM_BAG ConfigItemBag::getVecItems(int itemId) const {
    for (const T_ITEM_BAG& item : _items)
        if (item.getItemId() == itemId) return item;
    return T_ITEM_BAG();
}

int ConfigItemBag::getUsableCounts() const {
    int count = 0;
    for (const T_ITEM_BAG& item : _items)
        if (ItemHelper::getItemCountByID(item.getItemId()) > 0) ++count;
    return count;
}

bool ConfigItemBag::useItem(T_ITEM_BAG& row) {
    // The usable flag is tested first, so for an unusable row ItemHelper is not called at all.
    return row.getUsable() != 0 && ItemHelper::useItemByID(row.getItemId());
}
