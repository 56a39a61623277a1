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

} // namespace engine
