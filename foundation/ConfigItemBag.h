// ConfigItemBag: the items the bag shows, from "config/ConfigItemBag.csv" (data from row 1;
// column 0 is not read), in file order. The profile reads the item ids when it loads.
#pragma once

#include "foundation/RecordField.h"

#include <string>
#include <vector>

class T_ITEM_BAG {
    RECORD_FIELD(int, ItemId, _itemId)
    // Not 0: the item can be used from the bag.
    RECORD_FIELD(int, Usable, _usable)
    // The bag's detail view shows the name and the description.
    RECORD_FIELD(std::string, Name, _name)
    RECORD_FIELD(std::string, Description, _description)
    RECORD_FIELD(std::string, ExtraText, _extraText)
};

class ConfigItemBag {
public:
    // Refills the list when the file has rows. Always true.
    bool loadData();
    // A copy of the first row of that item; an empty record (id 0) when there is none.
    T_ITEM_BAG getVecItems(int itemId) const;
    // The number of rows whose item the player holds (ItemHelper::getItemCountByID above 0).
    int getUsableCounts() const;
    // Uses one of the row's item when the row is usable (ItemHelper::useItemByID).
    bool useItem(T_ITEM_BAG& row);
    const std::vector<T_ITEM_BAG>& getItems() const { return _items; }

private:
    std::vector<T_ITEM_BAG> _items;
};
