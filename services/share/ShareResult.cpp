// ShareResult's parsing.
#include "services/share/ShareResult.h"

#include <cstdlib>

namespace kelvo {
namespace share {

// Overwrites only the fields whose keys are present, so a reused object given a map without
// "retCode" answers from its earlier code.
bool ShareResult::parse(const std::unordered_map<std::string, std::string>& map) {
    auto code = map.find("retCode");
    if (code != map.end()) retCode = static_cast<ShareRetCode>(std::atoi(code->second.c_str()));
    auto text = map.find("reason");
    if (text != map.end()) reason = text->second;
    return retCode == SHARE_RET_SUCCESS;
}

} // namespace share
} // namespace kelvo
