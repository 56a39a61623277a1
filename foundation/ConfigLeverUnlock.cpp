// Reading the level-map markers.
#include "foundation/ConfigLeverUnlock.h"

#include "foundation/Services.h"
#include "foundation/TableRows.h"

#include <cstdlib>

// Loads the level-map markers for the current language and answers look-ups on them. The language
// number picks the file, so language 1 reads "config/LeverUnlock_1.csv". Records sit in a map
// keyed by level, and both look-ups depend on that: one finds a level directly, the other walks
// the levels upwards.
bool ConfigLeverUnlock::loadData() {
    const std::string path =
        "config/LeverUnlock_" + std::to_string(Services::get().callGetCurrentLanguage()) + ".csv";
    TableRows::forEach(path.c_str(), 1, [this](const TableRows::Cells& cell) {
        _UnlockInfo info;
        info.setLevel(cell.integer(0));
        info.setKind(cell(1));
        info.setTypeId(cell.integer(2));
        info.setNumber(cell.integer(3));
        info.setText(cell(4));
        info.setTip(cell(5));
        std::string position = cell(6);
        size_t semicolon = position.find(';');
        // atoi stops at the semicolon, so "120;-45" gives x 120 here and y -45 from the text
        // behind it. Without a semicolon y is 0.
        float x = static_cast<float>(atoi(position.c_str()));
        float y = semicolon == std::string::npos ? 0.0f
                                                 : static_cast<float>(atoi(position.c_str() + semicolon + 1));
        info.setPosition(engine::Vec2(x, y));
        _infos.emplace(info.getLevel(), info); // the first row of a level wins, also over earlier loads
    });
    return true;
}

_UnlockInfo* ConfigLeverUnlock::getInfoByLever(int level) {
    auto it = _infos.find(level);
    // Points into the table, which keeps ownership; changes made through it alter the stored
    // record.
    return it == _infos.end() ? nullptr : &it->second;
}

bool ConfigLeverUnlock::isUnlockByType(E_LeverUnlock type, int level) const {
    for (const auto& [at, info] : _infos)
        if (info.getTypeId() == type) return level >= at;
    return false;
}
