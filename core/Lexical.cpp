// Number and text conversions.
#include "core/Lexical.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>

namespace kelvo {
namespace lexical {

namespace {

// Writes bools and numbers as text and reads them back, with one overload per C++ type. Integers
// go out through numToString, float and double through this helper, whose digits count places
// after the point. Reading uses C library calls, each behind a null test, and floating-point text
// passes through the bounded atof at the end.
std::string fixed(double value, int digits) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << value;
    return out.str();
}

template <typename T>
bool scan(const char* text, const char* format, T& out) {
    // Null text or text without a match leaves the target as it was, so the caller sets it
    // beforehand. The format must fit T, because sscanf writes through the pointer as the format
    // says.
    if (text) std::sscanf(text, format, &out);
    return true;
}

} // namespace

bool lexical_convert(const bool& value, std::string& out) {
    out = value ? "true" : "false";
    return true;
}
bool lexical_convert(const int& value, std::string& out) {
    return out = numToString(value), true;
}
bool lexical_convert(const long& value, std::string& out) {
    return out = numToString(value), true;
}
bool lexical_convert(const long long& value, std::string& out) {
    return out = numToString(value), true;
}
bool lexical_convert(const unsigned int& value, std::string& out) {
    return out = numToString(value), true;
}
bool lexical_convert(const unsigned long& value, std::string& out) {
    return out = numToString(value), true;
}
bool lexical_convert(const unsigned long long& value, std::string& out) {
    return out = numToString(value), true;
}
bool lexical_convert(const float& value, std::string& out) {
    return out = fixed(value, 7), true;
}
bool lexical_convert(const double& value, std::string& out) {
    return out = fixed(value, 16), true;
}

bool lexical_convert(const char* text, bool& out) {
    out = text && strcasecmp(text, "true") == 0;
    return true;
}
bool lexical_convert(const char* text, int& out) {
    out = text ? std::atoi(text) : 0;
    return true;
}
bool lexical_convert(const char* text, long& out) {
    out = text ? std::atol(text) : 0;
    return true;
}
bool lexical_convert(const char* text, long long& out) {
    return scan(text, "%lld", out);
}
bool lexical_convert(const char* text, unsigned int& out) {
    return scan(text, "%u", out);
}
bool lexical_convert(const char* text, unsigned long& out) {
    return scan(text, "%lu", out);
}
bool lexical_convert(const char* text, unsigned long long& out) {
    return scan(text, "%llu", out);
}
bool lexical_convert(const char* text, float& out) {
    // Inside this namespace the name means the capped atof below, not the C library's, and it
    // turns null into 0.
    out = static_cast<float>(atof(text));
    return true;
}
bool lexical_convert(const char* text, double& out) {
    out = atof(text);
    return true;
}

double atof(const char* text) {
    if (!text) return 0;
    char copy[257]; // the first 256 characters and the end mark
    std::strncpy(copy, text, 256);
    // strncpy writes no end mark when the text has 256 characters or more.
    copy[256] = '\0';
    if (const char* point = std::strchr(copy, '.')) {
        size_t at = static_cast<size_t>(point - copy);
        // Keeps the point and seven characters after it: in "3.14159265" the point is at 1, so
        // index 9 becomes the end and "3.1415926" is read. A point at 248 or later has at most
        // seven characters behind it in the copy, so it needs no cut.
        if (at + 8 <= 255) copy[at + 8] = '\0';
    }
    return std::strtod(copy, nullptr);
}

} // namespace lexical
} // namespace kelvo
