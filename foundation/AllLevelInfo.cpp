// Loading the level catalogue from the general level table and the mode tables.
//
// Every table has two header rows; data starts at row 2. Cells missing at the end of a row
// read as empty (0, an empty list). A mode-table row changes only a record of its own kind.
#include "foundation/AllLevelInfo.h"

#include "foundation/CSVParser.h"
#include "platform/engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <typeinfo>

namespace {

constexpr int kFirstDataRow = 2;

int cellInt(const CSVParser::Row* row, size_t c) {
    return atoi(CSVParser::cellOf(row, c).c_str());
}

std::shared_ptr<BaseLevelInfo> makeRecord(LevelModeType mode) {
    switch (mode) {
    case LEVEL_MODE_ORDER:
        return std::make_shared<OrderLevelInfo>();
    case LEVEL_MODE_MUD:
    case LEVEL_MODE_ICE_CANDY:
    case LEVEL_MODE_CHESTNUT:
        return std::make_shared<SnackLevelInfo>();
    case LEVEL_MODE_BOSS:
        return std::make_shared<BossLevelInfo>();
    case LEVEL_MODE_SNAKE:
        return std::make_shared<SnakeLevelInfo>();
    default:
        return std::make_shared<BaseLevelInfo>();
    }
}

// The class from the first character of the id cell as written in the table.
LevelClassify classOfIdCell(const std::string& cell) {
    if (!cell.empty() && cell[0] == '2') return 2;
    if (!cell.empty() && cell[0] == '3') return 3;
    return 1;
}

// The columns every mode table shares: map, stars, moves and falling pieces.
void applyCommonColumns(BaseLevelInfo* record, const CSVParser::Row* row) {
    char mapPath[512];
    snprintf(mapPath, sizeof mapPath, "TileMap/%s.tmx", CSVParser::cellOf(row, 2).c_str());
    record->setMapPath(mapPath);
    record->setRank(CSVParser::getIntArrayByString(CSVParser::cellOf(row, 3), ","));
    record->setStep(cellInt(row, 4));
    record->setFallCube(CSVParser::getStringArrayByString(CSVParser::cellOf(row, 5), ","));
    record->setFallProb(CSVParser::getFloatArrayByString(CSVParser::cellOf(row, 6), ","));
}

// The rows of a mode table that name a record of exactly the kind T, with that record.
template <typename T, typename Apply>
void forEachModeRow(const char* path, const AllLevelInfo& catalogue, Apply apply) {
    CSVParser csv(path);
    for (int r = kFirstDataRow; const CSVParser::Row* row = csv[r]; ++r) {
        if (CSVParser::cellOf(row, 0).empty()) continue;
        BaseLevelInfo* record = catalogue.getBaseLevelInfoById(cellInt(row, 0));
        if (!record || typeid(*record) != typeid(T)) continue;
        applyCommonColumns(record, row);
        apply(static_cast<T*>(record), row);
    }
}

// The first record of an id, through the index built at loading; a list scan when a
// setter has changed that record's id since.
template <typename T>
T* findKind(const std::unordered_map<int, BaseLevelInfo*>& byId, const AllLevelInfo::LevelList& all, int id) {
    auto it = byId.find(id);
    if (it != byId.end() && it->second->getId() == id) return dynamic_cast<T*>(it->second);
    for (const auto& entry : all)
        if (entry.second->getId() == id) return dynamic_cast<T*>(entry.second.get());
    return nullptr;
}

} // namespace

AllLevelInfo* AllLevelInfo::getInstance() {
    static std::once_flag once;
    static AllLevelInfo* instance = nullptr;
    std::call_once(once, [] {
        instance = new AllLevelInfo();
        instance->readConfig();
    });
    return instance;
}

void AllLevelInfo::readConfig() {
    readAllLevelTable();
    readBossTable();
    readOrderTable("config/OrderLevelConfig.csv", false);
    readSnackTable("config/MudLevelConfig.csv", false);
    readSnackTable("config/IceCandyLevelConfig.csv", true);
    readSnackTable("config/ChestnutLevelConfig.csv", false);
    readOrderTable("config/SnakeLevelConfig.csv", true);
}

