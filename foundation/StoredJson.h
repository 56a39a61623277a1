// StoredJson: the stored form shared by the profile, the level list and the stored maps:
// a compact JSON text (non-ASCII escaped, no final line feed), scrambled with the profile
// key, under one key of the engine's stored settings. Reading never throws: a text that does
// not parse, a member of the wrong kind or a root of the wrong kind gives the caller's
// defaults, with a log line.
#pragma once

#include <json/json.h>

#include <string>

namespace StoredJson {

// The profile key: four integers, each 0 to 31, so no printable character becomes a zero byte.
extern const int kProfileKey[4];

std::string scramble(std::string text);
inline std::string unscramble(std::string text) {
    return scramble(std::move(text));
}

std::string write(const Json::Value& value);
// Parses `text`; false (value null) when it does not parse.
bool parse(const std::string& text, Json::Value& value);

// Writes, scrambles and stores under `key`, then flushes the stored settings.
void store(const std::string& key, const Json::Value& value);
// The text stored under `key`, unscrambled; empty when absent.
std::string load(const std::string& key);

// Members of an object read with a default. A missing member gives the default quietly; a
// member of another kind (or a number out of range) gives it with a log line naming `key`.
unsigned readUInt(const Json::Value& object, const char* key, unsigned defaultValue);
int readInt(const Json::Value& object, const char* key, int defaultValue);
long long readInt64(const Json::Value& object, const char* key, long long defaultValue);
bool readBool(const Json::Value& object, const char* key, bool defaultValue);
std::string readString(const Json::Value& object, const char* key, const std::string& defaultValue);

} // namespace StoredJson
