/*
 * Holds one value as a kind tag plus the storage that kind uses: scalars share a union, text sits
 * in a string, and collections sit behind owning pointers. The tag decides which union member may
 * be read, so storage and tag change together. Readers switch on the tag and convert, falling back
 * to zero, false or empty for kinds they can't convert. Copies are deep, while moves hand the
 * storage over.
 */
#include "platform/engine/base/Value.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace engine {

const Value Value::Null;

// A Value can't contain a vector of Values inline without containing itself, so collections live
// on the heap. The by-value parameter is moved in, so a temporary costs no element copies.
Value::Value(ValueVector v) : _type(Type::VECTOR), _vec(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v)
    : _type(Type::INT_KEY_MAP), _intMap(std::make_unique<ValueMapIntKey>(std::move(v))) {}

// The owning pointers can't be copied, so each collection present is cloned, and nested values
// clone theirs in turn. The union is copied whole, whichever member is in use.
Value::Value(const Value& o) : _type(o._type), _n(o._n), _s(o._s) {
    if (o._vec) _vec = std::make_unique<ValueVector>(*o._vec);
    if (o._map) _map = std::make_unique<ValueMap>(*o._map);
    if (o._intMap) _intMap = std::make_unique<ValueMapIntKey>(*o._intMap);
}

Value::Value(Value&& o) noexcept
    : _type(o._type), _n(o._n), _s(std::move(o._s)), _vec(std::move(o._vec)), _map(std::move(o._map)),
      _intMap(std::move(o._intMap)) {
    // The collection pointers are null after the move; a MAP tag left here would make operator==
    // dereference one.
    o._type = Type::NONE;
    o._n = {};
}

Value& Value::operator=(Value&& o) noexcept {
    // Without this check a self-move would end by resetting the value to NONE.
    if (this != &o) {
        _type = o._type;
        _n = o._n;
        _s = std::move(o._s);
        _vec = std::move(o._vec);
        _map = std::move(o._map);
        _intMap = std::move(o._intMap);
        o._type = Type::NONE;
        o._n = {};
    }
    return *this;
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // The copy is finished before the old storage goes, so `o` may be an element of this
        // value's own collection, and a failed allocation leaves this value as it was.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

namespace {

// A double outside int's range (or NaN) has no defined conversion: clamp it.
int clampToInt(double d) {
    // NaN compares false with both bounds and would otherwise reach the cast.
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

int Value::asInt() const {
    switch (_type) {
    case Type::BYTE:
    case Type::INTEGER:
        return static_cast<int>(_n.i);
    case Type::UNSIGNED:
        return static_cast<int>(_n.u);
    case Type::FLOAT:
    case Type::DOUBLE:
        return clampToInt(_n.d);
    case Type::BOOLEAN:
        return _n.b ? 1 : 0;
    case Type::STRING:
        // Reads the leading number: "12abc" gives 12, "3.9" gives 3 and "abc" gives 0.
        // "9999999999" is clamped to INT_MAX.
        return clampToInt(std::strtoll(_s.c_str(), nullptr, 10));
    default:
        return 0;
    }
}

unsigned int Value::asUnsignedInt() const {
    if (_type == Type::UNSIGNED) return _n.u;
    // Parsed here because asInt would clamp: "3000000000" stays 3000000000 instead of becoming
    // 2147483647.
    if (_type == Type::STRING) return static_cast<unsigned int>(std::strtoul(_s.c_str(), nullptr, 10));
    return static_cast<unsigned int>(asInt());
}

double Value::asDouble() const {
    switch (_type) {
    case Type::BYTE:
    case Type::INTEGER:
        return static_cast<double>(_n.i);
    case Type::UNSIGNED:
        return _n.u;
    case Type::FLOAT:
    case Type::DOUBLE:
        return _n.d;
    case Type::BOOLEAN:
        return _n.b ? 1.0 : 0.0;
    case Type::STRING:
        return std::strtod(_s.c_str(), nullptr);
    default:
        return 0.0;
    }
}

bool Value::asBool() const {
    switch (_type) {
    case Type::BOOLEAN:
        return _n.b;
    case Type::BYTE:
    case Type::INTEGER:
        return _n.i != 0;
    case Type::UNSIGNED:
        return _n.u != 0;
    case Type::FLOAT:
    case Type::DOUBLE:
        return _n.d != 0;
    case Type::STRING:
        // Text other than these three forms is true, "no" and "0.0" included.
        return !(_s.empty() || _s == "0" || strcasecmp(_s.c_str(), "false") == 0);
    default:
        return false;
    }
}

std::string Value::asString() const {
    char buf[64];
    switch (_type) {
    case Type::STRING:
        return _s;
    case Type::BYTE:
    case Type::INTEGER:
        return std::to_string(_n.i);
    case Type::UNSIGNED:
        return std::to_string(_n.u);
    case Type::FLOAT:
    case Type::DOUBLE:
        // Seven significant digits hide the noise of a float widened to double: 0.1f prints as
        // "0.1", and 1234567.8 as "1234568".
        std::snprintf(buf, sizeof buf, "%.7g", _n.d);
        return buf;
    case Type::BOOLEAN:
        return _n.b ? "true" : "false";
    default:
        return "";
    }
}

namespace {
// Shared empties that the const readers can return by reference without allocating or changing the
// value.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntMap;
} // namespace

const ValueVector& Value::asValueVector() const {
    return _vec ? *_vec : kEmptyVector;
}
const ValueMap& Value::asValueMap() const {
    return _map ? *_map : kEmptyMap;
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    return _intMap ? *_intMap : kEmptyIntMap;
}

ValueVector& Value::asValueVector() {
    // Conversion replaces the whole value, so an integer 5 asked for as a vector loses its 5.
    if (!_vec) *this = Value(ValueVector());
    return *_vec;
}
ValueMap& Value::asValueMap() {
    if (!_map) *this = Value(ValueMap());
    return *_map;
}
ValueMapIntKey& Value::asIntKeyMap() {
    if (!_intMap) *this = Value(ValueMapIntKey());
    return *_intMap;
}

bool Value::operator==(const Value& o) const {
    // Kinds must match exactly: INTEGER 1 differs from UNSIGNED 1 and from DOUBLE 1. A matching
    // collection kind also means both pointers dereferenced below are set.
    if (_type != o._type) return false;
    switch (_type) {
    case Type::NONE:
        return true;
    case Type::STRING:
        return _s == o._s;
    case Type::VECTOR:
        return *_vec == *o._vec;
    case Type::MAP:
        return *_map == *o._map;
    case Type::INT_KEY_MAP:
        return *_intMap == *o._intMap;
    case Type::FLOAT:
    case Type::DOUBLE:
        return _n.d == o._n.d;
    case Type::BOOLEAN:
        return _n.b == o._n.b;
    case Type::UNSIGNED:
        return _n.u == o._n.u;
    default:
        return _n.i == o._n.i;
    }
}

} // namespace engine
