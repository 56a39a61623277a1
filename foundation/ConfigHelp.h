// ConfigHelp: the help popup's entries from "config/ConfigHelp.csv" (data from row 1), in
// file order, grouped by tab.
#pragma once

#include "foundation/RecordField.h"

#include <string>
#include <vector>

// The help popup's tabs.
enum E_TYPE_HELP {
    TYPE_HELP_ITEMS = 901,
    TYPE_HELP_GAMEPLAY = 902,
    TYPE_HELP_OBJECTS = 903,
    TYPE_HELP_SPECIALS = 904,
};

class T_HELP_DATA {
    RECORD_FIELD(int, Type, _type)
    RECORD_FIELD(int, Id, _id)
    RECORD_FIELD(std::string, Title, _title)
    RECORD_FIELD(std::string, Picture, _picture)
    RECORD_FIELD(std::string, Description, _description)
    RECORD_FIELD(std::string, Extra, _extra)
};

class ConfigHelp {
public:
    // Refills the list when the file has rows. Always true.
    bool loadData();
    std::vector<T_HELP_DATA> getDataVecByType(E_TYPE_HELP type) const;
    // The first entry of that tab and id; a record of zeros and empty texts when none.
    T_HELP_DATA getDataByTypeOfID(E_TYPE_HELP type, int id) const;

private:
    std::vector<T_HELP_DATA> _entries;
};