void AllLevelInfo::readAllLevelTable() {
    CSVParser csv("config/AllLevelConfig.csv");
    if (csv.getRowCount() <= kFirstDataRow)
        engine::log("AllLevelInfo: no levels in config/AllLevelConfig.csv");
    for (int r = kFirstDataRow; const CSVParser::Row* row = csv[r]; ++r) {
        if (row->empty()) continue;
        // An empty id cell reads as level 0, as any number cell does.
        const int id = cellInt(row, 0);
        std::shared_ptr<BaseLevelInfo> record = makeRecord(cellInt(row, 2));
        record->setLevelModeType(cellInt(row, 2));
        record->setStep(cellInt(row, 4));
        record->setReward(CSVParser::getIntArrayByString(CSVParser::cellOf(row, 5), ","));
        record->setRewardEnergy(CSVParser::getIntArrayByString(CSVParser::cellOf(row, 6), ","));
        record->setId(id);
        record->setNum(cellInt(row, 1));
        record->setClassify(classOfIdCell(CSVParser::cellOf(row, 0)));
        switch (record->getClassify()) {
        case 2:
            _class2.emplace_back(id, record);
            break;
        case 3:
            _class3.emplace_back(id, record);
            break;
        default:
            _class1.emplace_back(id, record);
            break;
        }
        _all.emplace_back(id, record);
        _byId.emplace(id, record.get()); // the first record of an id wins
    }
}

void AllLevelInfo::readBossTable() {
    forEachModeRow<BossLevelInfo>(
        "config/BossLevelConfig.csv", *this, [](BossLevelInfo* boss, const CSVParser::Row* row) {
            if (row->size() < 8) return;
            boss->setHP(static_cast<float>(atof(CSVParser::cellOf(row, 7).c_str())));
            boss->setDamageTypes(CSVParser::getStringArrayByString(CSVParser::cellOf(row, 8), ","));
            boss->setDamageValues(CSVParser::getFloatArrayByString(CSVParser::cellOf(row, 9), ","));
            boss->setAtkCD(cellInt(row, 10));
            boss->setAtkCDStart(cellInt(row, 11));
            boss->setATKTypes(CSVParser::getStringVectorsByString(CSVParser::cellOf(row, 12)));
        });
}

void AllLevelInfo::readOrderTable(const char* path, bool snake) {
    auto apply = [](OrderLevelInfo* order, const CSVParser::Row* row) {
        order->setTargetTypes(CSVParser::getStringArrayByString(CSVParser::cellOf(row, 7), ","));
        order->setTargetCounts(CSVParser::getIntArrayByString(CSVParser::cellOf(row, 8), ","));
    };
    if (snake)
        forEachModeRow<SnakeLevelInfo>(path, *this, apply);
    else
        forEachModeRow<OrderLevelInfo>(path, *this, apply);
}

// Ice candy: 7 goal names; with 8 cells the count is cell 7 read as a number, with 9 cells
// FlushMax is cell 8. Mud and chestnut read their count and FlushMax from cells 7 and 8 too
// (cell 0 holds the id, not a count).
void AllLevelInfo::readSnackTable(const char* path, bool iceCandy) {
    forEachModeRow<SnackLevelInfo>(path, *this, [iceCandy](SnackLevelInfo* snack, const CSVParser::Row* row) {
        if (iceCandy)
            snack->setTargetTypes(CSVParser::getStringArrayByString(CSVParser::cellOf(row, 7), ","));
        if (row->size() >= 8) snack->setTargetCounts(cellInt(row, 7));
        if (row->size() >= 9) snack->setFlushMax(cellInt(row, 8));
    });
}

BaseLevelInfo* AllLevelInfo::getBaseLevelInfoByNum(int num) const {
    for (const auto& entry : _all)
        if (entry.second->getNum() == num) return entry.second.get();
    return nullptr;
}

BaseLevelInfo* AllLevelInfo::getBaseLevelInfoById(int id) const {
    return findKind<BaseLevelInfo>(_byId, _all, id);
}
BossLevelInfo* AllLevelInfo::getBossLevelInfoById(int id) const {
    return findKind<BossLevelInfo>(_byId, _all, id);
}
OrderLevelInfo* AllLevelInfo::getOrderLevelInfoById(int id) const {
    return findKind<OrderLevelInfo>(_byId, _all, id);
}
SnackLevelInfo* AllLevelInfo::getSnackLevelInfoById(int id) const {
    return findKind<SnackLevelInfo>(_byId, _all, id);
}
SnakeLevelInfo* AllLevelInfo::getSnakeLevelInfoById(int id) const {
    return findKind<SnakeLevelInfo>(_byId, _all, id);
}

BaseLevelInfo* AllLevelInfo::getBaseLevelInfoByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_all.size())) return nullptr;
    return _all[static_cast<size_t>(index)].second.get();
}

int AllLevelInfo::getIndexById(int id) const {
    for (size_t i = 0; i < _all.size(); ++i)
        if (_all[i].second->getId() == id) return static_cast<int>(i);
    return 0;
}

const AllLevelInfo::LevelList& AllLevelInfo::getLevelsOfClass(LevelClassify classify) const {
    if (classify == 2) return _class2;
    if (classify == 3) return _class3;
    return _class1;
}

void AllLevelInfo::reLoadInfo() {
    clearVectors();
    readConfig();
}

void AllLevelInfo::clearVectors() {
    _all.clear();
    _byId.clear();
    _class1.clear();
    _class2.clear();
    _class3.clear();
}
