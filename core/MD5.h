// kelvo::MD5String and kelvo::MD5Check: MD5 digests as 32 lowercase hexadecimal digits, for
// the request signature. Each call has its own state, so threads may digest at once.
#pragma once

#include <string>

namespace kelvo {

// The digest of the text's bytes up to its terminating zero.
std::string MD5String(const char* text);
bool MD5Check(const std::string& expected, const char* text);

} // namespace kelvo
