// The lenient base64 decoder.
#include "foundation/Base64DecodeEx.h"

#include <cstddef>

namespace {

// Turns base64 text into bytes by collecting four 6-bit values at a time and repacking them as
// three bytes. The outer function allocates the array and passes it to the inner one, which
// filters characters, writes the output and reports the count.
int alphabetValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

int _base64DecodeEx(const unsigned char* in, unsigned int length, unsigned char* output,
                    unsigned int* count) {
    unsigned int written = 0;
    unsigned int group[4];
    int inGroup = 0;
    bool sawPad = false;
    for (unsigned int i = 0; i < length; ++i) {
        if (in[i] == '=') {
            sawPad = true;
            break;
        }
        int v = alphabetValue(in[i]);
        if (v < 0) continue;
        group[inGroup++] = static_cast<unsigned int>(v);
        if (inGroup == 4) {
            // For example "TWFu" gives 19, 22, 5, 46, which become the bytes 77, 97, 110.
            output[written++] = static_cast<unsigned char>((group[0] << 2) | (group[1] >> 4));
            output[written++] = static_cast<unsigned char>(((group[1] & 0xF) << 4) | (group[2] >> 2));
            output[written++] = static_cast<unsigned char>(((group[2] & 0x3) << 6) | group[3]);
            inGroup = 0;
        }
    }
    if (sawPad) {
        // One character carries only 6 bits, too few for a byte; two give one byte and three give
        // two.
        if (inGroup == 1) {
            *count = written;
            return 1;
        }
        if (inGroup >= 2) output[written++] = static_cast<unsigned char>((group[0] << 2) | (group[1] >> 4));
        if (inGroup == 3)
            output[written++] = static_cast<unsigned char>(((group[1] & 0xF) << 4) | (group[2] >> 2));
    }
    *count = written;
    return 0;
}

int base64DecodeEx(unsigned char* in, unsigned int length, unsigned char** out) {
    // 1 + length * 3 / 4 bytes hold every decoded byte; computed in integers so that long
    // inputs are not under-sized by float rounding.
    size_t capacity = 1 + static_cast<size_t>(length) * 3 / 4;
    // The array is never empty, but no terminating zero is written, so callers must rely on the
    // returned count.
    unsigned char* output = new unsigned char[capacity];
    unsigned int count = 0;
    if (_base64DecodeEx(in, length, output, &count) != 0) {
        delete[] output;
        *out = nullptr;
        return 0;
    }
    *out = output;
    // Empty input also answers 0, but with a non-null array that still has to be released; only an
    // error leaves null.
    return static_cast<int>(count);
}
