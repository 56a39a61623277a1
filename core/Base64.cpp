// Base64 as the SDK's servers read and write it.
#include "core/Base64.h"

#include "platform/engine/base/Base64.h"

namespace kelvo {

namespace {

constexpr int kForeign = -1;

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return kForeign;
}

// In the first three places of a group a foreign character (also "=") counts as 63.
int leadingValue(char c) {
    int v = valueOf(c);
    return v == kForeign ? 63 : v;
}

} // namespace

// The standard encoding, which the engine already has.
std::string base64_encode(const std::string& bytes) {
    return engine::base64Encode(bytes);
}

std::string base64_decode(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    for (size_t i = 0; i < text.size(); i += 4) {
        size_t count = text.size() - i < 4 ? text.size() - i : 4;
        int v0 = leadingValue(text[i]);
        // A lone last character decodes with its missing partner counting as 63.
        int v1 = count > 1 ? leadingValue(text[i + 1]) : 63;
        out += static_cast<char>((v0 << 2) | (v1 >> 4));
        if (count < 3) continue;
        if (text[i + 2] == '=') break;
        int v2 = leadingValue(text[i + 2]);
        out += static_cast<char>(((v1 & 0xF) << 4) | (v2 >> 2));
        if (count < 4) continue;
        if (text[i + 3] == '=') break;
        int v3 = valueOf(text[i + 3]);
        out += v3 == kForeign ? '\xFF' : static_cast<char>(((v2 & 3) << 6) | v3);
    }
    return out;
}

} // namespace kelvo
