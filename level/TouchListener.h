// TouchListener: the four phases of a one-by-one touch, for classes that bind an engine
// touch listener to themselves (the level screen, the goal tip, the booster mask, the
// tutorial overlay). A touch is claimed by answering true from onTouchBegan; the other
// phases do nothing unless overridden.
//
//   void MyLayer::onEnter() {
//       Layer::onEnter();
//       if (!_listener) _listener = listenTouches(this);   // swallowing, scene-graph priority
//   }
#pragma once

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
} // namespace engine

class TouchListener {
public:
    virtual ~TouchListener() = default;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event) {
        (void)touch;
        (void)event;
        return false;
    }
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event) {
        (void)touch;
        (void)event;
    }
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event) {
        (void)touch;
        (void)event;
    }
    virtual void ontouchCancelled(engine::Touch* touch, engine::Event* event) {
        (void)touch;
        (void)event;
    }

protected:
    // A swallowing one-by-one listener bound to the four phases, registered with `owner`'s
    // scene-graph priority (and so removed with it); retained for the caller, who releases
    // it after removing it.
    engine::EventListenerTouchOneByOne* listenTouches(engine::Node* owner);
    // Removes and releases a listener made by listenTouches; `listener` becomes null.
    static void stopListening(engine::EventListenerTouchOneByOne*& listener);
};
