// Base64 as the SDK's servers read and write it.
#include "core/Base64.h"

namespace kelvo {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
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

std::string base64_encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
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
