/*
 * Keeps a texture, the rectangle of it to show, and optionally the sprite frame these came from.
 * The creation paths lead to the three-argument initWithTexture, and the frame paths then run
 * setSpriteFrame on top for the offset and untrimmed size. Changing the rectangle, or switching to
 * a different texture, drops the frame, since it would no longer describe what is shown. applyRect
 * is the shared low-level step that stores a rectangle and sets the content size without touching
 * the frame.
 */
#include "platform/engine/scene/Sprite.h"

#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/SpriteFrame.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/base/TextUtils.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return initOrNull(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return initOrNull(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return initOrNull(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // The null check is needed here because the three-argument initWithTexture accepts a null
    // texture for empty sprites.
    return initOrNull(new Sprite(), [&](Sprite* s) { return texture && s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return initOrNull(new Sprite(),
                      [&](Sprite* s) { return texture && s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return initOrNull(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return initOrNull(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::~Sprite() {
    if (_spriteFrame) _spriteFrame->release();
    if (_texture) _texture->release();
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect::ZERO, false);
}

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) return false;
    // The marker is cut off before the lookup. The overload with a rectangle has no such case and
    // treats a leading # as part of the file name.
    if (filename[0] == '#') return initWithSpriteFrameName(filename.substr(1));
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    if (!initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false)) return false;
    _fileName = filename;
    return true;
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    if (filename.empty()) return false;
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture || !initWithTexture(texture, rect, false)) return false;
    _fileName = filename;
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    return initWithTexture(texture, rect, false);
}

// A null texture is valid here: init uses it with a zero rectangle to make an empty sprite.
// Callers that need a picture check for it first.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setRetained(_texture, texture);
    applyRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // initWithTexture has set up the node and a content size equal to the rectangle's; this step
    // replaces that size with the untrimmed one, and records the offset and the frame.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// --- Texture and rectangle ------------------------------------------------------------

void Sprite::dropSpriteFrame() {
    safeRelease(_spriteFrame);
}

void Sprite::setTexture(Texture2D* texture) {
    // Setting the texture already in use keeps the frame and the file name as they are.
    if (texture == _texture) return;
    dropSpriteFrame();
    _fileName.clear();
    setRetained(_texture, texture);
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    setTexture(texture);
    // Must follow setTexture, which clears the file name when the texture changes.
    if (texture) _fileName = filename;
    // Also drops a frame that setTexture kept because the texture was the same.
    setTextureRect(Rect(Vec2::ZERO, texture ? texture->getContentSize() : Size::ZERO));
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    dropSpriteFrame();
    applyRect(rect, rotated, untrimmedSize);
}

void Sprite::applyRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
}

// --- Frames ---------------------------------------------------------------------------

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    setRetained(_texture, frame->getTexture());
    _fileName.clear();
    _offsetPosition = frame->getOffset();
    // A frame without an untrimmed size (a sheet that leaves it out) shows its rectangle's.
    Size untrimmed = frame->getOriginalSize();
    if (untrimmed.width <= 0 || untrimmed.height <= 0) untrimmed = frame->getRect().size;
    // Uses applyRect because setTextureRect would release the current frame, which may be the very
    // one passed in. A 20 by 10 frame trimmed from 32 by 32 gives a 20 by 10 rectangle and a 32 by
    // 32 content size.
    applyRect(frame->getRect(), frame->isRotated(), untrimmed);
    setRetained(_spriteFrame, frame);
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// A frame built here is not stored, so repeated calls return different objects and changing one
// does not affect the sprite. Its original size is the sprite's present content size, including
// any resize made since the rectangle was set.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (_spriteFrame) return _spriteFrame;
    if (!_texture) return nullptr;
    return SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _offsetPosition, _contentSize);
}

// Compares the region, not the object: two frames with different names match if texture, rectangle
// and rotation agree. Offset and original size are not compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture && frame->getRect().equals(_rect) &&
           frame->isRotated() == _rectRotated;
}

// --- Dump -----------------------------------------------------------------------------

std::string Sprite::getResourceName() const {
    // A frame without a name falls through to the file name and then to the texture's path.
    if (_spriteFrame && !_spriteFrame->getName().empty()) return _spriteFrame->getName();
    if (!_fileName.empty()) return _fileName;
    return _texture ? _texture->getPath() : std::string();
}

std::string Sprite::getDescription() const {
    std::string out = Node::getDescription();
    if (_spriteFrame && !_spriteFrame->getName().empty())
        out += " frame=" + quotedForDump(_spriteFrame->getName());
    else if (!getResourceName().empty())
        out += " file=" + quotedForDump(getResourceName());
    if (_flippedX) out += " flipX";
    if (_flippedY) out += " flipY";
    return out;
}

// --- Clone ----------------------------------------------------------------------------

Node* Sprite::createCloneInstance() const {
    // An empty sprite is enough, as copyProperties fills it in.
    return Sprite::create();
}

// Copies the fields directly, because the setters undo each other: setTexture drops the frame,
// setSpriteFrame clears the file name, and both rectangle setters overwrite the content size.
void Sprite::copyProperties(const Node* other) {
    Node::copyProperties(other);
    auto* o = static_cast<const Sprite*>(other);
    setRetained(_texture, o->_texture);
    setRetained(_spriteFrame, o->_spriteFrame);
    _fileName = o->_fileName;
    _rect = o->_rect;
    _rectRotated = o->_rectRotated;
    _offsetPosition = o->_offsetPosition;
    _flippedX = o->_flippedX;
    _flippedY = o->_flippedY;
    _blendFunc = o->_blendFunc;
}

} // namespace engine
