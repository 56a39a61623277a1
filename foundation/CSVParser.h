// CSVParser: the one reader of the game's table files. It reads a whole file at
// construction into rows of cell texts and offers static splitters that turn one cell into
// a list (or a list of groups) of texts, integers or floats.
//
//   CSVParser csv("config/ConfigTool.csv");
//   for (int r = 2; const CSVParser::Row* row = csv[r]; ++r) { ... CSVParser::cellOf(row, 7) ... }
//
// Large tables are read in place: cellsOf() answers a row's cells as bytes inside the file's
// text, and the ...ByView splitters cut such a cell without copying it:
//
//   for (int r = 2; r < csv.getRowCount(); ++r) {
//       CSVParser::Cells cell = csv.cellsOf(r);
//       ... CSVParser::getIntArrayByView(cell(5), ",") ...
//   }
//
// The reader knows nothing of headers: loaders skip their own header rows. A reader belongs
// to one thread (rows are built on first request).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CSVParser {
    // Where a cell's bytes stand in the text.
    struct Span {
        Span() = default;
        Span(size_t from, size_t size) : offset(static_cast<uint32_t>(from)), length(static_cast<uint32_t>(size)) {}
        uint32_t offset = 0, length = 0;
    };

public:
    using Row = std::vector<std::string>;

    // Reads the file through the engine's file service; a missing or empty file gives no rows.
    explicit CSVParser(const char* path);
    // An empty table, for readFile.
    CSVParser() = default;
    // Replaces the table with the file's (as the constructor reads it), reusing the reader's
    // buffers: a loader that reads several tables in turn allocates them once.
    void readFile(const char* path);
    // Builds the table from file bytes already in memory.
    static CSVParser fromText(const std::string& text);

    // The cells of a row, or null when the row is outside the table. Built on first request;
    // the pointer stays valid as long as the reader.
    const Row* operator[](int row) const;
    int getRowCount() const { return static_cast<int>(_rowFirstCell.size()); }
    // A cell of a row, empty when the row is null or has fewer cells.
    static const std::string& cellOf(const Row* row, size_t column);

    // The same cells read in place: the number of cells of a row (0 outside the table), and a
    // cell's bytes ("" past the row's end), valid as long as the reader.
    size_t cellCount(int row) const;
    std::string_view cellAt(int row, size_t column) const;
    // One row's cells read in place, for loaders that read many cells of a row; valid as long
    // as the reader holds the same table.
    class Cells {
    public:
        size_t size() const { return _count; }
        // "" past the row's end.
        std::string_view operator()(size_t column) const {
            if (column >= _count) return std::string_view();
            const Span& span = _spans[column];
            return std::string_view(_text + span.offset, span.length);
        }

    private:
        friend class CSVParser;
        Cells(const char* text, const Span* spans, size_t count) : _text(text), _spans(spans), _count(count) {}
        const char* _text;
        const Span* _spans;
        size_t _count;
    };
    Cells cellsOf(int row) const;

    static std::vector<std::string> getStringArrayByString(std::string cell, const std::string& sep);
    static std::vector<int> getIntArrayByString(std::string cell, const std::string& sep);
    static std::vector<float> getFloatArrayByString(std::string cell, const std::string& sep);
    static std::vector<std::vector<std::string>> getStringVectorsByString(std::string cell);
    static std::vector<std::vector<int>> getIntVectorsByString(std::string cell);
    static std::vector<std::vector<float>> getFloatVectorsByString(std::string cell);
    // The flat and group splitters on a cell read in place; the same results as above.
    static std::vector<std::string> getStringArrayByView(std::string_view cell, std::string_view sep);
    static std::vector<int> getIntArrayByView(std::string_view cell, std::string_view sep);
    static std::vector<float> getFloatArrayByView(std::string_view cell, std::string_view sep);
    static std::vector<std::vector<std::string>> getStringVectorsByView(std::string_view cell);
    // A cell as atoi and as atof (cut to float) read it.
    static int getIntByView(std::string_view cell) {
        // Most number cells are a few plain digits: read them here, the rest as atoi does.
        if (cell.empty() || cell.size() > 9) return intAsAtoi(cell);
        int value = 0;
        for (char c : cell) {
            const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
            if (digit > 9) return intAsAtoi(cell);
            value = value * 10 + static_cast<int>(digit);
        }
        return value;
    }
    static float getFloatByView(std::string_view cell);

    // "3_2|5_1" gives 3, 3, 5: each id repeated by its count. The list of one cell holds at
    // most kMaxIdsPerCell ids; a cell asking for more is cut there, with a log line.
    static constexpr size_t kMaxIdsPerCell = 10000;
    static std::vector<int> getIdsByString(std::string cell);

    // Every occurrence of `from` replaced by `to`.
    static std::string replaceAllChar(std::string text, const std::string& from, const std::string& to);
    // Drops brackets of every kind, then trims as TrimString does.
    static std::string replaceInvalidChar(std::string text);
    // Drops the first line feed or carriage return, then the first remaining carriage return.
    static std::string TrimString(std::string text);

private:
    static int intAsAtoi(std::string_view cell);

    void clear();
    void parse();
    void parseLine(size_t begin, size_t end);

    std::string _text;
    // The cells of all rows; the first _cellCount are in use (the rest is room kept for reuse).
    std::vector<Span> _cells;
    size_t _cellCount = 0;
    // Row r holds the cells from _rowFirstCell[r] up to the next row's first cell.
    std::vector<uint32_t> _rowFirstCell;
    // The rows built as texts, on request.
    mutable std::vector<Row> _builtRows;
    mutable std::vector<bool> _isBuilt;
};
