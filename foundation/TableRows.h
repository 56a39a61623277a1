// TableRows: the shared walk of the meta-game tables over their data rows.
//
//   if (!TableRows::forEach("config/ShopDj.csv", 1, [&](const TableRows::Cells& cell) { ... }))
//       ... the file had no rows: keep what the table holds
//
// Numbers are read with atoi (a non-number reads as 0); lines without any text are skipped.
#pragma once

#include "foundation/CSVParser.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TableRows {

// The cells of one row by column, "" past its end.
class Cells {
public:
    explicit Cells(const CSVParser::Row* row) : _row(row) {}
    const std::string& operator()(size_t column) const { return CSVParser::cellOf(_row, column); }
    int integer(size_t column) const;
    const CSVParser::Row& row() const { return *_row; }

private:
    const CSVParser::Row* _row;
};

// Calls `each` for the rows from `firstRow` on. False (and a log line) when the file is
// missing or empty; `each` is then not called.
bool forEach(const char* path, int firstRow, const std::function<void(const Cells&)>& each);

// Replaces `list` with one record per row, made by `make`, when the file has rows; with a
// missing or empty file the list keeps what it had.
template <typename Record, typename Make>
void reload(const char* path, int firstRow, std::vector<Record>& list, Make make) {
    std::vector<Record> rows;
    if (forEach(path, firstRow, [&](const Cells& cell) { rows.push_back(make(cell)); }))
        list = std::move(rows);
}

} // namespace TableRows
