// Reading the map chests and their daily windows.
#include "foundation/ConfigLevelChests.h"

#include "core/Utils.h"
#include "foundation/TableRows.h"
#include "foundation/Zq_Tool.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/files/UserDefault.h"

namespace {

// Builds the key under which a chest's last opening is stored, "LevelChests12" for level 12.
// Loading, isChestActive and getReward all go through it; a changed key would make chests already
// opened look untouched.
std::string storedKey(int level) {
    return "LevelChests" + std::to_string(level);
}

// The local time of day as "hhmm".
std::string timeOfDay() {
    // Skips eight characters of date and takes the next four: "202601010930" gives "0930".
    return Zq_Tool::sharedTool()->getDateMinute().substr(8, 4);
}

// Texts compare as the times they spell: all are four digits.
bool isAfter(const std::string& time, const char* mark) {
    // Strictly later: "0900" is not after "0900", so a window starts to count at "0901". Together
    // with isBefore, the last minute of the morning window is "1059".
    return time.compare(mark) > 0;
}
bool isBefore(const std::string& time, const char* mark) {
    return time.compare(mark) < 0;
}

} // namespace

bool ConfigLevelChests::loadData() {
    // Rows are gathered in a separate map, so the current chests stay in place if nothing is read.
    std::map<int, T_LevelChest_DATA> chests;
    bool read = TableRows::forEach("config/LeverChests.csv", 2, [&chests](const TableRows::Cells& cell) {
        T_LevelChest_DATA chest;
        chest.setLevel(cell.integer(0));
        chest.setRefreshLevel(cell.integer(1));
        chest.setTimed(cell.integer(2));
        chest.setNumber1(cell.integer(3));
        chest.setNumber2(cell.integer(4));
        std::vector<float> position = CSVParser::getFloatArrayByString(cell(5), ",");
        if (position.size() == 2)
            chest.setPosition(engine::Vec2(position[0], position[1]));
        else
            engine::log("tables: chest %d has no position \"{x,y}\" (read \"%s\"); it stands at 0,0",
                        chest.getLevel(), cell(5).c_str());
        // Any stored text counts as taken, whatever day it names. That settles an untimed chest
        // for good; for a timed one isChestActive compares the text itself.
        chest.setTaken(
            !engine::UserDefault::getInstance()->getStringForKey(storedKey(chest.getLevel())).empty());
        chests.emplace(chest.getLevel(), chest); // the first row of a level wins
    });
    // Replacing the map ends the life of the old records, so chest pointers obtained before a
    // reload must not be used after it.
    if (read) _chests = std::move(chests);
    return true;
}

T_LevelChest_DATA* ConfigLevelChests::getChestDataByID(int level) {
    auto it = _chests.find(level);
    return it == _chests.end() ? nullptr : &it->second;
}

T_LevelChest_DATA* ConfigLevelChests::getChestsRefreshByLevel(int level) {
    T_LevelChest_DATA* last = nullptr;
    for (auto& [at, chest] : _chests) {
        // Stops at the first chest above the level, which relies on refresh levels rising with the
        // map's key. With refresh levels 10, 20 and 30, level 25 gives the second chest.
        if (chest.getRefreshLevel() > level) break;
        last = &chest;
    }
    return last;
}

bool ConfigLevelChests::isChestActive(int level) {
    const T_LevelChest_DATA* chest = getChestDataByID(level);
    if (!chest) return false;
    if (chest->getTimed() != 1) return !chest->getTaken();

    const std::string time = timeOfDay();
    const char* window = nullptr;
    if (isAfter(time, "0900") && isBefore(time, "1100"))
        window = "0900";
    else if (isAfter(time, "1200") && isBefore(time, "1400"))
        window = "1200";
    else if (isAfter(time, "2000") && isBefore(time, "2200"))
        window = "2000";
    if (!window) return false;
    // Open unless the stored text names this very window. At 09:30 on 1 January 2026 the text
    // compared is "202601010900"; one from an earlier window or day leaves the chest open.
    return engine::UserDefault::getInstance()->getStringForKey(storedKey(level)) !=
           kelvo::utils::getDate() + window;
}

bool ConfigLevelChests::getReward(int level) {
    T_LevelChest_DATA* chest = getChestDataByID(level);
    if (!chest) return false;
    const std::string time = timeOfDay();
    // The latest start is tested first, because "2130" is after all three marks. Window ends are
    // not looked at here: "1130" still gives "0900".
    const char* window = isAfter(time, "2000")   ? "2000"
                         : isAfter(time, "1200") ? "1200"
                         : isAfter(time, "0900") ? "0900"
                                                 : nullptr;
    if (!window) return false;
    chest->setTaken(true);
    // Must be built exactly as in isChestActive, or the chest would stay open after its reward.
    engine::UserDefault::getInstance()->setStringForKey(storedKey(level), kelvo::utils::getDate() + window);
    return true;
}
