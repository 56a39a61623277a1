// TileType parsing, equality and the layer rule.
#include "board/TileType.h"

#include "foundation/Common.h"

#include <cstdlib>

TileType::TileType(const std::string& name) {
    Common::split(name, "_", _values);
}

std::string TileType::valueOf(size_t i) const {
    return i < _values.size() ? _values[i] : std::string();
}

void TileType::setValueOf(size_t i, const std::string& text) {
    if (i < _values.size()) _values[i] = text;
}

std::string TileType::toString() const {
    std::string out;
    for (size_t i = 0; i < _values.size(); ++i) {
        if (i) out += '_';
        out += _values[i];
    }
    return out;
}

std::string TileType::layerName() const {
    std::string kind = firstValue();
    if (kind == "fruit" || kind == "obstacle") return "object";
    return kind;
}

bool TileType::equals(const TileType& other) const {
    if (_values.size() < 3 || other._values.size() < 3) return false;
    if (_values[0] != other._values[0]) return false;
    if (_values[0] == "fruit" && _values[1] == other._values[1]) return true;
    if (_values[1] == other._values[1] && _values[2] == other._values[2]) return true;
    // Asymmetric by design: only the argument's number is looked at.
    if (_values[0] == "obstacle" && other._values[1] == "16") return true;
    return false;
}

int TileType::variantNumber() const {
    return std::atoi(thirdValue().c_str());
}

int TileType::number() const {
    return std::atoi(secondeValue().c_str());
}
