// kelvo::utils: the SDK's text and clock functions.
//
//   kelvo::utils::splitString("a;;b", ";");          // {"a", "", "b"}
//   kelvo::utils::getUtf8Length("h\xC3\xA9");        // 2 characters
//   kelvo::utils::getDate();                         // "20260101", local date
//   long long ms;  if (kelvo::utils::getNetTime(ms)) ...   // blocks: call on a worker
//
// The clock functions read the process clock (engine::Clock) in local time; getNetTime asks
// the time server (kelvo::ServerSettings::timeServer, path "/getTime") for milliseconds.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace kelvo {
namespace utils {

// Step lengths of UTF-8 by the first byte of a character.
extern const unsigned char utf8_look_for_table[256];

// Pieces between the separators, empty pieces kept; none for an empty text, the text
// itself when it holds no separator or the separator is empty.
std::vector<std::string> splitString(std::string text, const std::string& separator);
size_t getUtf8Length(const char* text);
// Characters [start, end) of the text.
std::string subUtfString(const char* text, unsigned int start, unsigned int end);
// Bytes below 0x80 before the first newline.
size_t getAscLength(const char* text);
// Display width: twice the characters minus the single-byte ones; 0 for null.
int getStringLengthAdvance(const char* text);
// The first n bytes, cut back so that no three-byte character is split.
std::string subStringAdvance(const char* text, int n);

std::string getDate();      // "%04d%02d%02d"
std::string getTimeOfDay(); // "%.2d%.2d%.2d"
int getDayOfYear();         // 0 for 1 January
int getSecondOfDay();
// Seconds to the next midnight plus 60 (61 at 23:59:59).
int getSecondToNextDay();

// The time server's milliseconds; true when read and above 0. A reply that is not a number
// stores 0; a failed request leaves `ms` as it was.
bool getNetTime(long long& ms);
// The same time; stored only when above 0.
bool getNetTime(std::chrono::system_clock::time_point& time);

} // namespace utils
} // namespace kelvo
