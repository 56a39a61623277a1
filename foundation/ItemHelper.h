// E_ITEM_ID, the ids of the game's goods, and ItemHelper, which counts and uses them.
//
//   ItemHelper::getItemCountByID(ITEM_ID_COIN);     // the coins
//   ItemHelper::useItemByID(ITEM_ID_ENERGY_PACK_15);  // one pack from the bag: +15 energy
//
// Ids the list does not name are boosters or items held as a stored count
// ("TOOL_STORE_NUM_KEY_%d", CUserInfo::getToolNum).
#pragma once

enum E_ITEM_ID {
    ITEM_ID_BOMB = 0,
    ITEM_ID_COIN = 1,
    ITEM_ID_RAINBOW = 2,
    ITEM_ID_ENERGY = 3,
    ITEM_ID_HAMMER = 4,
    ITEM_ID_BAG_ITEM_5 = 5, // a bag item without an effect of its own
    ITEM_ID_FIVE_MOVES = 6, // in a level; from the bag it has no effect
    ITEM_ID_RESHUFFLE = 7,
    ITEM_ID_ENERGY_PACK_5 = 8, // energy packs: +5, +15, +30 energy when used
    ITEM_ID_ENERGY_PACK_15 = 9,
    ITEM_ID_ENERGY_PACK_30 = 10,
    ITEM_ID_UNLIMITED_1H = 11, // unlimited-energy packs: 3600, 10800, 28800 s when used
    ITEM_ID_UNLIMITED_3H = 12,
    ITEM_ID_UNLIMITED_8H = 13,
    ITEM_ID_CATCOIN = 14,
    ITEM_ID_PACK_31 = 31, // shop packs: the pairs of their row in "config/ShopGift.csv"
    ITEM_ID_PACK_32 = 32,
    ITEM_ID_PACK_33 = 33,
    ITEM_ID_COPY_DLIC_REWARD = 36, // the side mode's completion reward
    ITEM_ID_PACK_39 = 39,
    ITEM_ID_PACK_51 = 51,
    ITEM_ID_PACK_55 = 55,
};

// True for the shop packs 31 to 33, 39 and 51 to 55.
bool isShopPackItem(int id);

class ItemHelper {
public:
    // 1: the coins; 3: the energy; any other id: its stored count.
    static int getItemCountByID(int id);
    // Uses one item from the bag: lowers its count (posting "MSG_CHANGE_TOOL") and applies
    // it. False when none is held or the id has no use from the bag.
    static bool useItemByID(int id);
};
