// AllLevelInfo: the process-wide level catalogue, one record per level in table order,
// filled once at the first getInstance() from "config/AllLevelConfig.csv" (one row per
// level: id, number, mode, moves, rewards) and the six mode tables (map, stars, falling
// pieces and the mode's goal). Records are shared between the four lists: all levels and
// the levels of classes 1 (the main sequence), 2 and 3.
#pragma once

#include "foundation/BaseLevelInfo.h"

#include <memory>
#include <utility>
#include <vector>

class CSVParser;

class AllLevelInfo {
public:
    using LevelList = std::vector<std::pair<int, std::shared_ptr<BaseLevelInfo>>>;

    // The catalogue, created and loaded on first call (from any thread, once).
    static AllLevelInfo* getInstance();
    // Does nothing: the catalogue lives as long as the process.
    static void destroyInstance() {}

    // The first record in table order with that number / id; null when none.
    BaseLevelInfo* getBaseLevelInfoByNum(int num) const;
    BaseLevelInfo* getBaseLevelInfoById(int id) const;
    BossLevelInfo* getBossLevelInfoById(int id) const;
    OrderLevelInfo* getOrderLevelInfoById(int id) const;
    SnackLevelInfo* getSnackLevelInfoById(int id) const;
    SnakeLevelInfo* getSnakeLevelInfoById(int id) const;
    // The record at that position of all levels; null outside the list.
    BaseLevelInfo* getBaseLevelInfoByIndex(int index) const;
    // The position of the level among all levels; 0 when there is none.
    int getIndexById(int id) const;

    const LevelList& getAllLevels() const { return _all; }
    const LevelList& getLevelsOfClass(LevelClassify classify) const;

    // Empties the lists and reads the tables again.
    void reLoadInfo();
    void clearVectors();

private:
    AllLevelInfo() = default;
    void readConfig();
    void readAllLevelTable(CSVParser& csv);
    void readBossTable(CSVParser& csv);
    void readOrderTable(CSVParser& csv, const char* path, bool snake);
    void readSnackTable(CSVParser& csv, const char* path, bool iceCandy);

    LevelList _all, _class1, _class2, _class3;
    // The first record of each id, for the look-ups by id: by position when the ids lie
    // close together (the tables' usual numbering), else sorted by id.
    class IdIndex {
    public:
        void build(const LevelList& all);
        void clear();
        // Null when no record had that id at the build.
        BaseLevelInfo* find(int id) const;

    private:
        long long _first = 0;
        std::vector<BaseLevelInfo*> _dense;
        std::vector<std::pair<int, BaseLevelInfo*>> _sorted;
    };
    IdIndex _byId;
};
