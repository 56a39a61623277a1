// Binding a TouchListener to an engine one-by-one touch listener.
#include "level/TouchListener.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/scene/Node.h"

// Ties the engine's touch callbacks to this object's own virtual methods, so a subclass's
// overrides receive them. The callbacks capture a bare `this`, so the object has to call
// stopListening before it is destroyed, unless the listener has already been removed with its
// owner.
engine::EventListenerTouchOneByOne* TouchListener::listenTouches(engine::Node* owner) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { ontouchCancelled(t, e); };
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
    listener->retain();
    return listener;
}

void TouchListener::stopListening(engine::EventListenerTouchOneByOne*& listener) {
    if (!listener) return;
    // Without a dispatcher there is nothing to remove from, but the reference taken in
    // listenTouches is still given back below.
    if (auto* dispatcher = engine::Director::getInstance()->getEventDispatcher()) dispatcher->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}
