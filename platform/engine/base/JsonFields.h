// Typed reading of the members of one JSON object (RapidJSON), for the engine's readers of
// layout, armature and skeleton files. A member that is absent reads as the default; one
// of the wrong type records a fault (the first one only) naming where it is, and reads as
// the default too, so a reader checks `failed()` once at the end.
//
//   JsonFields f(node, "root/children[2]", fault);
//   Vec2 p = f.vec2("position", Vec2::ZERO);
//   if (fault.failed()) return nullptr;     // fault.message(): "root/children[2].position: ..."
#pragma once

#include "platform/engine/base/Types.h"

#include <rapidjson/document.h>

#include <string>

namespace engine {

class JsonFault {
public:
    // Keeps the first fault only.
    void set(const std::string& message) {
        if (_message.empty()) _message = message;
    }
    bool failed() const { return !_message.empty(); }
    const std::string& message() const { return _message; }

private:
    std::string _message;
};

// Where a value lies in a document, spelt out only when a fault needs it: a chain of member
// names and list indexes ("root.children[2].children[0]").
struct JsonPath {
    const JsonPath* parent = nullptr;
    const char* name = nullptr; // a member's name, or the whole path of a root
    int index = -1;             // a list element's index when not -1
    std::string str() const;
};

class JsonFields {
public:
    JsonFields(const rapidjson::Value& object, std::string path, JsonFault& fault);
    // `path` must outlive the fields.
    JsonFields(const rapidjson::Value& object, const JsonPath& path, JsonFault& fault);

    bool has(const char* name) const;
    std::string path() const { return _where ? _where->str() : _path; }
    std::string pathOf(const char* name) const { return path() + "." + name; }

    float number(const char* name, float fallback) const;
    int integer(const char* name, int fallback) const;
    bool boolean(const char* name, bool fallback) const;
    std::string text(const char* name, const std::string& fallback = std::string()) const;
    // [x, y]; a single number n reads as (n, n).
    Vec2 vec2(const char* name, const Vec2& fallback) const;
    Size size(const char* name, const Size& fallback) const;
    Rect rect(const char* name, const Rect& fallback) const;
    // [r, g, b] with each part 0..255.
    Color3B color(const char* name, const Color3B& fallback) const;
    // [r, g, b] or [r, g, b, a].
    Color4B color4(const char* name, const Color4B& fallback) const;
    // Null when absent; a fault when present and not of that kind.
    const rapidjson::Value* array(const char* name) const;
    const rapidjson::Value* object(const char* name) const;

private:
    const rapidjson::Value* member(const char* name) const;
    void wrong(const char* name, const char* expected) const;
    bool numbers(const char* name, float* out, size_t minCount, size_t maxCount, size_t* count) const;

    const rapidjson::Value& _object;
    std::string _path;
    const JsonPath* _where = nullptr;
    JsonFault& _fault;
};

// The parse fault of a document as one phrase: "not JSON at offset 12: Missing a comma ...".
std::string describeParseError(const rapidjson::Document& document);

} // namespace engine
