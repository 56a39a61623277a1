// A dynamically typed value: what property lists, TMX properties and layout files hold.
// Conversions between kinds follow the text (a string "12" reads as int 12); numbers out of
// the int range read as its nearest end.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
public:
    enum class Type {
        NONE,
        BYTE,
        INTEGER,
        UNSIGNED,
        FLOAT,
        DOUBLE,
        BOOLEAN,
        STRING,
        VECTOR,
        MAP,
        INT_KEY_MAP
    };

    Value() = default;
    explicit Value(unsigned char v) : _type(Type::BYTE) { _n.i = v; }
    explicit Value(int v) : _type(Type::INTEGER) { _n.i = v; }
    explicit Value(unsigned int v) : _type(Type::UNSIGNED) { _n.u = v; }
    explicit Value(float v) : _type(Type::FLOAT) { _n.d = v; }
    explicit Value(double v) : _type(Type::DOUBLE) { _n.d = v; }
    explicit Value(bool v) : _type(Type::BOOLEAN) { _n.b = v; }
    explicit Value(const char* v) : _type(Type::STRING), _s(v ? v : "") {}
    explicit Value(std::string v) : _type(Type::STRING), _s(std::move(v)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    explicit Value(ValueMapIntKey v);
    Value(const Value& o);
    // A moved-from value is null, so its kind never claims a collection it no longer holds.
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value() = default;

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    unsigned char asByte() const { return static_cast<unsigned char>(asInt()); }
    int asInt() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // Collections; a value of another kind answers an empty one (the const forms) or is
    // turned into an empty one of that kind (the non-const forms).
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();
    const ValueMapIntKey& asIntKeyMap() const;
    ValueMapIntKey& asIntKeyMap();

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    static const Value Null;

private:
    Type _type = Type::NONE;
    union {
        long long i;
        unsigned int u;
        double d;
        bool b;
    } _n{};
    std::string _s;
    std::unique_ptr<ValueVector> _vec;
    std::unique_ptr<ValueMap> _map;
    std::unique_ptr<ValueMapIntKey> _intMap;
};

} // namespace engine
