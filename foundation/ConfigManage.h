// ConfigManage: owner of the tables of the screens around the levels: the level-map markers,
// the novice tasks, the bag items, the help pages, the star rewards, the four shops and the
// map chests. The first getInstance() loads all but the shops, which load on their first
// look-up. Main thread only.
//
//   ConfigManage* config = ConfigManage::getInstance();
//   if (config->getLeverUnlock()->isUnlockByType(LEVER_UNLOCK_LOGIN, user->unlocks)) ...
#pragma once

#include "foundation/CSVParser.h"
#include "foundation/ConfigHelp.h"
#include "foundation/ConfigItemBag.h"
#include "foundation/ConfigLevelChests.h"
#include "foundation/ConfigLeverUnlock.h"
#include "foundation/ConfigShop.h"
#include "foundation/ConfigTaskNovice.h"

#include <string>

// The star rewards, "config/ConfigLevelStar.csv": read at start, used by no screen; the rows
// are kept as the file has them.
class ConfigLevelStar {
public:
    bool loadData();
    const std::vector<CSVParser::Row>& getRows() const { return _rows; }

private:
    std::vector<CSVParser::Row> _rows;
};

class ConfigManage {
public:
    static ConfigManage* getInstance();

    // Loads the marker, novice-task, bag, help, star and chest tables in this order. Always true.
    bool loadConfig();

    // "GUI/unlock/level_dlic.png" for the side mode, else "ui/gk/GK_unlock_<type>.png".
    std::string getUnlockResIcon(E_LeverUnlock type) const;
    // "ui/tb/TB_tool<id>.png" at scale 0.4 for item ids up to 14, else "ui/gk/GK_lb3.png"
    // (the scale untouched).
    std::string getRewardResIcon(int itemId, float& scale) const;

    ConfigLeverUnlock* getLeverUnlock() { return &_leverUnlock; }
    ConfigTaskNovice* getTaskNovice() { return &_taskNovice; }
    ConfigItemBag* getItemBag() { return &_itemBag; }
    ConfigHelp* getHelp() { return &_help; }
    ConfigLevelStar* getLevelStar() { return &_levelStar; }
    ConfigShopLb* getShopLb() { return &_shopLb; }
    ConfigShopDj* getShopDj() { return &_shopDj; }
    ConfigShopCatCoin* getShopCatCoin() { return &_shopCatCoin; }
    ConfigShopCoin* getShopCoin() { return &_shopCoin; }
    ConfigLevelChests* getLevelChests() { return &_levelChests; }

private:
    ConfigManage() = default;

    ConfigLeverUnlock _leverUnlock;
    ConfigTaskNovice _taskNovice;
    ConfigItemBag _itemBag;
    ConfigHelp _help;
    ConfigLevelStar _levelStar;
    ConfigShopLb _shopLb;
    ConfigShopDj _shopDj;
    ConfigShopCatCoin _shopCatCoin;
    ConfigShopCoin _shopCoin;
    ConfigLevelChests _levelChests;
};
