// TileType parsing, equality and the layer rule.
#include "board/TileType.h"


#include <cstdlib>
#include <mutex>
#include <unordered_map>

// Ids are handed out from 0 in order of first use and are not removed, so -1 is free to mean "no
// part". They depend on the order of calls and have meaning only within one run.
int TileType::partId(const std::string& part) {
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = ids.find(part);
    if (it != ids.end()) return it->second;
    const int id = static_cast<int>(ids.size());
    ids.emplace(part, id);
    return id;
}

namespace {
// Ids of the parts the board asks about, read once (whatever the order of static set-up).
int fruitId() {
    static const int id = TileType::partId("fruit");
    return id;
}
int obstacleId() {
    static const int id = TileType::partId("obstacle");
    return id;
}
int sixteenId() {
    static const int id = TileType::partId("16");
    return id;
}
} // namespace

bool TileType::isFruit() const {
    return _ids[0] == fruitId();
}

bool TileType::isObstacle() const {
    return _ids[0] == obstacleId();
}

// Must follow any change to the first three parts, because equals, isKind, isFruit and isObstacle
// compare ids and not texts.
void TileType::refreshIds() {
    for (size_t i = 0; i < 3; ++i) _ids[i] = i < _values.size() ? partId(_values[i]) : -1;
}

// The lock is not held while parsing, so two threads may split the same new name; both get equal
// results and emplace keeps the first. Cached values are copied in and out, so a later setValueOf
// or appendValue does not reach the cache.
TileType::TileType(const std::string& name) {
    // Names repeat endlessly on a board: each is split once for the process.
    static std::mutex mutex;
    static std::unordered_map<std::string, TileType> parsed;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = parsed.find(name);
        if (it != parsed.end()) {
            *this = it->second;
            return;
        }
    }
    parse(name);
    std::lock_guard<std::mutex> lock(mutex);
    parsed.emplace(name, *this);
}

// "fruit__03_" gives "fruit" and "03".
void TileType::parse(const std::string& name) {
    // As Common::split with "_": runs of "_" are one separator, no empty parts.
    _values.reserve(4);
    size_t start = 0;
    while (start < name.size()) {
        while (start < name.size() && name[start] == '_') ++start;
        size_t end = start;
        while (end < name.size() && name[end] != '_') ++end;
        if (end > start) _values.emplace_back(name, start, end - start);
        start = end;
    }
    refreshIds();
}

std::string TileType::valueOf(size_t i) const {
    return i < _values.size() ? _values[i] : std::string();
}

void TileType::setValueOf(size_t i, const std::string& text) {
    if (i >= _values.size()) return;
    _values[i] = text;
    // Only parts 0 to 2 have ids; a fourth part lives in the texts alone.
    if (i < 3) _ids[i] = partId(text);
}

std::string TileType::toString() const {
    std::string out;
    for (size_t i = 0; i < _values.size(); ++i) {
        if (i) out += '_';
        out += _values[i];
    }
    return out;
}

// Walks the name part by part. For the type "fruit_03_02", the name "fruit_03" fails when the next
// "_" is due, and "fruit_03_02_00" fails at the end because text is left over. A part must match
// in full before the position advances, so it never passes the end of the name, where compare
// would throw.
bool TileType::is(const std::string& name) const {
    size_t at = 0;
    for (size_t i = 0; i < _values.size(); ++i) {
        if (i) {
            if (at >= name.size() || name[at] != '_') return false;
            ++at;
        }
        const std::string& v = _values[i];
        if (name.compare(at, v.size(), v) != 0) return false;
        at += v.size();
    }
    return at == name.size();
}

std::string TileType::layerName() const {
    std::string kind = firstValue();
    if (kind == "fruit" || kind == "obstacle") return "object";
    return kind;
}

// A type with fewer than three parts does not even equal itself. "obstacle_05_01" equals the
// argument "obstacle_16_01", but with the two exchanged the answer is false, so receiver and
// argument cannot be swapped freely.
bool TileType::equals(const TileType& other) const {
    if (_values.size() < 3 || other._values.size() < 3) return false;
    if (_ids[0] != other._ids[0]) return false;
    if (_ids[0] == fruitId() && _ids[1] == other._ids[1]) return true;
    if (_ids[1] == other._ids[1] && _ids[2] == other._ids[2]) return true;
    // Asymmetric by design: only the argument's number is looked at.
    if (_ids[0] == obstacleId() && other._ids[1] == sixteenId()) return true;
    return false;
}

// atoi reads leading digits, so "02" gives 2, while "00" and a missing part both give 0.
int TileType::variantNumber() const {
    return std::atoi(thirdValue().c_str());
}

int TileType::number() const {
    return std::atoi(secondeValue().c_str());
}
