// A texture: the pixel size of a picture and the key it is cached under. No pixels are
// kept; the size comes from the picture's PNG header. Textures are made by the texture
// cache (TextureCache::addImage) or from an Image.
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

#include <string>

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    Texture2D() = default;

    bool initWithImage(Image* image);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSizeInPixels() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    // In points; the content scale factor is 1.
    Size getContentSize() const { return getContentSizeInPixels(); }

    // The full path of the picture, or the key an image was added under.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    // Filtering switches: stored only.
    void setAliasTexParameters() { _antiAliased = false; }
    void setAntiAliasTexParameters() { _antiAliased = true; }
    bool isAntiAliased() const { return _antiAliased; }

private:
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    std::string _path;
    bool _antiAliased = true;
};

} // namespace engine
