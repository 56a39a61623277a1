/*
 * Finds a picture's pixel size from the first 24 bytes of a PNG. A file name is resolved to a full
 * path, its header bytes are fetched, and they take the same route as in-memory bytes into
 * readPngSize, which does the checking.
 */
#include "platform/engine/formats/Image.h"

#include "platform/engine/files/FileUtils.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Bytes 00 00 01 00 give 256. Widening before the shift keeps a top byte of 0x80 or more from
// overflowing a signed int.
uint32_t readBigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace

bool Image::readPngSize(const unsigned char* data, size_t length, int* width, int* height) {
    if (!data || length < kHeaderSize) return false;
    if (std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) return false;
    // The signature fills bytes 0-7 and the chunk length 8-11, so the type starts at 12, the width
    // at 16 and the height at 20.
    if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    uint32_t w = readBigEndian32(data + 16);
    uint32_t h = readBigEndian32(data + 20);
    // PNG limits both sides to 2^31 - 1; zero is not a picture.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t length) {
    return readPngSize(data, length, &_width, &_height);
}

bool Image::initWithImageFile(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return !full.empty() && initWithFullPath(full);
}

bool Image::initWithFullPath(const std::string& fullPath) {
    std::string header;
    if (FileUtils::getInstance()->getContentsPrefix(fullPath, kHeaderSize, header) != FileUtils::Status::OK)
        return false;
    if (!initWithImageData(reinterpret_cast<const unsigned char*>(header.data()), header.size())) return false;
    _filePath = fullPath;
    return true;
}

} // namespace engine
