// ShareInfo's entries.
#include "services/share/ShareInfo.h"

#include <cstdlib>

namespace kelvo {
namespace share {

// Numbers are kept as text; "1" is SHARE_PLATFORM_DEFAULT.
ShareInfo::ShareInfo() : _params{{"platform", "1"}, {"shareTo", "0"}} {}

ShareInfo& ShareInfo::set(const char* key, const std::string& value) {
    _params[key] = value;
    return *this;
}

std::string ShareInfo::get(const char* key) {
    // Reading a missing key adds it with an empty text, so get cannot be const.
    return _params[key];
}

int ShareInfo::getNumber(const char* key) {
    // A missing or non-numeric value gives 0.
    return std::atoi(_params[key].c_str());
}

} // namespace share
} // namespace kelvo
