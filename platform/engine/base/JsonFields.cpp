/*
 * Reads typed members out of one JSON object, giving the caller's fallback when a member is absent
 * or unsuitable. The typed readers look a member up through member(), check its type, and report a
 * mismatch through wrong(), which puts the member's full path into the shared JsonFault. Vectors,
 * sizes, rectangles and colours go through numbers(), which checks the list's length and elements
 * before anything is built from them.
 */
#include "platform/engine/base/JsonFields.h"

#include <rapidjson/error/en.h>

#include <cmath>

namespace engine {

// Recursion writes the root first and each link adds its part: root, then the name children, then
// index 2 gives "root.children[2]".
std::string JsonPath::str() const {
    std::string out = parent ? parent->str() : std::string();
    // An index of 0 or more wins over a name.
    if (index >= 0)
        out += "[" + std::to_string(index) + "]";
    else if (name)
        out += (parent ? "." : "") + std::string(name);
    return out;
}

JsonFields::JsonFields(const rapidjson::Value& object, std::string path, JsonFault& fault)
    : _object(object), _path(std::move(path)), _fault(fault) {}

// Only the address of the path is kept, and its text is built when asked for, so reading without
// faults costs no string work.
JsonFields::JsonFields(const rapidjson::Value& object, const JsonPath& path, JsonFault& fault)
    : _object(object), _where(&path), _fault(fault) {}

const rapidjson::Value* JsonFields::member(const char* name) const {
    // RapidJSON's FindMember requires an object, so a value of another kind is treated as having
    // no members.
    if (!_object.IsObject()) return nullptr;
    auto it = _object.FindMember(name);
    return it == _object.MemberEnd() ? nullptr : &it->value;
}

bool JsonFields::has(const char* name) const {
    return member(name) != nullptr;
}

void JsonFields::wrong(const char* name, const char* expected) const {
    _fault.set(pathOf(name) + ": expected " + expected);
}

float JsonFields::number(const char* name, float fallback) const {
    const rapidjson::Value* v = member(name);
    if (!v) return fallback;
    // The type test must come first, because GetDouble is valid only on a number.
    if (!v->IsNumber() || !std::isfinite(v->GetDouble())) {
        wrong(name, "a number");
        return fallback;
    }
    return static_cast<float>(v->GetDouble());
}

int JsonFields::integer(const char* name, int fallback) const {
    const rapidjson::Value* v = member(name);
    if (!v) return fallback;
    // RapidJSON keeps 3.0 as a double, so it is refused here just like 2.5 or a value beyond the
    // int range.
    if (!v->IsInt()) {
        wrong(name, "a whole number");
        return fallback;
    }
    return v->GetInt();
}

bool JsonFields::boolean(const char* name, bool fallback) const {
    const rapidjson::Value* v = member(name);
    if (!v) return fallback;
    if (!v->IsBool()) {
        wrong(name, "true or false");
        return fallback;
    }
    return v->GetBool();
}

std::string JsonFields::text(const char* name, const std::string& fallback) const {
    const rapidjson::Value* v = member(name);
    if (!v) return fallback;
    if (!v->IsString()) {
        wrong(name, "a text");
        return fallback;
    }
    // Passing the length keeps text that contains a NUL character whole.
    return std::string(v->GetString(), v->GetStringLength());
}

// `out` needs room for maxCount floats. False means absent or faulty, and only the second records
// a fault. After a bad element `out` may be partly filled, and `count` is set only on success.
bool JsonFields::numbers(const char* name, float* out, size_t minCount, size_t maxCount, size_t* count) const {
    const rapidjson::Value* v = member(name);
    if (!v) return false;
    if (!v->IsArray() || v->Size() < minCount || v->Size() > maxCount) {
        // The wording follows the ranges used below: 2 to 2 is a pair, 4 to 4 a rectangle, 3 to 4
        // a colour.
        wrong(name, minCount == maxCount ? (minCount == 2 ? "[a, b]" : "[x, y, w, h]") : "[r, g, b] or [r, g, b, a]");
        return false;
    }
    for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
        const rapidjson::Value& e = (*v)[i];
        if (!e.IsNumber() || !std::isfinite(e.GetDouble())) {
            wrong(name, "numbers");
            return false;
        }
        out[i] = static_cast<float>(e.GetDouble());
    }
    *count = v->Size();
    return true;
}

Vec2 JsonFields::vec2(const char* name, const Vec2& fallback) const {
    const rapidjson::Value* v = member(name);
    if (v && v->IsNumber()) {
        float n = static_cast<float>(v->GetDouble());
        return std::isfinite(n) ? Vec2(n, n) : fallback;
    }
    float n[2];
    size_t count = 0;
    return numbers(name, n, 2, 2, &count) ? Vec2(n[0], n[1]) : fallback;
}

Size JsonFields::size(const char* name, const Size& fallback) const {
    float n[2];
    size_t count = 0;
    if (!numbers(name, n, 2, 2, &count)) return fallback;
    // Zero is accepted; only a negative part is refused.
    if (n[0] < 0 || n[1] < 0) {
        wrong(name, "a size of no negative part");
        return fallback;
    }
    return Size(n[0], n[1]);
}

Rect JsonFields::rect(const char* name, const Rect& fallback) const {
    float n[4];
    size_t count = 0;
    return numbers(name, n, 4, 4, &count) ? Rect(n[0], n[1], n[2], n[3]) : fallback;
}

static uint8_t channel(float v) {
    // Clamping before the cast keeps the value from wrapping in a byte: -3 gives 0, 300 gives 255
    // and 127.5 rounds to 128.
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : std::lround(v));
}

Color3B JsonFields::color(const char* name, const Color3B& fallback) const {
    float n[4];
    size_t count = 0;
    // A fourth part is accepted and must be a number, but it is dropped.
    if (!numbers(name, n, 3, 4, &count)) return fallback;
    return Color3B(channel(n[0]), channel(n[1]), channel(n[2]));
}

Color4B JsonFields::color4(const char* name, const Color4B& fallback) const {
    float n[4];
    size_t count = 0;
    if (!numbers(name, n, 3, 4, &count)) return fallback;
    // Without a fourth part the colour is opaque.
    return Color4B(channel(n[0]), channel(n[1]), channel(n[2]), count == 4 ? channel(n[3]) : 255);
}

// The result points into the document, so it must not be used after the document is gone.
const rapidjson::Value* JsonFields::array(const char* name) const {
    const rapidjson::Value* v = member(name);
    if (v && !v->IsArray()) {
        wrong(name, "a list");
        return nullptr;
    }
    return v;
}

const rapidjson::Value* JsonFields::object(const char* name) const {
    const rapidjson::Value* v = member(name);
    if (v && !v->IsObject()) {
        wrong(name, "an object");
        return nullptr;
    }
    return v;
}

// Meaningful only after a failed parse, since offset and phrase come from the document's error
// state.
std::string describeParseError(const rapidjson::Document& document) {
    return std::string("not JSON at offset ") + std::to_string(document.GetErrorOffset()) + ": " +
           rapidjson::GetParseError_En(document.GetParseError());
}

} // namespace engine
