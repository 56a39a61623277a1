// Base64 encode and decode; see Base64.h.
#include "platform/engine/base/Base64.h"

#include <cstdint>

namespace engine {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet, with -1 for a character outside it; the two must be changed together.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Each byte goes through uint8_t, since a signed char of 0x80 or more would spread its
        // sign over the other bytes. "Man" is 0x4D616E, which splits into 19, 22, 5 and 46:
        // "TWFu".
        uint32_t v =
            uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One byte left over gives two characters and "==", two give three and "=": "M" becomes
    // "TQ==".
    if (rest > 0) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

// On false, out may still hold the bytes of the groups before the fault.
bool base64Decode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;      // characters in the current group of four
    int padding = 0;    // "=" in the current group
    bool ended = false; // a padded group closes the text
    for (char c : text) {
        if (isSpace(c)) continue;
        // Whitespace is skipped before this test, so a newline after the padding is accepted.
        if (ended) return false;
        if (c == '=') {
            if (count < 2) return false; // padding fills only the third and fourth places
            ++padding;
        } else {
            int v = sextet(c);
            if (v < 0 || padding > 0) return false;
            group = group << 6 | uint32_t(v);
        }
        if (++count < 4) continue;
        // Moves a padded group up to its full 24 bits: "TQ==" holds 0x4D0, shifted by 12 it is
        // 0x4D0000, and the top byte is "M".
        group <<= 6 * padding;
        out += char(group >> 16 & 0xFF);
        if (padding < 2) out += char(group >> 8 & 0xFF);
        if (padding < 1) out += char(group & 0xFF);
        ended = padding > 0;
        count = padding = 0;
        group = 0;
    }
    // An unfinished group fails, so padding is required; empty text succeeds with no bytes.
    return count == 0;
}

} // namespace engine
