// Counting and using goods.
#include "foundation/ItemHelper.h"

#include "foundation/CUserInfo.h"

// Tells shop packs from other goods, answers how many of an item the player holds and applies
// items used from the bag. Using an item settles its effect from the id first, then checks the
// held count, and only then changes the shared profile, so a refused use leaves everything as it
// was.
bool isShopPackItem(int id) {
    return (id >= ITEM_ID_PACK_31 && id <= ITEM_ID_PACK_33) || id == ITEM_ID_PACK_39 ||
           (id >= ITEM_ID_PACK_51 && id <= ITEM_ID_PACK_55);
}

int ItemHelper::getItemCountByID(int id) {
    if (id == ITEM_ID_COIN) return static_cast<int>(CUserInfo::sharedUserInfo()->getCoins());
    if (id == ITEM_ID_ENERGY) return static_cast<int>(CUserInfo::sharedUserInfo()->getEnergys());
    return CUserInfo::getToolNum(id);
}

bool ItemHelper::useItemByID(int id) {
    int energy = 0, unlimitedSeconds = 0;
    switch (id) {
    case ITEM_ID_BAG_ITEM_5:
    case ITEM_ID_FIVE_MOVES:
        break;
    case ITEM_ID_ENERGY_PACK_5:
        energy = 5;
        break;
    case ITEM_ID_ENERGY_PACK_15:
        energy = 15;
        break;
    case ITEM_ID_ENERGY_PACK_30:
        energy = 30;
        break;
    case ITEM_ID_UNLIMITED_1H:
        unlimitedSeconds = 3600;
        break;
    case ITEM_ID_UNLIMITED_3H:
        unlimitedSeconds = 10800;
        break;
    case ITEM_ID_UNLIMITED_8H:
        unlimitedSeconds = 28800;
        break;
    // An item the bag cannot apply is kept: taking it would lose it for nothing.
    default:
        return false;
    }
    const int count = CUserInfo::getToolNum(id);
    if (count <= 0) return false;

    CUserInfo* user = CUserInfo::sharedUserInfo();
    // One item is taken whatever its effect: with 2 of id 9 held, the count becomes 1 and 15
    // energy is added.
    user->setToolNum(static_cast<unsigned>(count - 1), id);
    if (energy) user->addEnergy(energy);
    if (unlimitedSeconds) user->setFullEnergyOfSecondTime(unlimitedSeconds);
    return true;
}
