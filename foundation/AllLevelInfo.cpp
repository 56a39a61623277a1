// Loading the level catalogue from the general level table and the mode tables.
//
// Every table has two header rows; data starts at row 2. Cells missing at the end of a row
// read as empty (0, an empty list). A mode-table row changes only a record of its own kind.
#include "foundation/AllLevelInfo.h"

#include "foundation/CSVParser.h"
#include "platform/engine/base/Log.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <typeinfo>

namespace {

constexpr int kFirstDataRow = 2;

// One row of a table, its cells read in place ("" past the row's end).
class TableRow {
public:
    TableRow(const CSVParser& csv, int row) : _cells(csv.cellsOf(row)) {}
    std::string_view operator()(size_t column) const { return _cells(column); }
    size_t size() const { return _cells.size(); }
    int integer(size_t column) const { return CSVParser::getIntByView((*this)(column)); }
    std::vector<int> ints(size_t column) const { return CSVParser::getIntArrayByView((*this)(column), ","); }
    std::vector<float> floats(size_t column) const {
        return CSVParser::getFloatArrayByView((*this)(column), ",");
    }
    std::vector<std::string> texts(size_t column) const {
        return CSVParser::getStringArrayByView((*this)(column), ",");
    }

private:
    CSVParser::Cells _cells;
};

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
LevelClassify classOfIdCell(std::string_view cell) {
    if (!cell.empty() && cell[0] == '2') return 2;
    if (!cell.empty() && cell[0] == '3') return 3;
    return 1;
}

// The columns every mode table shares: map, stars, moves and falling pieces.
void applyCommonColumns(BaseLevelInfo* record, const TableRow& row) {
    const std::string_view map = row(2);
    std::string path(map.size() + 12, '\0');
    memcpy(&path[0], "TileMap/", 8);
    memcpy(&path[8], map.data(), map.size());
    memcpy(&path[8 + map.size()], ".tmx", 4);
    record->setMapPath(std::move(path));
    record->setRank(row.ints(3));
    record->setStep(row.integer(4));
    record->setFallCube(row.texts(5));
    record->setFallProb(row.floats(6));
}

// The rows of a mode table that name a record of exactly the kind T, with that record.
template <typename T, typename Apply>
void forEachModeRow(CSVParser& csv, const char* path, const AllLevelInfo& catalogue, Apply apply) {
    csv.readFile(path);
    for (int r = kFirstDataRow; r < csv.getRowCount(); ++r) {
        const TableRow row(csv, r);
        if (row(0).empty()) continue;
        BaseLevelInfo* record = catalogue.getBaseLevelInfoById(row.integer(0));
        if (!record || typeid(*record) != typeid(T)) continue;
        applyCommonColumns(record, row);
        apply(static_cast<T*>(record), row);
    }
}

// The first record of an id, through the index built at loading; a list scan when a
// setter has changed that record's id since.
template <typename T>
T* findKind(BaseLevelInfo* indexed, const AllLevelInfo::LevelList& all, int id) {
    if (indexed && indexed->getId() == id) return dynamic_cast<T*>(indexed);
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
    CSVParser csv; // one reader for the seven tables: its buffers are allocated once
    readAllLevelTable(csv);
    readBossTable(csv);
    readOrderTable(csv, "config/OrderLevelConfig.csv", false);
    readSnackTable(csv, "config/MudLevelConfig.csv", false);
    readSnackTable(csv, "config/IceCandyLevelConfig.csv", true);
    readSnackTable(csv, "config/ChestnutLevelConfig.csv", false);
    readOrderTable(csv, "config/SnakeLevelConfig.csv", true);
}

void AllLevelInfo::readAllLevelTable(CSVParser& csv) {
    csv.readFile("config/AllLevelConfig.csv");
    if (csv.getRowCount() <= kFirstDataRow)
        engine::log("AllLevelInfo: no levels in config/AllLevelConfig.csv");
    const size_t rows = csv.getRowCount() > kFirstDataRow ? static_cast<size_t>(csv.getRowCount() - kFirstDataRow) : 0;
    _all.reserve(rows);
    _class1.reserve(rows);
    for (int r = kFirstDataRow; r < csv.getRowCount(); ++r) {
        const TableRow row(csv, r);
        if (row.size() == 0) continue;
        // An empty id cell reads as level 0, as any number cell does.
        const int id = row.integer(0);
        std::shared_ptr<BaseLevelInfo> record = makeRecord(row.integer(2));
        record->setLevelModeType(row.integer(2));
        record->setStep(row.integer(4));
        record->setReward(row.ints(5));
        record->setRewardEnergy(row.ints(6));
        record->setId(id);
        record->setNum(row.integer(1));
        record->setClassify(classOfIdCell(row(0)));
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
        _all.emplace_back(id, std::move(record));
    }
    _byId.build(_all);
}

void AllLevelInfo::IdIndex::build(const LevelList& all) {
    clear();
    if (all.empty()) return;
    long long low = all.front().first, high = low;
    for (const auto& entry : all) {
        low = std::min<long long>(low, entry.first);
        high = std::max<long long>(high, entry.first);
    }
    // Invariant: a slot holds the first record of its id in table order.
    if (high - low < 4 * static_cast<long long>(all.size()) + 64) {
        _first = low;
        _dense.assign(static_cast<size_t>(high - low + 1), nullptr);
        for (const auto& entry : all) {
            BaseLevelInfo*& slot = _dense[static_cast<size_t>(entry.first - low)];
            if (!slot) slot = entry.second.get();
        }
        return;
    }
    for (const auto& entry : all) _sorted.emplace_back(entry.first, entry.second.get());
    auto byId = [](const std::pair<int, BaseLevelInfo*>& a, const std::pair<int, BaseLevelInfo*>& b) {
        return a.first < b.first;
    };
    std::stable_sort(_sorted.begin(), _sorted.end(), byId);
    auto sameId = [](const std::pair<int, BaseLevelInfo*>& a, const std::pair<int, BaseLevelInfo*>& b) {
        return a.first == b.first;
    };
    _sorted.erase(std::unique(_sorted.begin(), _sorted.end(), sameId), _sorted.end());
}

void AllLevelInfo::IdIndex::clear() {
    _first = 0;
    _dense.clear();
    _sorted.clear();
}

BaseLevelInfo* AllLevelInfo::IdIndex::find(int id) const {
    if (!_dense.empty()) {
        const long long at = static_cast<long long>(id) - _first;
        return at >= 0 && at < static_cast<long long>(_dense.size()) ? _dense[static_cast<size_t>(at)] : nullptr;
    }
    auto it = std::lower_bound(_sorted.begin(), _sorted.end(), id,
                               [](const std::pair<int, BaseLevelInfo*>& entry, int key) { return entry.first < key; });
    return it != _sorted.end() && it->first == id ? it->second : nullptr;
}

void AllLevelInfo::readBossTable(CSVParser& csv) {
    forEachModeRow<BossLevelInfo>(csv, "config/BossLevelConfig.csv", *this, [](BossLevelInfo* boss, const TableRow& row) {
        if (row.size() < 8) return;
        boss->setHP(CSVParser::getFloatByView(row(7)));
        boss->setDamageTypes(row.texts(8));
        boss->setDamageValues(row.floats(9));
        boss->setAtkCD(row.integer(10));
        boss->setAtkCDStart(row.integer(11));
        boss->setATKTypes(CSVParser::getStringVectorsByView(row(12)));
    });
}

void AllLevelInfo::readOrderTable(CSVParser& csv, const char* path, bool snake) {
    auto apply = [](OrderLevelInfo* order, const TableRow& row) {
        order->setTargetTypes(row.texts(7));
        order->setTargetCounts(row.ints(8));
    };
    if (snake)
        forEachModeRow<SnakeLevelInfo>(csv, path, *this, apply);
    else
        forEachModeRow<OrderLevelInfo>(csv, path, *this, apply);
}

// Ice candy: 7 goal names; with 8 cells the count is cell 7 read as a number, with 9 cells
// FlushMax is cell 8. Mud and chestnut read their count and FlushMax from cells 7 and 8 too
// (cell 0 holds the id, not a count).
void AllLevelInfo::readSnackTable(CSVParser& csv, const char* path, bool iceCandy) {
    forEachModeRow<SnackLevelInfo>(csv, path, *this, [iceCandy](SnackLevelInfo* snack, const TableRow& row) {
        if (iceCandy) snack->setTargetTypes(row.texts(7));
        if (row.size() >= 8) snack->setTargetCounts(row.integer(7));
        if (row.size() >= 9) snack->setFlushMax(row.integer(8));
    });
}

BaseLevelInfo* AllLevelInfo::getBaseLevelInfoByNum(int num) const {
    for (const auto& entry : _all)
        if (entry.second->getNum() == num) return entry.second.get();
    return nullptr;
}

BaseLevelInfo* AllLevelInfo::getBaseLevelInfoById(int id) const {
    return findKind<BaseLevelInfo>(_byId.find(id), _all, id);
}
BossLevelInfo* AllLevelInfo::getBossLevelInfoById(int id) const {
    return findKind<BossLevelInfo>(_byId.find(id), _all, id);
}
OrderLevelInfo* AllLevelInfo::getOrderLevelInfoById(int id) const {
    return findKind<OrderLevelInfo>(_byId.find(id), _all, id);
}
SnackLevelInfo* AllLevelInfo::getSnackLevelInfoById(int id) const {
    return findKind<SnackLevelInfo>(_byId.find(id), _all, id);
}
SnakeLevelInfo* AllLevelInfo::getSnakeLevelInfoById(int id) const {
    return findKind<SnakeLevelInfo>(_byId.find(id), _all, id);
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
