// Inflating compressed bytes (zlib or gzip streams, told apart by their header) for the
// engine's readers: particle files' inline pictures and the like.
#pragma once

#include <string>

namespace engine {

class ZipUtils {
public:
    // False (and `out` empty) when the bytes are neither a whole zlib nor a whole gzip stream.
    static bool inflateMemory(const std::string& in, std::string& out);
    static bool isGZipBuffer(const std::string& in) {
        return in.size() >= 2 && static_cast<unsigned char>(in[0]) == 0x1F && static_cast<unsigned char>(in[1]) == 0x8B;
    }
};

} // namespace engine
