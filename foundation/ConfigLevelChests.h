// ConfigLevelChests: the chests placed on the level map, from "config/LeverChests.csv" (two
// header rows), one per level. A timed chest opens once in each of the day's windows
// (09:00-11:00, 12:00-14:00, 20:00-22:00, local time); the window a chest was last opened in
// is stored under "LevelChests<level>" as the date and the window's start ("202601010900").
#pragma once

#include "foundation/RecordField.h"
#include "platform/engine/base/Types.h"

#include <map>

class T_LevelChest_DATA {
    // The chest's level, also its key (the chest's id on the map).
    RECORD_FIELD(int, Level, _level)
    // From this level on the chest is the map's current refreshing chest.
    RECORD_FIELD(int, RefreshLevel, _refreshLevel)
    // 1: the chest opens in the daily windows.
    RECORD_FIELD(int, Timed, _timed)
    RECORD_FIELD(int, Number1, _number1)
    RECORD_FIELD(int, Number2, _number2)
    RECORD_FIELD(engine::Vec2, Position, _position)
    // "LevelChests<level>" holds a text.
    RECORD_FIELD(bool, Taken, _taken)
};

class ConfigLevelChests {
public:
    // Refills the map when the file has rows. Always true.
    bool loadData();
    T_LevelChest_DATA* getChestDataByID(int level);
    // Walking the chests in level order while their refresh level is not above `level`, the
    // last one; null when the first one's is above it already.
    T_LevelChest_DATA* getChestsRefreshByLevel(int level);
    // Whether the chest can be opened now.
    bool isChestActive(int level);
    // Opens the chest in the window that began last today; false before 09:00.
    bool getReward(int level);
    const std::map<int, T_LevelChest_DATA>& getChests() const { return _chests; }

private:
    std::map<int, T_LevelChest_DATA> _chests;
};
