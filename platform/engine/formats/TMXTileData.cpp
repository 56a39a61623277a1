// TMX layer data decoding; see TMXTileData.h.
#include "platform/engine/formats/TMXTileData.h"

#include "platform/engine/base/Base64.h"

#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <charconv>

namespace engine {

namespace {

// Deflate shrinks data at most about 1032 times: a stream claiming more is refused before
// room for it is made.
constexpr size_t kMaxInflateRatio = 1032;

// Splits the text at commas and parses each trimmed piece as one unsigned decimal id. White space
// around a number is accepted but an empty piece is not, so empty text or a trailing comma fails.
// On failure gids may hold the cells read so far.
bool decodeCSV(const std::string& text, size_t cellCount, std::vector<uint32_t>& gids, std::string& error) {
    gids.clear();
    // Each cell takes a digit and, but the last, a comma.
    const size_t most = text.size() / 2 + 1;
    // For "1,2,3" the bound is 5 / 2 + 1 = 3, so a layer of 4 cells is refused before the reserve
    // below.
    if (cellCount > most) {
        error = "CSV text of " + std::to_string(text.size()) + " bytes cannot hold the layer's " +
                std::to_string(cellCount) + " cells";
        return false;
    }
    gids.reserve(cellCount);
    size_t pos = 0;
    while (true) {
        size_t comma = text.find(',', pos);
        size_t end = comma == std::string::npos ? text.size() : comma;
        size_t first = pos, last = end;
        while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
        while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
        uint32_t gid = 0;
        auto [ptr, ec] = std::from_chars(text.data() + first, text.data() + last, gid);
        // The ptr test rejects text after the digits, as in "12x"; ec catches a minus sign and ids
        // beyond 32 bits.
        if (first == last || ec != std::errc() || ptr != text.data() + last) {
            error = "bad CSV cell " + std::to_string(gids.size() + 1);
            return false;
        }
        // Tested before the push, so a longer list stops at its first extra cell and gids never
        // outgrows its reserve.
        if (gids.size() == cellCount) {
            error = "more CSV cells than the layer has";
            return false;
        }
        gids.push_back(gid);
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    if (gids.size() != cellCount) {
        error = "CSV has " + std::to_string(gids.size()) + " cells, the layer " + std::to_string(cellCount);
        return false;
    }
    return true;
}

// Inflates a zlib or gzip stream that must hold exactly `size` bytes; one byte of room past
// that tells a longer stream without inflating all of it.
bool inflateExact(const std::string& in, size_t size, std::string& out, std::string& error) {
    out.assign(size + 1, '\0');
    z_stream zs{};
    // 15 + 32: the window of any stream, with a zlib or gzip header detected from the data.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        error = "zlib init failed";
        return false;
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    // With Z_FINISH, inflate answers Z_STREAM_END only if the whole stream fitted. For a size of
    // 64 the room is 65: a 100-byte stream stops with 65 produced and no stream end, while a
    // 65-byte one can end and is caught by the test of produced against size.
    int rc = inflate(&zs, Z_FINISH);
    size_t produced = zs.total_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        error = produced > size ? "compressed data is larger than the layer" : "bad compressed data";
        return false;
    }
    if (produced != size) {
        error = "compressed data holds " + std::to_string(produced) + " bytes, the layer needs " +
                std::to_string(size);
        return false;
    }
    out.resize(size);
    return true;
}

// Goes from text to bytes, inflates them if compressed, then assembles the ids. gids is written
// only after the last check, so a failure leaves it as it was.
bool decodeBase64(const std::string& compression, const std::string& text, size_t cellCount,
                  std::vector<uint32_t>& gids, std::string& error) {
    const bool compressed = compression == "zlib" || compression == "gzip";
    // Four characters of text give at most three bytes.
    const size_t mostBytes = text.size() / 4 * 3 + 3;
    // 16 plain cells need 64 bytes: 80 characters give a bound of 80 / 4 * 3 + 3 = 63 and are
    // refused, while 88 give 69 and go on to the exact checks below.
    if (cellCount * 4 > (compressed ? mostBytes * kMaxInflateRatio : mostBytes)) {
        error = "base64 text of " + std::to_string(text.size()) + " bytes cannot hold the layer's " +
                std::to_string(cellCount) + " cells";
        return false;
    }
    std::string bytes;
    if (!base64Decode(text, bytes)) {
        error = "bad base64 text";
        return false;
    }
    if (compressed) {
        std::string raw;
        if (!inflateExact(bytes, cellCount * 4, raw, error)) return false;
        bytes.swap(raw);
    } else if (!compression.empty()) {
        error = "unsupported compression \"" + compression + "\"";
        return false;
    }
    if (bytes.size() != cellCount * 4) {
        error =
            "data holds " + std::to_string(bytes.size() / 4) + " ids, the layer " + std::to_string(cellCount);
        return false;
    }
    gids.resize(cellCount);
    for (size_t i = 0; i < cellCount; ++i) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
        // Built byte by byte, so the machine's byte order does not matter: 01 00 00 80 becomes
        // 0x80000001, id 1 with the horizontal flip bit.
        gids[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return true;
}

} // namespace

bool decodeTMXTileData(const std::string& encoding, const std::string& compression, const std::string& text,
                       size_t cellCount, std::vector<uint32_t>& gids, std::string& error) {
    // Keeps cellCount * 4, used throughout the base64 path, from wrapping around size_t.
    if (cellCount > SIZE_MAX / 4) {
        error = "layer too large";
        return false;
    }
    if (encoding == "csv") {
        if (!compression.empty()) {
            error = "CSV data cannot be compressed";
            return false;
        }
        return decodeCSV(text, cellCount, gids, error);
    }
    if (encoding == "base64") return decodeBase64(compression, text, cellCount, gids, error);
    error = "unsupported encoding \"" + encoding + "\"";
    return false;
}

} // namespace engine
