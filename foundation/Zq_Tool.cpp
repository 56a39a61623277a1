// Clock, date texts, number texts, UTF-8 counting and the random seed.
#include "foundation/Zq_Tool.h"

#include "platform/engine/base/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Drops the milliseconds and fills a local structure through gmtime_r, so no static buffer is
// shared between calls.
std::tm utcOf(long long ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return tm;
}

// Continuation bytes and the values 0xFE and 0xFF count as one byte. The result is never 0, which
// guarantees that the loop in utf8Starts moves on.
size_t utf8CharBytes(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    if (lead < 0xFE) return 6;
    return 1;
}

// Byte offsets where each character starts, plus the end offset. A character whose bytes
// run into the terminating zero ends at the zero.
std::vector<size_t> utf8Starts(const char* text) {
    std::vector<size_t> starts;
    // A single offset means zero characters, so callers can subtract one from the size even for
    // null text.
    if (!text) return {0};
    const size_t length = strlen(text);
    size_t pos = 0;
    while (pos < length) {
        starts.push_back(pos);
        size_t next = pos + utf8CharBytes(static_cast<unsigned char>(text[pos]));
        pos = next < length ? next : length;
    }
    // The closing offset lets a character's end be read as the next entry: "a" followed by a
    // two-byte character gives 0, 1, 3.
    starts.push_back(length);
    return starts;
}

} // namespace

Zq_Tool* Zq_Tool::sharedTool() {
    static Zq_Tool instance;
    return &instance;
}

Zq_Tool::Zq_Tool() {
    // Runs once, when sharedTool() builds its static object; later calls do not restart the random
    // sequence.
    srand48(static_cast<long>(engine::Clock::wallMillis() / 1000));
}

long long Zq_Tool::millisecondNow() const {
    return engine::Clock::wallMillis();
}

std::string Zq_Tool::millisecondToData(long long ms) const {
    std::tm tm = utcOf(ms);
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    snprintf(text, sizeof text, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

std::string Zq_Tool::millisecondToDataMinute(long long ms) const {
    std::tm tm = utcOf(ms);
    char text[48];
    snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
             tm.tm_hour + 8, tm.tm_min);
    return text;
}

std::string Zq_Tool::getDate() const {
    std::tm tm = engine::Clock::localTime();
    char text[32];
    snprintf(text, sizeof text, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

std::string Zq_Tool::getDateMinute() const {
    std::tm tm = engine::Clock::localTime();
    char text[16];
    snprintf(text, sizeof text, "%02d%02d", tm.tm_hour, tm.tm_min);
    return getDate() + text;
}

std::string Zq_Tool::intToString(int value) const {
    return std::to_string(value);
}
std::string Zq_Tool::longToString(long value) const {
    return std::to_string(value);
}
int Zq_Tool::stringToInt(const std::string& text) const {
    // Text that does not start with a number gives 0, and trailing characters are ignored: "12ab"
    // gives 12.
    return atoi(text.c_str());
}
long Zq_Tool::stringToLong(const std::string& text) const {
    return atol(text.c_str());
}

int Zq_Tool::getUtf8Length(const char* text) const {
    return static_cast<int>(utf8Starts(text).size()) - 1;
}

std::string Zq_Tool::subUtfString(const char* text, unsigned start, unsigned end) const {
    std::vector<size_t> starts = utf8Starts(text);
    const unsigned count = static_cast<unsigned>(starts.size() - 1);
    if (end > count) end = count;
    // This return also covers null text, whose count is 0, before the pointer is used below.
    if (start >= count || start >= end) return std::string();
    // Character indexes become byte offsets here. With offsets 0, 1, 3, 4, the range 1 to 3 copies
    // the 3 bytes from 1 up to 4.
    return std::string(text + starts[start], starts[end] - starts[start]);
}
