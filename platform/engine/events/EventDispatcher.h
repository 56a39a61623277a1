// Delivers touches, keys and custom events to registered listeners, in priority order:
//   1. fixed-priority listeners below 0, lowest first;
//   2. scene-graph listeners, front to back: the reverse of the running scene's draw order
//      (children by z then arrival, a child of negative z drawn before its parent and the
//      others after it; a higher global z is drawn later), so later-drawn nodes and
//      children come before what lies beneath them;
//   3. fixed-priority listeners from 0 up.
// Equal places keep registration order.
//
// Touches reach a scene-graph listener only while its node is running and visible through
// all its ancestors; keys and custom events only need the node running. A listener may
// add or remove listeners (itself included) from inside its callback: a listener added
// during a dispatch first hears the next event, a removed one hears nothing more. The node
// of the running listener is kept alive until its callback returns.
#pragma once

#include "platform/engine/events/Event.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/base/Ref.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Bound to `node`: ordered by where the node is drawn, paused while it is off the stage,
    // removed when it is destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // While disabled, nothing is dispatched.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

private:
    // Holds each listener of a dispatch for its length.
    class Snapshot;

    bool registerListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    std::vector<EventListener*> listenersInOrder(EventListener::Type type,
                                                 const std::string& listenerID) const;
    bool canReceive(const EventListener* listener, bool needsVisibleTarget) const;
    void invoke(EventListener* listener, Event* event, const std::function<void()>& call);

    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);

    bool _enabled = true;
    // Every registered listener in registration order, each retained once.
    std::vector<EventListener*> _listeners;
    // The scene-graph listeners of each node, in registration order.
    std::unordered_map<Node*, std::vector<EventListener*>> _nodeListeners;
};

} // namespace engine
