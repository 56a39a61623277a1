// kelvo::lexical: the SDK's conversions between numbers and text. Every form answers true.
//
//   std::string s;  kelvo::lexical::lexical_convert(1.5f, s);      // "1.5000000"
//   int n = 0;      kelvo::lexical::lexical_convert("12abc", n);   // 12
//   bool b;         kelvo::lexical::lexical_convert("TRUE", b);    // true
//
// To text: bool as "true"/"false", integers in decimal, float with 7 and double with 16
// digits after the point. From text: bool is true exactly for "true" in any case; int and
// long read as atoi/atol do; long long and the unsigned types by scanf ("%lld", "%u",
// "%lu", "%llu"), leaving the target unchanged when the text holds no number; float and
// double through atof below, which counts at most 7 digits after the point.
#pragma once

#include <sstream>
#include <string>

namespace kelvo {
namespace lexical {

template <typename T>
std::string numToString(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool lexical_convert(const bool& value, std::string& out);
bool lexical_convert(const int& value, std::string& out);
bool lexical_convert(const long& value, std::string& out);
bool lexical_convert(const long long& value, std::string& out);
bool lexical_convert(const unsigned int& value, std::string& out);
bool lexical_convert(const unsigned long& value, std::string& out);
bool lexical_convert(const unsigned long long& value, std::string& out);
bool lexical_convert(const float& value, std::string& out);
bool lexical_convert(const double& value, std::string& out);

bool lexical_convert(const char* text, bool& out);
bool lexical_convert(const char* text, int& out);
bool lexical_convert(const char* text, long& out);
bool lexical_convert(const char* text, long long& out);
bool lexical_convert(const char* text, unsigned int& out);
bool lexical_convert(const char* text, unsigned long& out);
bool lexical_convert(const char* text, unsigned long long& out);
bool lexical_convert(const char* text, float& out);
bool lexical_convert(const char* text, double& out);

template <typename T>
bool lexical_convert(const std::string& text, T& out) {
    return lexical_convert(text.c_str(), out);
}

// strtod over the first 256 characters, cut 8 characters after the first "."; 0 for null.
double atof(const char* text);

} // namespace lexical
} // namespace kelvo
