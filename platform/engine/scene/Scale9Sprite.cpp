/*
 * Keeps a sprite frame, its cap insets and a separate content size for nine-slice stretching. The
 * file and frame-name paths both end in initWithSpriteFrame, which stores the frame through
 * setSpriteFrame and then takes its size as the starting content size. Insets are stored as one
 * centre rectangle; the four side values are worked out from it on demand and folded back into it
 * when one changes.
 */
#include "platform/engine/scene/Scale9Sprite.h"

#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/SpriteFrame.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/base/TextUtils.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    return initOrNull(new Scale9Sprite(), [](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return create(file, Rect::ZERO, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect) {
    return create(file, rect, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return initOrNull(new Scale9Sprite(),
                      [&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    return create(file, Rect::ZERO, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return initOrNull(new Scale9Sprite(),
                      [&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return initOrNull(new Scale9Sprite(),
                      [&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite::~Scale9Sprite() {
    safeRelease(_spriteFrame);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    // Both sides must be positive for the rectangle to count: (5, 5, 20, 0) selects the whole
    // picture, and its origin is ignored too.
    Rect whole =
        rect.size.width > 0 && rect.size.height > 0 ? rect : Rect(Vec2::ZERO, texture->getContentSize());
    if (!initWithSpriteFrame(SpriteFrame::createWithTexture(texture, whole), capInsets)) return false;
    // Set last, because setSpriteFrame clears the file name on the way.
    _fileName = file;
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSpriteFrame(frame, capInsets);
    // Needs the frame in place, since getOriginalSize reads it. Later calls to setSpriteFrame
    // leave the content size alone, so this is the one place where it follows the picture.
    setContentSize(getOriginalSize());
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

// A null frame is refused before anything changes. Otherwise the old insets are replaced too, so
// leaving out the argument returns to the middle third.
bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    setRetained(_spriteFrame, frame);
    _fileName.clear();
    _capInsets = capInsets;
    return true;
}

Size Scale9Sprite::getOriginalSize() const {
    if (!_spriteFrame) return Size::ZERO;
    Size original = _spriteFrame->getOriginalSize();
    return original.width > 0 && original.height > 0 ? original : _spriteFrame->getRect().size;
}

// --- Insets ---------------------------------------------------------------------------

Scale9Sprite::Insets Scale9Sprite::effectiveInsets() const {
    // Right and bottom are distances from the far edges. With a 30 by 30 picture and zero insets
    // the centre becomes (10, 10, 10, 10), its far edge is at 20, and all four sides come out as
    // 10.
    Size s = getOriginalSize();
    Rect c = _capInsets;
    if (c.equals(Rect::ZERO)) c = Rect(s.width / 3, s.height / 3, s.width / 3, s.height / 3);
    return {c.origin.x, c.origin.y, s.width - c.getMaxX(), s.height - c.getMaxY()};
}

void Scale9Sprite::setInsets(const Insets& in) {
    Size s = getOriginalSize();
    // Four zero insets store the full picture rectangle, not a zero one, so for a picture with a
    // size they are not mistaken for the default thirds.
    _capInsets = Rect(in.left, in.top, s.width - in.left - in.right, s.height - in.top - in.bottom);
}

// Starts from the effective insets, so the default thirds become explicit for the other three
// sides. On a 30 by 30 picture with zero insets, a left inset of 5 stores (5, 10, 15, 10).
void Scale9Sprite::setInset(float Insets::*side, float v) {
    Insets in = effectiveInsets();
    in.*side = v;
    setInsets(in);
}

std::string Scale9Sprite::getDescription() const {
    std::string out = Node::getDescription();
    if (_spriteFrame && !_spriteFrame->getName().empty() && _fileName.empty())
        out += " frame=" + quotedForDump(_spriteFrame->getName());
    else if (!_fileName.empty())
        out += " file=" + quotedForDump(_fileName);
    return out;
}

Node* Scale9Sprite::createCloneInstance() const {
    return Scale9Sprite::create();
}

// Assigns the fields directly: setSpriteFrame would clear the file name.
void Scale9Sprite::copyProperties(const Node* other) {
    Node::copyProperties(other);
    auto* o = static_cast<const Scale9Sprite*>(other);
    setRetained(_spriteFrame, o->_spriteFrame);
    _fileName = o->_fileName;
    _capInsets = o->_capInsets;
    _blendFunc = o->_blendFunc;
}

} // namespace engine
