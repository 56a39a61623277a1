// Text helpers of the text nodes and the scene dump.
//
// UTF-8 decoding never fails: each byte that does not start a well-formed sequence
// decodes as U+FFFD, so widths and lengths stay defined for any bytes.
#pragma once

#include <string>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string decodeUtf8(const std::string& text);

// Text for a one-line dump: in double quotes, with quotes, backslashes and line breaks escaped.
std::string quotedForDump(const std::string& text);

} // namespace engine
