// A picture read from a file or from bytes. Nothing is decoded: the stand-in reads the
// PNG header (signature, then the IHDR chunk with the width and height) and keeps the
// pixel size, which is all sprites and layouts need.
#pragma once

#include "platform/engine/base/Ref.h"

#include <cstddef>
#include <string>

namespace engine {

class Image : public Ref {
public:
    Image() = default;

    // Reads the file's header through the file service (the name resolved once, nothing
    // past the header read); false when it is missing or not a PNG.
    bool initWithImageFile(const std::string& path);
    // The same for a full path already resolved by the file service.
    bool initWithFullPath(const std::string& fullPath);
    // Bytes of a whole PNG file (only its header is looked at).
    bool initWithImageData(const unsigned char* data, size_t length);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // The full path the picture was read from; empty for one made from bytes.
    const std::string& getFilePath() const { return _filePath; }

    // The pixel size in a PNG header; false when the bytes are not one.
    static bool readPngSize(const unsigned char* data, size_t length, int* width, int* height);
    // The bytes readPngSize needs: the signature, the IHDR chunk's length and type, the size.
    static constexpr size_t kHeaderSize = 24;

private:
    int _width = 0;
    int _height = 0;
    std::string _filePath;
};

} // namespace engine
