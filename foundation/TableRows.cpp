// The data-row walk of the meta-game tables.
#include "foundation/TableRows.h"

#include "platform/engine/base/Log.h"

#include <algorithm>
#include <cstdlib>

namespace TableRows {

// Parses a table and hands its non-blank rows to a callback as Cells, which read a column as text
// or number.
int Cells::integer(size_t column) const {
    return atoi((*this)(column).c_str());
}

bool forEach(const char* path, int firstRow, const std::function<void(const Cells&)>& each) {
    CSVParser csv(path);
    if (csv.getRowCount() == 0) {
        engine::log("tables: %s is missing or empty; the table keeps its rows", path);
        return false;
    }
    // The walk ends at the first null row, so a firstRow past the end makes no calls yet still
    // returns true.
    for (int r = firstRow; const CSVParser::Row* row = csv[r]; ++r) {
        bool blank = std::all_of(row->begin(), row->end(), [](const std::string& c) { return c.empty(); });
        if (!blank) each(Cells(row));
    }
    return true;
}

} // namespace TableRows
