/*
 * Copies an image's pixel size into a texture, keeping a path already set, and refuses a null or
 * empty-sized image.
 */
#include "platform/engine/formats/Texture2D.h"

#include "platform/engine/formats/Image.h"

namespace engine {

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    _pixelsWide = image->getWidth();
    _pixelsHigh = image->getHeight();
    if (_path.empty()) _path = image->getFilePath();
    return true;
}

} // namespace engine
