// CSVParser: the one reader of the game's table files. It reads a whole file at
// construction into rows of cell texts and offers static splitters that turn one cell into
// a list (or a list of groups) of texts, integers or floats.
//
//   CSVParser csv("config/ConfigTool.csv");
//   for (int r = 2; const CSVParser::Row* row = csv[r]; ++r) { ... CSVParser::cellOf(row, 7) ... }
//
// The reader knows nothing of headers: loaders skip their own header rows.
#pragma once

#include <string>
#include <vector>

class CSVParser {
public:
    using Row = std::vector<std::string>;

    // Reads the file through the engine's file service; a missing or empty file gives no rows.
    explicit CSVParser(const char* path);
    // Builds the table from file bytes already in memory.
    static CSVParser fromText(const std::string& text);

    // The cells of a row, or null when the row is outside the table.
    const Row* operator[](int row) const;
    int getRowCount() const { return static_cast<int>(_rows.size()); }
    // A cell of a row, empty when the row is null or has fewer cells.
    static std::string cellOf(const Row* row, size_t column);

    static std::vector<std::string> getStringArrayByString(std::string cell, const std::string& sep);
    static std::vector<int> getIntArrayByString(std::string cell, const std::string& sep);
    static std::vector<float> getFloatArrayByString(std::string cell, const std::string& sep);
    static std::vector<std::vector<std::string>> getStringVectorsByString(std::string cell);
    static std::vector<std::vector<int>> getIntVectorsByString(std::string cell);
    static std::vector<std::vector<float>> getFloatVectorsByString(std::string cell);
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
    CSVParser() = default;
    void parse(const std::string& text);
    static Row parseLine(const std::string& line);

    std::vector<Row> _rows;
};
