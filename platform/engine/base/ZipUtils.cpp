/*
 * Unpacks a complete compressed string through a fixed stack buffer, appending each chunk until
 * zlib reports the stream's end.
 */
#include "platform/engine/base/ZipUtils.h"

#include <zlib.h>

namespace engine {

bool ZipUtils::inflateMemory(const std::string& in, std::string& out) {
    // `in` and `out` must be different strings, since this clears the result before the input is
    // read.
    out.clear();
    if (in.empty()) return false;
    z_stream zs{};
    // 15 + 32: a zlib or a gzip header, whichever the stream has.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        // Appends just the bytes produced: a 40000-byte result arrives as 16384, 16384 and 7232.
        out.append(buffer, sizeof buffer - zs.avail_out);
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) break; // the stream ended early
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace engine
