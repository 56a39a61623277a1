/*
 * Builds layers that take the director's window size unless a size is given. The create functions
 * construct, initialise, then hand the object to the autorelease pool, or delete it and return
 * null if init fails. The LayerColor overloads without a size or colour fill in the window size or
 * transparent black and end in the three-argument initWithColor.
 */
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"

#include <cstdio>

namespace engine {

Layer* Layer::create() {
    Layer* l = new Layer();
    if (l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool Layer::init() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* l = new LayerColor();
    if (l->initWithColor(color, width, height)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool LayerColor::init() {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Must stay qualified: a plain init() would dispatch to LayerColor::init, which calls back
    // here without end.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Comes after Layer::init, which has set the window size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

std::string LayerColor::getDescription() const {
    // snprintf cuts the text to 63 characters plus the NUL if it is ever longer.
    char buf[64];
    std::snprintf(buf, sizeof buf, " color=(%d,%d,%d,%d)", _realColor.r, _realColor.g, _realColor.b, _realOpacity);
    return Layer::getDescription() + buf;
}

} // namespace engine
