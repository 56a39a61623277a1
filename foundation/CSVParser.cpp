// Reading table files into rows of cells, and the cell splitters.
#include "foundation/CSVParser.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/files/FileUtils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>

CSVParser::CSVParser(const char* path) {
    readFile(path);
}

void CSVParser::readFile(const char* path) {
    clear();
    if (path && engine::FileUtils::getInstance()->getContents(path, _text) == engine::FileUtils::Status::OK)
        parse();
    else
        _text.clear();
}

CSVParser CSVParser::fromText(const std::string& text) {
    CSVParser parser;
    parser._text = text;
    parser.parse();
    return parser;
}

void CSVParser::clear() {
    _text.clear();
    _cellCount = 0;
    _rowFirstCell.clear();
    _builtRows.clear();
    _isBuilt.clear();
}

const CSVParser::Row* CSVParser::operator[](int row) const {
    if (row < 0 || row >= getRowCount()) return nullptr;
    const size_t r = static_cast<size_t>(row);
    if (_builtRows.empty()) {
        _builtRows.resize(_rowFirstCell.size());
        _isBuilt.assign(_rowFirstCell.size(), false);
    }
    if (!_isBuilt[r]) {
        const size_t count = cellCount(row);
        _builtRows[r].reserve(count);
        for (size_t c = 0; c < count; ++c) _builtRows[r].emplace_back(cellAt(row, c));
        _isBuilt[r] = true;
    }
    return &_builtRows[r];
}

const std::string& CSVParser::cellOf(const Row* row, size_t column) {
    static const std::string none;
    if (!row || column >= row->size()) return none;
    return (*row)[column];
}

size_t CSVParser::cellCount(int row) const {
    if (row < 0 || row >= getRowCount()) return 0;
    const size_t r = static_cast<size_t>(row);
    const size_t next = r + 1 < _rowFirstCell.size() ? _rowFirstCell[r + 1] : _cellCount;
    return next - _rowFirstCell[r];
}

std::string_view CSVParser::cellAt(int row, size_t column) const {
    if (column >= cellCount(row)) return std::string_view();
    const Span& span = _cells[_rowFirstCell[static_cast<size_t>(row)] + column];
    return std::string_view(_text.data() + span.offset, span.length);
}

CSVParser::Cells CSVParser::cellsOf(int row) const {
    const size_t count = cellCount(row);
    return Cells(_text.data(), count ? &_cells[_rowFirstCell[static_cast<size_t>(row)]] : nullptr, count);
}

