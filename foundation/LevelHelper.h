// LevelHelper: where each level's button stands on the scrolling level map.
// "LevelPosition.data" holds one period of N positions ({"_DataRoot":[{"lv":1,"x":..,"y":..},..]});
// the map repeats that period upwards, each period 13792 points above the previous one.
#pragma once

#include "platform/engine/base/Types.h"

#include <map>

class LevelHelper {
public:
    static constexpr int kPeriodHeight = 13792;

    // Created on first call; every call retries loading while the table is not loaded.
    static LevelHelper* getInstance();
    static void destroyInstance();

    // Reads the table; false (with a log line) when the file is missing, empty or malformed.
    bool loadData();
    // The map position of level `level` (from 1); (0, 0) of its period when the table lacks
    // its entry.
    engine::Vec2 getPositionByLevel(int level) const;

    bool isLoaded() const { return _loaded; }
    int getPeriod() const { return static_cast<int>(_positions.size()); }

private:
    LevelHelper() = default;
    static LevelHelper* mInstance;

    bool _loaded = false;
    std::map<int, std::pair<int, int>> _positions;
};
