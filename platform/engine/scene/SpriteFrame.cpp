/*
 * Describes a region of a retained texture along with its rotation and trimming data. The create
 * functions all end in initWithTexture, which refuses a null texture, so a failed picture load
 * gives a null frame. The short forms describe an untrimmed, unrotated frame whose original size
 * is the rectangle's own.
 */
#include "platform/engine/scene/SpriteFrame.h"

#include "platform/engine/base/Ref.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return create(filename, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    SpriteFrame* frame = createWithTexture(TextureCache::getInstance()->addImage(filename), rect, rotated,
                                           offset, originalSize);
    // Replaces the texture's path, stored by initWithTexture, with the name the caller used.
    if (frame) frame->_textureFilename = filename;
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return initOrNull(new SpriteFrame(), [&](SpriteFrame* f) {
        return f->initWithTexture(texture, rect, rotated, offset, originalSize);
    });
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture) return false;
    setTexture(texture);
    _textureFilename = texture->getPath();
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

// The copy shares the texture but has its own rectangle and trimming data. File name and name are
// copied afterwards, because initWithTexture sets the first from the texture and leaves the second
// empty.
SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* copy = createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
    if (copy) {
        copy->_textureFilename = _textureFilename;
        copy->_name = _name;
    }
    return copy;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    setRetained(_texture, texture);
}

Rect SpriteFrame::getRegionInTexture() const {
    if (!_rotated) return _rect;
    // The origin stays and only the sides swap: a rotated (10, 20, 40, 16) covers (10, 20, 16,
    // 40).
    return Rect(_rect.origin, Size(_rect.size.height, _rect.size.width));
}

} // namespace engine
