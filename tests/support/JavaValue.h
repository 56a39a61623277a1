// A value crossing to or from the Java side in the harness: null, a boolean, int, long,
// double, text, text map or byte array. On the Java side these are the boxed objects
// (Boolean, Integer, Long, Double), String, java.util.HashMap and byte[].
#pragma once

#include <jni.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

class JavaValue {
public:
    using Map = std::map<std::string, std::string>;
    using Bytes = std::vector<uint8_t>;
    enum class Kind { Null, Boolean, Int, Long, Double, String, Map, Bytes };

    static JavaValue null() { return JavaValue(Kind::Null); }
    static JavaValue boolean(bool v) { return JavaValue(Kind::Boolean, v); }
    static JavaValue integer(int32_t v) { return JavaValue(Kind::Int, v); }
    static JavaValue longValue(int64_t v) { return JavaValue(Kind::Long, v); }
    static JavaValue doubleValue(double v);
    static JavaValue string(std::string v);
    static JavaValue map(Map v);
    static JavaValue bytes(Bytes v);

    Kind kind() const { return _kind; }
    bool isNull() const { return _kind == Kind::Null; }
    // Each accessor throws std::logic_error for a value of another kind.
    bool asBool() const { return expect(Kind::Boolean)._number != 0; }
    int32_t asInt() const { return static_cast<int32_t>(expect(Kind::Int)._number); }
    int64_t asLong() const { return expect(Kind::Long)._number; }
    double asDouble() const { return expect(Kind::Double)._double; }
    const std::string& asString() const { return expect(Kind::String)._text; }
    const Map& asMap() const { return expect(Kind::Map)._map; }
    const Bytes& asBytes() const { return expect(Kind::Bytes)._bytes; }

    // A new local reference to the Java form (null for null).
    jobject toJava(JNIEnv* env) const;
    // The value of a Java object of one of the kinds above; any other object gives its
    // toString() text. Map entries with a null key or value are left out.
    static JavaValue fromJava(JNIEnv* env, jobject object);

private:
    explicit JavaValue(Kind kind, int64_t number = 0) : _kind(kind), _number(number) {}
    const JavaValue& expect(Kind kind) const;

    Kind _kind;
    int64_t _number = 0; // boolean, int and long
    double _double = 0;
    std::string _text;
    Map _map;
    Bytes _bytes;
};

// The text of a Java string ("" for null).
std::string javaText(JNIEnv* env, jstring s);

} // namespace testing_support
