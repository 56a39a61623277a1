// StrRouthHelper: file paths by id from "config/ConfigStrPath.csv" (column 0 id, column 1
// path; data from row 1).
#pragma once

#include <string>

class StrRouthHelper {
public:
    // The path of the first row whose id matches, or "".
    static std::string getStrPathByID(const std::string& id);
};
