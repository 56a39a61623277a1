// Binding a TouchListener to an engine one-by-one touch listener.
#include "level/TouchBinding.h"

#include "level/ftue/TouchListener.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/scene/Node.h"

// Forwards the engine's touch callbacks to a target and gives the caller a counted reference that
// stop takes back. The callbacks hold the target as a bare pointer, so it must outlive the binding
// or call stop before it goes.
engine::EventListenerTouchOneByOne* TouchBinding::listen(TouchListener* target, engine::Node* owner) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [target](engine::Touch* t, engine::Event* e) { return target->onTouchBegan(t, e); };
    listener->onTouchMoved = [target](engine::Touch* t, engine::Event* e) { target->onTouchMoved(t, e); };
    listener->onTouchEnded = [target](engine::Touch* t, engine::Event* e) { target->onTouchEnded(t, e); };
    listener->onTouchCancelled = [target](engine::Touch* t, engine::Event* e) { target->ontouchCancelled(t, e); };
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
    // The caller's own reference: without it, the pointer would dangle once the dispatcher drops
    // the listener.
    listener->retain();
    return listener;
}

void TouchBinding::stop(engine::EventListenerTouchOneByOne*& listener) {
    // Makes a second call harmless, so an owner can stop in both onExit and its destructor.
    if (!listener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}
