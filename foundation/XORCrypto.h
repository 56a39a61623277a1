// XORCrypto: the byte-wise XOR scrambler through which the profile, the level list and the
// stored maps are written and read. Byte i is XOR-ed with the low byte of key[i mod
// length]; encoding and decoding are the same operation. It hides the values from a casual
// look into the settings file; it is not encryption.
#pragma once

class XORCrypto {
public:
    static XORCrypto* instance();

    // In place, every byte before the first zero byte.
    void encode(char* text, const int* key, int length) const;
    void decode(char* text, const int* key, int length) const { encode(text, key, length); }
    char encodeChar(char c, int k) const { return static_cast<char>(c ^ (k & 0xFF)); }
    char decodeChar(char c, int k) const { return encodeChar(c, k); }

    // The whole file at `path`, scrambled, in a new buffer (delete[]) whose size goes to
    // *size; null with size 0 when the file cannot be read; null (and "Invalid parameters.")
    // for a null path or size.
    unsigned char* encode(const char* path, unsigned long* size, const int* key, int length) const;
    unsigned char* decode(const char* path, unsigned long* size, const int* key, int length) const {
        return encode(path, size, key, length);
    }

private:
    XORCrypto() = default;
};
