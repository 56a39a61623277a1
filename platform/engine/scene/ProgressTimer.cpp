/*
 * Holds a retained picture node beside the clamped progress state, without making the picture a
 * child. A new timer goes through initWithSprite, which hands the picture to setSprite; that
 * method alone swaps the reference and sets the content size. A clone starts without a picture and
 * gets its state from copyProperties.
 */
#include "platform/engine/scene/ProgressTimer.h"

#include <cstdio>

namespace engine {

ProgressTimer* ProgressTimer::create(Node* sprite) {
    auto* p = new ProgressTimer();
    if (p->initWithSprite(sprite)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Node* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

// The new sprite is retained before the old one is released, because the old one may hold the last
// other reference to it, as a parent does to its child.
void ProgressTimer::setSprite(Node* sprite) {
    if (sprite == _sprite) return;
    if (sprite) sprite->retain();
    if (_sprite) _sprite->release();
    _sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    _percentage = clampf(percentage, 0, 100);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = Vec2(clampf(midpoint.x, 0, 1), clampf(midpoint.y, 0, 1));
}

std::string ProgressTimer::getDescription() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, " %s percent=%g", _type == Type::RADIAL ? "radial" : "bar", _percentage);
    return Node::getDescription() + buf;
}

Node* ProgressTimer::createCloneInstance() const {
    return ProgressTimer::create(nullptr);
}

// A picture that sits under a parent is shared by both timers; a free one is cloned.
void ProgressTimer::copyProperties(const Node* other) {
    auto* o = static_cast<const ProgressTimer*>(other);
    // The sprite first: it sets the content size, which the copied one then overrides.
    if (o->_sprite) setSprite(o->_sprite->getParent() ? o->_sprite : o->_sprite->clone());
    Node::copyProperties(other);
    _type = o->_type;
    _percentage = o->_percentage;
    _midpoint = o->_midpoint;
    _barChangeRate = o->_barChangeRate;
    _reverseDirection = o->_reverseDirection;
}

} // namespace engine
