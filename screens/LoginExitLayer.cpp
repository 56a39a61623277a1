// The tap-anywhere closer.
#include "screens/LoginExitLayer.h"

// Turns a tap into closing the parent node: init sets up swallowed single touches, onTouchBegan
// claims each one, and onTouchEnded removes the parent.
LoginExitLayer* LoginExitLayer::create() {
    auto* layer = new LoginExitLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LoginExitLayer::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void LoginExitLayer::onEnter() {
    Layer::onEnter();
    setTouchEnabled(true); // the listener made by init stays the one in use
}

bool LoginExitLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void LoginExitLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* holder = getParent();
    // The holder goes only if it has a parent itself. Its removal can destroy this layer too, so
    // nothing follows.
    if (holder && holder->getParent()) holder->removeFromParent();
}