void CSVParser::parse() {
    if (_text.size() > UINT32_MAX) {
        engine::log("CSVParser: a table of %zu bytes is too large; read as empty", _text.size());
        _text.clear();
        return;
    }
    const size_t size = _text.size();
    size_t pos = 0;
    if (size > 3 && _text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    // Tables run to a few bytes a cell and a few dozen a row.
    if (_cells.size() < size / 5 + 16) _cells.resize(size / 5 + 16);
    _rowFirstCell.reserve(size / 24 + 16);
    while (pos < size) {
        // Empty lines (consecutive line feeds) produce no rows.
        if (_text[pos] == '\n') {
            ++pos;
            continue;
        }
        const void* feed = memchr(_text.data() + pos, '\n', size - pos);
        size_t end = feed ? static_cast<size_t>(static_cast<const char*>(feed) - _text.data()) : size;
        const size_t next = end;
        if (end > pos && _text[end - 1] == '\r') --end;
        parseLine(pos, end);
        pos = next;
    }
}

// The cells of the line [begin, end) of the text, appended as one row.
void CSVParser::parseLine(size_t begin, size_t end) {
    _rowFirstCell.push_back(static_cast<uint32_t>(_cellCount));
    // Room for the line's cells first (at most one more than its bytes), so that each cell
    // is a plain store.
    const size_t most = end - begin + 1;
    if (_cellCount + most > _cells.size()) _cells.resize(std::max(2 * _cells.size(), _cellCount + most));
    const char* text = _text.data();
    auto add = [this](size_t from, size_t length) { _cells[_cellCount++] = Span(from, length); };
    // Quoted cells and what follows them are short: a plain loop beats a call.
    auto find = [text, end](char c, size_t from) {
        while (from < end && text[from] != c) ++from;
        return std::min(from, end);
    };
    size_t pos = begin;
    while (pos < end) {
        if (text[pos] == '"') {
            const size_t close = find('"', pos + 1);
            if (close == end) {
                // Unterminated quote: the rest of the line but its last byte.
                const size_t restStart = pos + 1;
                add(std::min(restStart, end), end > restStart ? end - restStart - 1 : 0);
                return;
            }
            add(pos + 1, close - pos - 1);
            const size_t comma = find(',', close + 1);
            if (comma == end) return;
            pos = comma + 1;
        } else {
            size_t comma = pos;
            while (comma < end && text[comma] != ',') ++comma;
            add(pos, comma - pos);
            if (comma == end) return;
            pos = comma + 1;
        }
        // A comma that ends the line leaves a last, empty cell.
        if (pos == end) add(end, 0);
    }
}

namespace {

// Calls `each` with the pieces between separators as a stream reader cuts them: an empty
// piece between two separators counts, a separator at the very end adds nothing.
template <typename Each>
void forEachPiece(std::string_view text, std::string_view sep, Each each) {
    if (text.empty()) return;
    if (sep.empty()) {
        each(text);
        return;
    }
    size_t pos = 0;
    if (sep.size() == 1) {
        const char c = sep[0];
        size_t start = 0;
        for (; pos < text.size(); ++pos) {
            if (text[pos] != c) continue;
            each(text.substr(start, pos - start));
            start = pos + 1;
        }
        if (start < text.size()) each(text.substr(start));
        return;
    }
    while (pos < text.size()) {
        size_t next = text.find(sep, pos);
        if (next == std::string_view::npos) {
            each(text.substr(pos));
            break;
        }
        each(text.substr(pos, next - pos));
        pos = next + sep.size();
    }
}

// The characters replaceInvalidChar drops, by byte.
struct CleanedBytes {
    bool of[256] = {};
    constexpr CleanedBytes() {
        for (unsigned char c : {'{', '}', '(', ')', '[', ']', '\r', '\n'}) of[c] = true;
    }
};
constexpr CleanedBytes kCleaned;

template <typename T, typename Convert>
void addPiece(std::vector<T>& out, std::string_view piece, Convert convert) {
    if constexpr (std::is_same_v<T, std::string>)
        out.emplace_back(piece); // the text made in place
    else
        out.push_back(convert(piece));
}

// The usual number cell, plain decimal numbers of up to nine digits separated by one
// character ("100,150,200"), read in one pass; false (nothing written) for any other cell,
// which the general path reads.
template <typename T>
bool plainNumbers(std::string_view cell, std::string_view sep, std::vector<T>& out) {
    if (sep.size() != 1) return false;
    constexpr size_t kMost = 32;
    int values[kMost];
    size_t count = 0;
    int value = 0, digits = 0;
    for (char c : cell) {
        const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
        if (digit <= 9) {
            if (++digits > 9) return false;
            value = value * 10 + static_cast<int>(digit);
            continue;
        }
        if (c != sep[0] || digits == 0 || count == kMost) return false;
        values[count++] = value;
        value = 0;
        digits = 0;
    }
    // A separator at the very end adds no piece.
    if (digits > 0) {
        if (count == kMost) return false;
        values[count++] = value;
    }
    out.assign(values, values + count); // as T: exact, at most nine digits
    return true;
}

// Flat lists: brackets dropped and the text trimmed (replaceInvalidChar), then cut at `sep`.
// Most cells hold none of those characters and few pieces: one look at the cell finds where
// its pieces end, and they are read where they stand.
template <typename T, typename Convert>
std::vector<T> flatSplit(std::string_view cell, std::string_view sep, Convert convert) {
    std::vector<T> out;
    if (cell.empty()) return out;
    if constexpr (!std::is_same_v<T, std::string>)
        if (plainNumbers(cell, sep, out)) return out;
    if (sep.size() == 1) {
        constexpr size_t kMostSeparators = 32;
        size_t ends[kMostSeparators];
        size_t separators = 0;
        bool dirty = false, many = false;
        const char separator = sep[0];
        for (size_t i = 0; i < cell.size(); ++i) {
            const char c = cell[i];
            dirty |= kCleaned.of[static_cast<unsigned char>(c)];
            if (c != separator) continue;
            if (separators == kMostSeparators) {
                many = true;
                break;
            }
            ends[separators++] = i;
        }
        if (!dirty && !many) {
            // A separator at the very end adds no piece.
            const bool last = separators == 0 || ends[separators - 1] + 1 < cell.size();
            if constexpr (std::is_same_v<T, std::string>) {
                out.reserve(separators + 1);
                size_t start = 0;
                for (size_t k = 0; k < separators; ++k) {
                    out.emplace_back(cell.substr(start, ends[k] - start));
                    start = ends[k] + 1;
                }
                if (last) out.emplace_back(cell.substr(start));
            } else {
                out.resize(separators + (last ? 1 : 0));
                size_t start = 0;
                for (size_t k = 0; k < separators; ++k) {
                    out[k] = convert(cell.substr(start, ends[k] - start));
                    start = ends[k] + 1;
                }
                if (last) out[separators] = convert(cell.substr(start));
            }
            return out;
        }
    }
    std::string cleaned = CSVParser::replaceInvalidChar(std::string(cell));
    forEachPiece(cleaned, sep, [&](std::string_view piece) { addPiece(out, piece, convert); });
    return out;
}

template <typename T, typename Convert>
std::vector<std::vector<T>> groupSplit(std::string_view cell, Convert convert) {
    std::vector<std::vector<T>> groups;
    // Braces dropped first; a cell without them is cut where it stands.
    std::string unbraced;
    if (cell.find_first_of("{}") != std::string_view::npos) {
        unbraced.assign(cell);
        unbraced.erase(std::remove_if(unbraced.begin(), unbraced.end(), [](char c) { return c == '{' || c == '}'; }),
                       unbraced.end());
        cell = unbraced;
    }
    forEachPiece(cell, ")", [&](std::string_view piece) {
        if (!piece.empty() && piece[0] == ',') piece.remove_prefix(1);
        groups.push_back(flatSplit<T>(piece, ",", convert));
    });
    return groups;
}

// atoi of the piece: leading white space, a sign and decimal digits, read as strtol reads
// them (clamped to the range of long) and cut to int.
int asInt(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Up to 18 digits fit without a check; more are read with one.
    unsigned long long value = 0;
    const size_t quick = std::min(n, i + 18);
    for (; i < quick && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10 + static_cast<unsigned>(s[i] - '0');
    bool over = false;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
        over = over || __builtin_mul_overflow(value, 10ULL, &value) ||
               __builtin_add_overflow(value, static_cast<unsigned long long>(s[i] - '0'), &value);
    const unsigned long long limit = static_cast<unsigned long long>(LONG_MAX) + (negative ? 1 : 0);
    long result;
    if (over || value > limit)
        result = negative ? LONG_MIN : LONG_MAX;
    else
        result = negative ? static_cast<long>(0 - value) : static_cast<long>(value);
    return static_cast<int>(result);
}

// atof of the piece, cut to float. Plain decimal numbers are read in place; anything else
// (white space, "+", hexadecimal, out of range) goes to strtod itself.
float asFloat(std::string_view s) {
    const char* first = s.data();
    const char* last = first + s.size();
    // A whole number of up to nine digits is exact as a double: read it as one.
    if (!s.empty() && s.size() <= 9 &&
        std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return static_cast<float>(static_cast<double>(asInt(s))); // exact: at most nine digits
    if (first != last && ((*first >= '0' && *first <= '9') || *first == '.' || *first == '-')) {
        const char* digits = first + (*first == '-' ? 1 : 0);
        const bool hex = last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
        if (!hex) {
            double value = 0;
            std::from_chars_result r = std::from_chars(first, last, value);
            if (r.ec == std::errc()) return static_cast<float>(value);
            if (r.ec == std::errc::invalid_argument) return 0.0f;
        }
    }
    return static_cast<float>(atof(std::string(s).c_str()));
}

// The converters as function objects, so that the splitters inline them.
struct Text {
    std::string operator()(std::string_view s) const { return std::string(s); }
};
struct Int {
    int operator()(std::string_view s) const { return CSVParser::getIntByView(s); }
};
struct Float {
    float operator()(std::string_view s) const { return asFloat(s); }
};

} // namespace

std::vector<std::string> CSVParser::getStringArrayByString(std::string cell, const std::string& sep) {
    return flatSplit<std::string>(cell, sep, Text());
}

std::vector<int> CSVParser::getIntArrayByString(std::string cell, const std::string& sep) {
    return flatSplit<int>(cell, sep, Int());
}

std::vector<float> CSVParser::getFloatArrayByString(std::string cell, const std::string& sep) {
    return flatSplit<float>(cell, sep, Float());
}

std::vector<std::vector<std::string>> CSVParser::getStringVectorsByString(std::string cell) {
    return groupSplit<std::string>(cell, Text());
}

std::vector<std::vector<int>> CSVParser::getIntVectorsByString(std::string cell) {
    return groupSplit<int>(cell, Int());
}

std::vector<std::vector<float>> CSVParser::getFloatVectorsByString(std::string cell) {
    return groupSplit<float>(cell, Float());
}

std::vector<std::string> CSVParser::getStringArrayByView(std::string_view cell, std::string_view sep) {
    return flatSplit<std::string>(cell, sep, Text());
}

std::vector<int> CSVParser::getIntArrayByView(std::string_view cell, std::string_view sep) {
    return flatSplit<int>(cell, sep, Int());
}

std::vector<float> CSVParser::getFloatArrayByView(std::string_view cell, std::string_view sep) {
    return flatSplit<float>(cell, sep, Float());
}

std::vector<std::vector<std::string>> CSVParser::getStringVectorsByView(std::string_view cell) {
    return groupSplit<std::string>(cell, Text());
}

int CSVParser::intAsAtoi(std::string_view cell) {
    return asInt(cell);
}

float CSVParser::getFloatByView(std::string_view cell) {
    return asFloat(cell);
}

std::vector<int> CSVParser::getIdsByString(std::string cell) {
    std::vector<int> ids;
    bool cut = false;
    forEachPiece(cell, "|", [&](std::string_view piece) {
        if (cut) return;
        size_t underscore = piece.find('_');
        int id = asInt(piece.substr(0, underscore));
        int count = underscore == std::string_view::npos ? 0 : asInt(piece.substr(underscore + 1));
        if (count <= 0) return;
        const size_t room = kMaxIdsPerCell - ids.size();
        if (static_cast<size_t>(count) > room) {
            engine::log("CSVParser: id list \"%.40s\" asks for more than %zu ids; cut there", cell.c_str(),
                        kMaxIdsPerCell);
            ids.insert(ids.end(), room, id);
            cut = true;
            return;
        }
        ids.insert(ids.end(), static_cast<size_t>(count), id);
    });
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
