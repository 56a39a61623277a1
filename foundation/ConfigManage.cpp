// Loading the meta-game tables and the icons of markers and rewards.
#include "foundation/ConfigManage.h"

#include "foundation/TableRows.h"

// Creates and fills the shared set of meta-game tables and builds icon paths for markers and
// rewards. The star rewards are the one table read here directly, row by row without conversion;
// the others load themselves when loadConfig calls them.
bool ConfigLevelStar::loadData() {
    TableRows::reload("config/ConfigLevelStar.csv", 1, _rows,
                      [](const TableRows::Cells& cell) { return cell.row(); });
    return true;
}

ConfigManage* ConfigManage::getInstance() {
    static ConfigManage* instance = nullptr;
    if (!instance) {
        // The pointer is set before the tables load, so a getInstance() call made during loading
        // gets this same object instead of starting a second load.
        instance = new ConfigManage();
        instance->loadConfig();
    }
    return instance;
}

bool ConfigManage::loadConfig() {
    _leverUnlock.loadData();
    _taskNovice.loadData();
    _itemBag.loadData();
    _help.loadData();
    _levelStar.loadData();
    _levelChests.loadData();
    return true;
}

std::string ConfigManage::getUnlockResIcon(E_LeverUnlock type) const {
    if (type == LEVER_UNLOCK_COPY_DLIC) return "GUI/unlock/level_dlic.png";
    return "ui/gk/GK_unlock_" + std::to_string(type) + ".png";
}

std::string ConfigManage::getRewardResIcon(int itemId, float& scale) const {
    if (itemId <= 14) {
        scale = 0.4f;
        return "ui/tb/TB_tool" + std::to_string(itemId) + ".png";
    }
    // The caller must give the scale a value beforehand, since this branch leaves it as it was.
    return "ui/gk/GK_lb3.png";
}
