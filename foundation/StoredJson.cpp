// Writing, scrambling and type-checked reading of the stored JSON texts.
#include "foundation/StoredJson.h"

#include "foundation/XORCrypto.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/files/UserDefault.h"

#include <climits>
#include <cstring>
#include <memory>
#include <sstream>

namespace StoredJson {

// Saves JSON values as scrambled text in the engine's settings and reads them back with defaults.
// Storing goes through write and scramble to the settings; loading undoes the scrambling only, so
// the caller passes the text to parse and then picks members with the typed readers. The same key
// must serve both directions, so changing these numbers makes texts already stored unreadable.
const int kProfileKey[4] = {11, 23, 5, 17};

std::string scramble(std::string text) {
    // The parameter is the function's own copy, so it can be changed in place. Applying the same
    // XOR twice restores the text: 65 with key 11 becomes 74, and 74 with 11 is 65 again.
    XORCrypto::instance()->encode(text.data(), kProfileKey, 4);
    return text;
}

std::string write(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = false; // non-ASCII as \u escapes: the stored text stays ASCII
    return Json::writeString(builder, value);
}

bool parse(const std::string& text, Json::Value& value) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    value = Json::Value();
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
        // A failed parse can leave part of the document in the value, so it is cleared again.
        value = Json::Value();
        return false;
    }
    return true;
}

void store(const std::string& key, const Json::Value& value) {
    engine::UserDefault::getInstance()->setStringForKey(key, scramble(write(value)));
    engine::UserDefault::getInstance()->flush();
}

std::string load(const std::string& key) {
    return unscramble(engine::UserDefault::getInstance()->getStringForKey(key, ""));
}

namespace {

const Json::Value* member(const Json::Value& object, const char* key) {
    // JsonCpp's find raises an error on values such as arrays or strings, so a root of the wrong
    // kind is treated as having no members.
    if (!object.isObject()) return nullptr;
    return object.find(key, key + strlen(key));
}

void logMistyped(const char* key) {
    engine::log("stored value \"%s\" has the wrong type; using its default", key);
}

} // namespace

long long readInt64(const Json::Value& object, const char* key, long long defaultValue) {
    const Json::Value* v = member(object, key);
    if (!v) return defaultValue;
    if (v->isInt64()) return v->asInt64();
    // Whole numbers within 64 bits have returned by now, so this takes fractions and cuts them
    // off: 12.7 gives 12. The narrower int range applies here, so 3000000000.5 gives the default.
    if (v->isDouble() && v->isConvertibleTo(Json::intValue)) return v->asInt();
    logMistyped(key);
    return defaultValue;
}

unsigned readUInt(const Json::Value& object, const char* key, unsigned defaultValue) {
    const Json::Value* v = member(object, key);
    if (!v) return defaultValue;
    // A negative number fails this test, so -1 gives the default and a log line instead of
    // wrapping to a huge value.
    if (v->isUInt()) return v->asUInt();
    logMistyped(key);
    return defaultValue;
}

// A member explicitly set to JSON null counts as present, so it is logged as mistyped, unlike a
// missing one.
int readInt(const Json::Value& object, const char* key, int defaultValue) {
    const Json::Value* v = member(object, key);
    if (!v) return defaultValue;
    if (v->isInt()) return v->asInt();
    logMistyped(key);
    return defaultValue;
}

bool readBool(const Json::Value& object, const char* key, bool defaultValue) {
    const Json::Value* v = member(object, key);
    if (!v) return defaultValue;
    if (v->isBool()) return v->asBool();
    // Numbers are accepted as flags too: 0 is false and 2 is true, but the string "true" gives the
    // default.
    if (v->isInt()) return v->asInt() != 0;
    logMistyped(key);
    return defaultValue;
}

std::string readString(const Json::Value& object, const char* key, const std::string& defaultValue) {
    const Json::Value* v = member(object, key);
    if (!v) return defaultValue;
    if (v->isString()) return v->asString();
    logMistyped(key);
    return defaultValue;
}

} // namespace StoredJson
