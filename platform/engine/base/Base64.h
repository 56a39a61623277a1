// Base64 (the standard alphabet, "=" padding) for the engine's own readers and writers:
// TMX layer data and stored-settings values that are not plain text.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string base64Encode(std::string_view bytes);

// Decodes `text` into `out`, skipping ASCII whitespace (editors wrap the text). Answers false
// for a character outside the alphabet, a misplaced "=" or a length that is not a whole
// number of groups; `out` then holds only part of the bytes.
bool base64Decode(std::string_view text, std::string& out);

} // namespace engine
