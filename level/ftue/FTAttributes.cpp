// Numbers of the tutorial files' attributes.
#include "level/ftue/FTAttributes.h"

#include "core/Log.h"

#include <tinyxml2.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace ftattr {

namespace {

// Reads numbers from XML attributes and writes the result only on success. When the text holds no
// number, the attribute is logged and the caller's value stays, so a default should be set before
// the call.
void logNoNumber(const tinyxml2::XMLAttribute* attribute) {
    kelvo::log("ftue: attribute %s=\"%s\" holds no number; its default is kept", attribute->Name(),
               attribute->Value());
}

} // namespace

bool readWhole(const tinyxml2::XMLAttribute* attribute, int& value) {
    const char* text = attribute->Value();
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    // Only text with no leading number fails; what follows a number is ignored, so "12px" gives 12
    // and "3.7" gives 3.
    if (end == text) {
        logNoNumber(attribute);
        return false;
    }
    // Clamps where long is wider than int: 3000000000 becomes 2147483647.
    value = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : int(number);
    return true;
}

bool readWhole(const tinyxml2::XMLAttribute* attribute, float& value) {
    int whole = 0;
    if (!readWhole(attribute, whole)) return false;
    value = float(whole);
    return true;
}

bool readDecimal(const tinyxml2::XMLAttribute* attribute, float& value) {
    const char* text = attribute->Value();
    char* end = nullptr;
    const float number = std::strtof(text, &end);
    // Infinity and NaN are refused, and so is "1e99", which overflows a float; whole numbers are
    // clamped instead.
    if (end == text || !std::isfinite(number)) {
        logNoNumber(attribute);
        return false;
    }
    value = number;
    return true;
}

} // namespace ftattr
