/*
 * Decodes UTF-8 into code points and quotes text for dumps. The decoder takes a sequence's length
 * from its lead byte, gathers the continuation bytes, then rejects values that are not well
 * formed. The quoting works on bytes and does not decode.
 */
#include "platform/engine/base/TextUtils.h"

namespace engine {
namespace {

// Length of the sequence a lead byte starts, or 0 for a byte that cannot lead one.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

} // namespace

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t n = sequenceLength(lead);
        if (n == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, and each later byte adds six: E2 82 AC goes
        // 0x2, 0x82, 0x20AC.
        char32_t cp = n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
        // Tested before the loop so that a sequence cut off at the end is never read past.
        bool ok = n != 0 && i + n <= text.size();
        for (size_t k = 1; ok && k < n; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not well formed.
        if (ok && ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.push_back(cp);
            i += n;
        } else {
            out.push_back(kReplacementCharacter);
            // Only one byte is skipped, so a valid character right after a broken lead survives:
            // E2 41 gives U+FFFD, then "A".
            ++i;
        }
    }
    return out;
}

std::string quotedForDump(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

} // namespace engine
