// Reading the help entries.
#include "foundation/ConfigHelp.h"

#include "foundation/TableRows.h"

namespace {

// Turns one row into a help entry, columns 0 to 5 in order; loadData hands it to TableRows::reload
// as the converter. The type is stored as a plain number, so a row with a type outside E_TYPE_HELP
// is kept too.
T_HELP_DATA entryOf(const TableRows::Cells& cell) {
    T_HELP_DATA entry;
    entry.setType(cell.integer(0));
    entry.setId(cell.integer(1));
    entry.setTitle(cell(2));
    entry.setPicture(cell(3));
    entry.setDescription(cell(4));
    entry.setExtra(cell(5));
    return entry;
}

} // namespace

bool ConfigHelp::loadData() {
    TableRows::reload("config/ConfigHelp.csv", 1, _entries, entryOf);
    return true;
}

std::vector<T_HELP_DATA> ConfigHelp::getDataVecByType(E_TYPE_HELP type) const {
    std::vector<T_HELP_DATA> list;
    for (const T_HELP_DATA& entry : _entries)
        if (entry.getType() == type) list.push_back(entry);
    return list;
}

T_HELP_DATA ConfigHelp::getDataByTypeOfID(E_TYPE_HELP type, int id) const {
    for (const T_HELP_DATA& entry : _entries)
        if (entry.getType() == type && entry.getId() == id) return entry;
    return T_HELP_DATA();
}
