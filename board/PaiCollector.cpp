// The colour collector's required and collected colours.
#include "board/PaiCollector.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {
// Only texts of one or two digits change, "1" to "01"; others, such as "123" or "red", come back
// as given. The length limit also keeps stoi in range and the result within the buffer.
std::string twoDigits(const std::string& colour) {
    if (colour.empty() || colour.size() > 2 ||
        !std::all_of(colour.begin(), colour.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return colour;
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", std::stoi(colour));
    return buf;
}
} // namespace

// Padding comes before the repeat check, so "1" and "01" count as one colour.
PaiCollector::PaiCollector(const std::vector<std::string>& colours) {
    for (const std::string& c : colours) {
        const std::string n = twoDigits(c);
        if (!n.empty() && !isRequired(n)) _colours.push_back(n);
    }
}

bool PaiCollector::isRequired(const std::string& colour) const {
    return std::find(_colours.begin(), _colours.end(), colour) != _colours.end();
}

// The text is compared as given, so "1" does not match a required "01". Since only required
// colours enter the set, isComplete can compare sizes alone.
bool PaiCollector::collect(const std::string& colour) {
    if (!isRequired(colour) || isCollected(colour)) return false;
    _collected.insert(colour);
    return true;
}

std::string PaiCollector::suffix() const {
    switch (_colours.size()) {
    case 4: return "_02.png";
    case 5: return "_03.png";
    default: return "_01.png";
    }
}
