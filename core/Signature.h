// kelvo::utils::generateSign: the signature the Java side asks for its server requests,
// MD5hex(data + MD5hex(decimal(n) + salt)), all digits lowercase. The salt is a setting of
// the build (kelvo::ServerSettings::signSalt); it is never logged.
//
//   std::string sign = kelvo::utils::generateSign(payload, 7);
//
// The Java side reaches it through the native Utils.generateSign(String, int).
#pragma once

#include <string>

namespace kelvo {
namespace utils {

std::string generateSign(std::string data, int n);

} // namespace utils
} // namespace kelvo
