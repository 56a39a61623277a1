// kelvo::base64_encode and kelvo::base64_decode: the SDK's base64 (standard alphabet, "="
// padding, no line breaks), used for the server requests and for cached texts.
//
//   std::string query = "value=" + kelvo::base64_encode("pid=1&lsn=2");
//
// The decoder is lenient: it reads groups of four characters, stops at the first "=" in a
// group's third or fourth place, reads a character outside the alphabet as 63 (in the fourth
// place it makes the group's last byte 0xFF), and decodes a short last group as far as it
// goes. Servers and stored texts written by older clients rely on that.
#pragma once

#include <string>

namespace kelvo {

std::string base64_encode(const std::string& bytes);
std::string base64_decode(const std::string& text);

} // namespace kelvo
