// The XOR scrambler.
#include "foundation/XORCrypto.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

// Scrambles text in place or a whole file into a new buffer, repeating the key as often as needed;
// one shared object without state serves all callers.
XORCrypto* XORCrypto::instance() {
    static XORCrypto crypto;
    return &crypto;
}

void XORCrypto::encode(char* text, const int* key, int length) const {
    if (!text || !key || length <= 0) return;
    for (int i = 0; text[i] != '\0'; ++i) text[i] = encodeChar(text[i], key[i % length]);
}

unsigned char* XORCrypto::encode(const char* path, unsigned long* size, const int* key, int length) const {
    if (!path || !size) {
        printf("Invalid parameters.\n");
        return nullptr;
    }
    *size = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file still gets a one-byte buffer, so a null result means failure and never an
    // empty file.
    unsigned char* out = new unsigned char[bytes.empty() ? 1 : bytes.size()];
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<unsigned char>(bytes[i] ^ (length > 0 ? key[i % length] & 0xFF : 0));
    *size = bytes.size();
    return out;
}
