// Loading the booster table.
#include "foundation/ConfigTool.h"

#include "foundation/CSVParser.h"

#include <cstdlib>

bool ConfigTool::loadData() {
    CSVParser csv("config/ConfigTool.csv");
    for (int r = 2; const CSVParser::Row* row = csv[r]; ++r) {
        // A blank line of a CRLF file is no row; a row with an empty id is tool 0.
        if (row->empty()) continue;
        auto cell = [row](size_t c) -> const std::string& { return CSVParser::cellOf(row, c); };
        CfgToolInfo info;
        info.setId(atoi(cell(0).c_str()));
        info.setEnname(cell(1));
        info.setCnName(cell(2));
        info.setCnMess(cell(3));
        info.setEffect(atoi(cell(4).c_str()));
        info.setPath(cell(5));
        info.setPrice(atoi(cell(6).c_str()));
        info.setDiamond(atoi(cell(7).c_str()));
        info.setItemid(cell(8));
        if (row->size() >= 10) info.setEnMess(cell(9));
        info.setName(info.getCnName());
        info.setMess(info.getCnMess());
        _tools.emplace(info.getId(), info); // the first row of an id wins
    }
    return true;
}

CfgToolInfo* ConfigTool::getToolInfoById(int id) {
    auto it = _tools.find(id);
    return it == _tools.end() ? nullptr : &it->second;
}
