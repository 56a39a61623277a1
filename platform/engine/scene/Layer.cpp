/*
 * Connects a layer to touch and key events and gives the coloured layer its setup. Enabling an
 * input kind creates a listener whose callbacks forward to the layer's virtual methods; disabling
 * it removes and releases the listener. The listener pointer doubles as the enabled state, so the
 * two cannot drift apart. LayerColor adds no state: its colour and alpha live in the node's own
 * colour and opacity.
 */
#include "platform/engine/scene/Layer.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"

#include <cstdio>

namespace engine {

Layer* Layer::create() {
    return initOrNull(new Layer(), [](Layer* l) { return l->init(); });
}

bool Layer::init() {
    // The position then places the lower-left corner, while rotation and scale still pivot on the
    // centre set by the anchor below.
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer() {
    // The listeners' callbacks hold a plain pointer to this layer, so they are unregistered before
    // it goes. The dispatcher is still valid here, as Node's destructor releases it later.
    removeTouchListener();
    if (_keyboardListener) {
        _eventDispatcher->removeEventListener(_keyboardListener);
        _keyboardListener->release();
    }
}

void Layer::removeTouchListener() {
    if (!_touchListener) return;
    _eventDispatcher->removeEventListener(_touchListener);
    _touchListener->release();
    // Null is what isTouchEnabled() reads as disabled.
    _touchListener = nullptr;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    removeTouchListener();
    if (!enabled) return;
    // The mode decides the listener's type only at this moment, which is why setTouchMode() has to
    // rebuild a live listener.
    if (_touchMode == TouchMode::ONE_BY_ONE) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(_swallowsTouches);
        l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _touchListener = l;
    } else {
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
        l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
        _touchListener = l;
    }
    // This is the layer's own reference, given back in removeTouchListener().
    _touchListener->retain();
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == _touchMode) return;
    _touchMode = mode;
    if (isTouchEnabled()) {
        // Switching off first is needed: enabling an already enabled layer returns early and would
        // keep the listener of the old mode.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setSwallowsTouches(bool swallow) {
    _swallowsTouches = swallow;
    // The cast is valid only in one-by-one mode. In the other mode the value is just stored, and
    // setTouchEnabled() applies it when it next creates a one-by-one listener.
    if (_touchListener && _touchMode == TouchMode::ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(_touchListener)->setSwallowTouches(swallow);
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) return;
    if (!enabled) {
        _eventDispatcher->removeEventListener(_keyboardListener);
        _keyboardListener->release();
        _keyboardListener = nullptr;
        return;
    }
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [this](EventKeyboard::KeyCode k, Event* e) { onKeyPressed(k, e); };
    l->onKeyReleased = [this](EventKeyboard::KeyCode k, Event* e) { onKeyReleased(k, e); };
    l->retain();
    _keyboardListener = l;
    _eventDispatcher->addEventListenerWithSceneGraphPriority(l, this);
}

bool Layer::onTouchBegan(Touch*, Event*) {
    // Claims no touch unless a subclass overrides it.
    return false;
}
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return initOrNull(new LayerColor(),
                      [&](LayerColor* l) { return l->initWithColor(color, width, height); });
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
    // The qualified call matters: a virtual init() would land in LayerColor::init(), which calls
    // back into this method without end. It also sets the window size, so the requested size has
    // to be set after it.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    // Alpha becomes the node's opacity: (255,0,0,128) is stored as colour (255,0,0) with opacity
    // 128.
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

std::string LayerColor::getDescription() const {
    char buf[64];
    // Prints the layer's own values, not the displayed ones, so a fading parent does not change
    // the text.
    std::snprintf(buf, sizeof buf, " color=(%d,%d,%d,%d)", _realColor.r, _realColor.g, _realColor.b,
                  _realOpacity);
    return Layer::getDescription() + buf;
}

// --- Clone ----------------------------------------------------------------------------

Node* Layer::createCloneInstance() const {
    return Layer::create();
}

void Layer::copyProperties(const Node* other) {
    Node::copyProperties(other);
    auto* o = static_cast<const Layer*>(other);
    // Mode and swallowing come before enabling, so the copy's listener is created once, with the
    // right type and setting. The copy gets listeners of its own, bound to itself.
    setTouchMode(o->_touchMode);
    setSwallowsTouches(o->_swallowsTouches);
    setTouchEnabled(o->isTouchEnabled());
    setKeyboardEnabled(o->isKeyboardEnabled());
}

Node* LayerColor::createCloneInstance() const {
    // Starts transparent and window-sized; copyProperties() then brings in the real size, colour
    // and opacity.
    return LayerColor::create();
}

void LayerColor::copyProperties(const Node* other) {
    Layer::copyProperties(other);
}

} // namespace engine
