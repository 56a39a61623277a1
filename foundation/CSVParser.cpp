// Reading table files into rows of cells, and the cell splitters.
#include "foundation/CSVParser.h"

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/base/Log.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

CSVParser::CSVParser(const char* path) {
    std::string text;
    if (path && engine::FileUtils::getInstance()->getContents(path, text) == engine::FileUtils::Status::OK)
        parse(text);
}

CSVParser CSVParser::fromText(const std::string& text) {
    CSVParser parser;
    parser.parse(text);
    return parser;
}

const CSVParser::Row* CSVParser::operator[](int row) const {
    if (row < 0 || row >= static_cast<int>(_rows.size())) return nullptr;
    return &_rows[static_cast<size_t>(row)];
}

std::string CSVParser::cellOf(const Row* row, size_t column) {
    if (!row || column >= row->size()) return std::string();
    return (*row)[column];
}

void CSVParser::parse(const std::string& text) {
    size_t pos = 0;
    if (text.size() > 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    while (pos < text.size()) {
        // Empty lines (consecutive line feeds) produce no rows.
        if (text[pos] == '\n') {
            ++pos;
            continue;
        }
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        _rows.push_back(parseLine(line));
        pos = end;
    }
}

CSVParser::Row CSVParser::parseLine(const std::string& line) {
    Row cells;
    size_t pos = 0;
    const size_t len = line.size();
    while (pos < len) {
        bool endedAtComma = false;
        if (line[pos] == '"') {
            size_t close = line.find('"', pos + 1);
            if (close == std::string::npos) {
                // Unterminated quote: the rest of the line but its last byte.
                size_t restStart = pos + 1;
                size_t restLen = len > restStart ? len - restStart - 1 : 0;
                cells.push_back(line.substr(std::min(restStart, len), restLen));
                break;
            }
            cells.push_back(line.substr(pos + 1, close - pos - 1));
            size_t comma = line.find(',', close + 1);
            if (comma == std::string::npos) break;
            pos = comma + 1;
            endedAtComma = true;
        } else {
            size_t comma = line.find(',', pos);
            if (comma == std::string::npos) {
                cells.push_back(line.substr(pos));
                break;
            }
            cells.push_back(line.substr(pos, comma - pos));
            pos = comma + 1;
            endedAtComma = true;
        }
        if (endedAtComma && pos == len) cells.emplace_back();
    }
    return cells;
}

namespace {

// Pieces between separators as a stream reader cuts them: an empty piece between two
// separators counts, a separator at the very end adds nothing.
std::vector<std::string> streamPieces(const std::string& text, const std::string& sep) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    if (sep.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = text.find(sep, pos);
        if (next == std::string::npos) {
            pieces.push_back(text.substr(pos));
            break;
        }
        pieces.push_back(text.substr(pos, next - pos));
        pos = next + sep.size();
    }
    return pieces;
}

template <typename T, typename Convert>
std::vector<T> flatSplit(const std::string& cell, const std::string& sep, Convert convert) {
    std::vector<T> out;
    if (cell.empty()) return out;
    for (const std::string& piece : streamPieces(CSVParser::replaceInvalidChar(cell), sep))
        out.push_back(convert(piece));
    return out;
}

template <typename T, typename Convert>
std::vector<std::vector<T>> groupSplit(std::string cell, Convert convert) {
    std::vector<std::vector<T>> groups;
    cell = CSVParser::replaceAllChar(cell, "{", "");
    cell = CSVParser::replaceAllChar(cell, "}", "");
    for (std::string piece : streamPieces(cell, ")")) {
        if (!piece.empty() && piece[0] == ',') piece.erase(0, 1);
        groups.push_back(flatSplit<T>(piece, ",", convert));
    }
    return groups;
}

std::string asText(const std::string& s) {
    return s;
}
int asInt(const std::string& s) {
    return atoi(s.c_str());
}
float asFloat(const std::string& s) {
    return static_cast<float>(atof(s.c_str()));
}

} // namespace

std::vector<std::string> CSVParser::getStringArrayByString(std::string cell, const std::string& sep) {
    return flatSplit<std::string>(cell, sep, asText);
}

std::vector<int> CSVParser::getIntArrayByString(std::string cell, const std::string& sep) {
    return flatSplit<int>(cell, sep, asInt);
}

std::vector<float> CSVParser::getFloatArrayByString(std::string cell, const std::string& sep) {
    return flatSplit<float>(cell, sep, asFloat);
}

std::vector<std::vector<std::string>> CSVParser::getStringVectorsByString(std::string cell) {
    return groupSplit<std::string>(std::move(cell), asText);
}

std::vector<std::vector<int>> CSVParser::getIntVectorsByString(std::string cell) {
    return groupSplit<int>(std::move(cell), asInt);
}

std::vector<std::vector<float>> CSVParser::getFloatVectorsByString(std::string cell) {
    return groupSplit<float>(std::move(cell), asFloat);
}

std::vector<int> CSVParser::getIdsByString(std::string cell) {
    std::vector<int> ids;
    for (const std::string& piece : streamPieces(cell, "|")) {
        size_t underscore = piece.find('_');
        int id = atoi(piece.substr(0, underscore).c_str());
        int count = underscore == std::string::npos ? 0 : atoi(piece.c_str() + underscore + 1);
        if (count <= 0) continue;
        const size_t room = kMaxIdsPerCell - ids.size();
        if (static_cast<size_t>(count) > room) {
            engine::log("CSVParser: id list \"%.40s\" asks for more than %zu ids; cut there", cell.c_str(),
                        kMaxIdsPerCell);
            ids.insert(ids.end(), room, id);
            break;
        }
        ids.insert(ids.end(), static_cast<size_t>(count), id);
    }
    return ids;
}

std::string CSVParser::replaceAllChar(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // Each replacement rescans as if from the start: an occurrence formed by the inserted
    // text and what stands before it is replaced too. Only when `to` itself holds `from`
    // (which would never end) does the scan resume after the inserted text.
    const bool resumeAfter = to.find(from) != std::string::npos;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        if (resumeAfter)
            pos += to.size();
        else
            pos = pos + 1 >= from.size() ? pos + 1 - from.size() : 0;
    }
    return text;
}

std::string CSVParser::replaceInvalidChar(std::string text) {
    // One pass: removing single characters cannot form new occurrences.
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) {
                                  return c == '{' || c == '(' || c == ')' || c == '}' || c == '[' || c == ']';
                              }),
               text.end());
    return TrimString(std::move(text));
}

std::string CSVParser::TrimString(std::string text) {
    size_t pos = text.find_first_of("\r\n");
    if (pos != std::string::npos) text.erase(pos, 1);
    pos = text.find('\r');
    if (pos != std::string::npos) text.erase(pos, 1);
    return text;
}
