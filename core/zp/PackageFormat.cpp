// The name hash of package members.
#include "core/zp/PackageFormat.h"

namespace zp {

// Folds case and slashes into a 64-bit polynomial that wraps on overflow: "AB" gives 97 * 131 + 98
// = 12805, like "ab".
u64 stringHash(const char* str, u64 seed) {
    u64 hash = 0;
    for (; *str != 0; ++str) {
        signed char c = static_cast<signed char>(*str);
        if (c == '\\')
            c = '/';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<signed char>(c + ('a' - 'A'));
        hash = hash * seed + static_cast<u64>(static_cast<int64_t>(c));
    }
    return hash;
}

} // namespace zp
