// Looking paths up in the path table.
#include "foundation/StrRouthHelper.h"

#include "foundation/CSVParser.h"

std::string StrRouthHelper::getStrPathByID(const std::string& id) {
    CSVParser csv("config/ConfigStrPath.csv");
    for (int r = 1; const CSVParser::Row* row = csv[r]; ++r)
        if (CSVParser::cellOf(row, 0) == id) return CSVParser::cellOf(row, 1);
    return std::string();
}
