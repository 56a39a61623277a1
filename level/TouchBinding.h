// TouchBinding: binds a TouchListener (the level screen, the goal tip, the booster mask) to
// a swallowing one-by-one touch listener of the engine, registered with the owner node's
// scene-graph priority.
//
//   void MyLayer::onEnter() {
//       Layer::onEnter();
//       if (!_listener) _listener = TouchBinding::listen(this, this);
//   }
//   void MyLayer::onExit() { Layer::onExit(); TouchBinding::stop(_listener); }
#pragma once

class TouchListener;

namespace engine {
class EventListenerTouchOneByOne;
class Node;
} // namespace engine

class TouchBinding {
public:
    // The listener, retained for the caller (TouchBinding::stop releases it).
    static engine::EventListenerTouchOneByOne* listen(TouchListener* target, engine::Node* owner);
    // Removes and releases a listener made by listen; `listener` becomes null.
    static void stop(engine::EventListenerTouchOneByOne*& listener);
};
