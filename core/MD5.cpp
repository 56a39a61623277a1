// MD5 through OpenSSL's EVP interface.
#include "core/MD5.h"

#include <openssl/evp.h>

#include <cstring>

namespace kelvo {

// Hashes a C string in an EVP context of its own and writes the digest in hex, high half of each
// byte first, so 0x3f becomes "3f"; null hashes like empty text. MD5Check compares with that
// result exactly, so its expected digits must be lowercase.
std::string MD5String(const char* text) {
    if (!text) text = "";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) == 1 &&
              EVP_DigestUpdate(ctx, text, std::strlen(text)) == 1 &&
              EVP_DigestFinal_ex(ctx, digest, &length) == 1;
    EVP_MD_CTX_free(ctx);
    // A failure at any step, a null context included, gives an empty string.
    if (!ok) return std::string();

    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; i++) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

bool MD5Check(const std::string& expected, const char* text) {
    return expected == MD5String(text);
}

} // namespace kelvo
