// Text and clock functions.
#include "core/Utils.h"

#include "core/Http.h"
#include "core/ServerSettings.h"
#include "platform/engine/base/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kelvo {
namespace utils {

namespace {

// The byte position after `count` characters from `from`, never past `length`.
size_t stepOver(const char* text, size_t from, size_t count, size_t length) {
    // Each pass adds the step length of the lead byte at the current position. For the three bytes
    // of "h\xC3\xA9" and a count of 2, the position goes 0, 1, 3.
    size_t at = from;
    for (size_t i = 0; i < count && at < length; i++)
        at += utf8_look_for_table[static_cast<unsigned char>(text[at])];
    // A character cut off at the end of the text can claim more bytes than are left, so the
    // position is pulled back to the length.
    return at < length ? at : length;
}

std::string format(const char* pattern, int a, int b, int c) {
    char out[32];
    std::snprintf(out, sizeof out, pattern, a, b, c);
    return out;
}

} // namespace

// 1 for single bytes and continuation bytes (0x00-0xBF) and for 0xFE-0xFF; 2 to 6 by lead byte.
// clang-format off
const unsigned char utf8_look_for_table[256] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 1, 1,
};
// clang-format on

std::vector<std::string> splitString(std::string text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    // An empty separator must leave here: it would be found at every position without moving
    // forward, and the loop below would never end.
    if (separator.empty() || text.find(separator) == std::string::npos) {
        pieces.push_back(text);
        return pieces;
    }
    // The added separator closes the last piece, so the loop needs no special case for the tail.
    // "a;;b" becomes "a;;b;", with separators at 1, 2 and 4, which gives "a", "" and "b". Only the
    // by-value copy is changed.
    text += separator;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    return pieces;
}

size_t getUtf8Length(const char* text) {
    if (!text) return 0;
    size_t length = std::strlen(text);
    size_t count = 0;
    // A stray continuation byte counts as one character, and so does a character cut off at the
    // end.
    for (size_t at = 0; at < length && count < length; count++)
        at += utf8_look_for_table[static_cast<unsigned char>(text[at])];
    return count;
}

std::string subUtfString(const char* text, unsigned int start, unsigned int end) {
    size_t n = getUtf8Length(text);
    // Also covers null: its length is 0, so every start returns here before strlen could see the
    // null pointer.
    if (start >= n) return std::string();
    if (end > n) end = static_cast<unsigned int>(n);
    if (end <= start) return std::string();
    size_t length = std::strlen(text);
    size_t from = stepOver(text, 0, start, length);
    // Continues from the first position instead of walking the text again. For characters [1, 2)
    // of "h\xC3\xA9!", from is 1 and to is 3, the two bytes of the second character.
    size_t to = stepOver(text, from, end - start, length);
    return std::string(text + from, to - from);
}

size_t getAscLength(const char* text) {
    if (!text) return 0;
    size_t count = 0;
    for (const char* p = text; *p && *p != '\n'; p++)
        if (static_cast<unsigned char>(*p) < 0x80) count++;
    return count;
}

int getStringLengthAdvance(const char* text) {
    if (!text) return 0;
    // "h\xC3\xA9" has 2 characters, one of them a single byte, so its width is 2 * 2 - 1 = 3.
    return static_cast<int>(2 * getUtf8Length(text)) - static_cast<int>(getAscLength(text));
}

std::string subStringAdvance(const char* text, int n) {
    if (!text) return std::string();
    int ascii = static_cast<int>(getAscLength(text));
    int characters = static_cast<int>(getUtf8Length(text));
    // The bytes after the single-byte ones are taken to be three-byte characters.
    if (n >= 4 && characters != ascii && n > ascii) n -= (n - ascii) % 3;
    size_t length = std::strlen(text);
    // A negative n must become 0 before the cast, or it would turn into a huge count and return
    // the whole text.
    size_t count = n < 0 ? 0 : static_cast<size_t>(n);
    return std::string(text, count < length ? count : length);
}

std::string getDate() {
    std::tm t = engine::Clock::localTime();
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return format("%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

std::string getTimeOfDay() {
    std::tm t = engine::Clock::localTime();
    return format("%.2d%.2d%.2d", t.tm_hour, t.tm_min, t.tm_sec);
}

int getDayOfYear() {
    return engine::Clock::localTime().tm_yday;
}

int getSecondOfDay() {
    std::tm t = engine::Clock::localTime();
    return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
}

int getSecondToNextDay() {
    std::tm t = engine::Clock::localTime();
    // Minutes and seconds both count up to a full 60, which is where the extra minute comes from:
    // at 00:00:00 the sum is 82800 + 3600 + 60 = 86460.
    return (23 - t.tm_hour) * 3600 + (60 - t.tm_min) * 60 + (60 - t.tm_sec);
}

namespace {

// The time server's answer: false when the status was not 200.
bool askNetTime(long long& ms) {
    http::response r = http::get("http://" + ServerSettings::timeServer() + "/getTime");
    if (r.code != 200) return false;
    // strtoll gives 0 when the body does not start with a number, so both callers test for a value
    // above 0 as well as for success.
    ms = std::strtoll(r.body.c_str(), nullptr, 10);
    return true;
}

} // namespace

bool getNetTime(long long& ms) {
    return askNetTime(ms) && ms > 0;
}

bool getNetTime(std::chrono::system_clock::time_point& time) {
    // A local value takes the reply, so the caller's time stays untouched on failure.
    long long ms = 0;
    if (!askNetTime(ms) || ms <= 0) return false;
    // The reply counts from the clock's epoch; the cast fits it to the clock's own tick, which
    // differs between standard libraries.
    time =
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(ms * 1000000LL)));
    return true;
}

} // namespace utils
} // namespace kelvo
