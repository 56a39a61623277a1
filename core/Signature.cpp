// The request signature.
#include "core/Signature.h"

#include "core/MD5.h"
#include "core/ServerSettings.h"

namespace kelvo {
namespace utils {

std::string generateSign(std::string data, int n) {
    std::string inner = MD5String((std::to_string(n) + ServerSettings::signSalt()).c_str());
    data += inner;
    return MD5String(data.c_str());
}

} // namespace utils
} // namespace kelvo
