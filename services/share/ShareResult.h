// kelvo::share::ShareResult: the parsed result of one share, read from the Java side's map
// ("retCode", "reason").
#pragma once

#include "services/share/ShareDefines.h"

#include <string>
#include <unordered_map>

namespace kelvo {
namespace share {

class ShareResult {
public:
    virtual ~ShareResult() = default;

    // Reads "retCode" (like atoi) and "reason", each only when present; true exactly when
    // retCode is then 1.
    virtual bool parse(const std::unordered_map<std::string, std::string>& map);
    virtual ShareRetCode getRetCode() const { return retCode; }
    virtual void setRetCode(ShareRetCode code) { retCode = code; }
    virtual std::string getReason() const { return reason; }
    virtual void setReason(std::string text) { reason = std::move(text); }

    ShareRetCode retCode = SHARE_RET_NONE;
    std::string reason;
};

} // namespace share
} // namespace kelvo
