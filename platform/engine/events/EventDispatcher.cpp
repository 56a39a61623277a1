/*
 * Keeps listeners in one retained list, indexes the node-bound ones by node, and delivers an event
 * by walking an ordered copy of the matching ones. A dispatch sorts them with listenersInOrder,
 * holds them in a Snapshot, asks canReceive just before each call and makes the call through
 * invoke. Callbacks may therefore change the registry mid-loop: unregister clears _registered, and
 * the loop skips that listener when it gets there. Touches carry extra state between events: a
 * claim made at BEGAN decides which one-by-one listeners hear the later phases.
 */
#include "platform/engine/events/EventDispatcher.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/events/Touch.h"

#include <algorithm>

namespace engine {

// Unregistering drops the dispatcher's reference, which may be the last one. The reference held
// here keeps the pointer valid, so the loop can still read _registered and skip the listener.
class EventDispatcher::Snapshot {
public:
    explicit Snapshot(std::vector<EventListener*> listeners) : _listeners(std::move(listeners)) {
        for (EventListener* l : _listeners) l->retain();
    }
    ~Snapshot() {
        for (EventListener* l : _listeners) l->release();
    }
    // A copy would release the same listeners a second time without having retained them.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const std::vector<EventListener*>& listeners() const { return _listeners; }

private:
    std::vector<EventListener*> _listeners;
};

namespace {

// The draw order of a subtree: children of negative z, the node, then the other children.
void appendInDrawOrder(Node* node, std::vector<Node*>& out) {
    // The first loop stops at the first child whose z is 0 or more, so this relies on getChildren
    // being sorted by z. Children with z -1, 0 and 2 give: subtree of -1, the node, subtree of 0,
    // subtree of 2.
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) appendInDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) appendInDrawOrder(children[i], out);
}

// Strictly less, so equal priorities compare as equivalent and stable_sort leaves them in
// registration order.
bool byPriority(const EventListener* a, const EventListener* b) {
    return a->getFixedPriority() < b->getFixedPriority();
}

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    std::vector<EventListener*> listeners;
    // Emptied before any release: a destructor that calls back into unregister then finds nothing
    // and returns at once.
    listeners.swap(_listeners);
    _nodeListeners.clear();
    for (EventListener* l : listeners) {
        // A listener may outlive the dispatcher if someone else retains it. Clearing these fields
        // leaves it free to be registered again and without a stale node pointer.
        l->_registered = false;
        l->_node = nullptr;
        l->release();
    }
}

// --- Registration ---------------------------------------------------------------------

bool EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    // Refusing a listener that is already registered keeps it in the list at most once, which
    // unregister relies on when it erases a single entry and releases once.
    if (!listener || listener->_registered || !listener->checkAvailable()) return false;
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = node && !node->isRunning();
    _listeners.push_back(listener);
    // The node is a plain key and is not retained, so its listeners have to be unregistered before
    // it is freed.
    if (node) _nodeListeners[node].push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // The 0 plays no part in ordering, since listeners with a node are placed by draw order. A
    // null node registers nothing rather than falling back to a fixed priority.
    if (node) registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    registerListener(listener, nullptr, fixedPriority);
}

EventListenerCustom*
EventDispatcher::addCustomEventListener(const std::string& eventName,
                                        const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // Priority 1 places it after the scene-graph listeners. The caller gets null when registration
    // is refused.
    return registerListener(listener, nullptr, 1) ? listener : nullptr;
}

void EventDispatcher::unregister(EventListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    // Removing a listener that is unknown or already gone does nothing, so the reference is never
    // released twice.
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    if (listener->_node) {
        auto nodeIt = _nodeListeners.find(listener->_node);
        if (nodeIt != _nodeListeners.end()) {
            std::vector<EventListener*>& list = nodeIt->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            // This ends the life of the vector that `list` refers to, so callers that loop over a
            // node's listeners must work on a copy.
            if (list.empty()) _nodeListeners.erase(nodeIt);
        }
    }
    listener->_registered = false;
    listener->_node = nullptr;
    // Claims end with the registration; a listener added again later does not go on hearing
    // touches it claimed before.
    if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->unclaimAll();
    // Last: releasing may run destructors that come back here.
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto it = _nodeListeners.find(target);
    if (it != _nodeListeners.end()) {
        // Copied because unregister edits this vector and erases the map entry along with the last
        // listener.
        std::vector<EventListener*> listeners = it->second;
        for (EventListener* l : listeners) unregister(l);
    }
    if (recursive) {
        std::vector<Node*> children = target->getChildren();
        for (Node* c : children) removeEventListenersForTarget(c, true);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    // Collected first, since unregister erases from _listeners and would invalidate the loop over
    // it.
    std::vector<EventListener*> matching;
    for (EventListener* l : _listeners)
        if (l->_type == EventListener::Type::CUSTOM && l->_listenerID == eventName) matching.push_back(l);
    for (EventListener* l : matching) unregister(l);
}

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (!target) return;
    auto it = _nodeListeners.find(target);
    // Paused is a flag, not a count: one resume undoes any number of pauses. Resuming a node that
    // is not running still delivers nothing, as canReceive checks the node as well.
    if (it != _nodeListeners.end())
        for (EventListener* l : it->second) l->_paused = paused;
    if (recursive)
        for (Node* c : target->getChildren()) setPausedForTarget(c, true, paused);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

// --- Order ----------------------------------------------------------------------------

std::vector<EventListener*> EventDispatcher::listenersInOrder(EventListener::Type type,
                                                              const std::string& listenerID) const {
    // Priority 0 belongs to `above`. Fixed priorities 3, -1, 0 and -5 plus one node listener come
    // out as -5, -1, the node listener, 0, 3.
    std::vector<EventListener*> below, above;
    bool anyOnNodes = false;
    for (EventListener* l : _listeners) {
        if (l->_type != type || l->_listenerID != listenerID) continue;
        if (l->_node)
            anyOnNodes = true;
        else
            (l->_fixedPriority < 0 ? below : above).push_back(l);
    }
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    std::vector<EventListener*> ordered = std::move(below);
    Scene* scene = Director::getInstance()->getRunningScene();
    // The tree is walked only when a matching listener needs it. Node listeners are left out when
    // there is no running scene or their node is not in its tree.
    if (anyOnNodes && scene) {
        std::vector<Node*> drawn;
        appendInDrawOrder(scene, drawn);
        // Usually every global z is 0 and the draw order stands as it is.
        const bool globalZ = std::any_of(drawn.begin(), drawn.end(),
                                         [](const Node* n) { return n->getGlobalZOrder() != 0; });
        // The stable sort keeps draw order among equal global z. Nodes drawn A(0), B(1), C(0)
        // become A, C, B, so B hears first, then C, then A.
        if (globalZ)
            std::stable_sort(drawn.begin(), drawn.end(), [](const Node* a, const Node* b) {
                return a->getGlobalZOrder() < b->getGlobalZOrder();
            });
        // Front to back: the last drawn hears first.
        for (auto n = drawn.rbegin(); n != drawn.rend(); ++n) {
            auto it = _nodeListeners.find(*n);
            if (it == _nodeListeners.end()) continue;
            // Only the nodes are taken in reverse; the listeners of one node keep their
            // registration order.
            for (EventListener* l : it->second)
                if (l->_type == type && l->_listenerID == listenerID) ordered.push_back(l);
        }
    }
    ordered.insert(ordered.end(), above.begin(), above.end());
    return ordered;
}

bool EventDispatcher::canReceive(const EventListener* listener, bool needsVisibleTarget) const {
    // Asked at delivery time, not when the order is built, so a pause, disable or removal made by
    // an earlier callback takes effect within the same dispatch.
    if (!listener->_registered || !listener->_enabled || listener->_paused) return false;
    const Node* node = listener->_node;
    if (!node) return true;
    return node->isRunning() && (!needsVisibleTarget || node->isVisibleInTree());
}

void EventDispatcher::invoke(EventListener* listener, Event* event, const std::function<void()>& call) {
    // The node may be removed (and would be freed) inside its own callback.
    Node* node = listener->_node;
    // The node is held in a local because unregister clears listener->_node if the callback
    // removes its own listener; the release below must match this retain.
    if (node) node->retain();
    event->_currentTarget = node;
    call();
    event->_currentTarget = nullptr;
    if (node) node->release();
}

// --- Dispatch -------------------------------------------------------------------------

void EventDispatcher::dispatchEvent(Event* event) {
    // The switch is read only on entry, so disabling the dispatcher inside a callback does not cut
    // short the dispatch already under way.
    if (!_enabled || !event) return;
    switch (event->getType()) {
    case Event::Type::TOUCH:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        break;
    case Event::Type::KEYBOARD:
        dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
        break;
    case Event::Type::CUSTOM:
        dispatchCustom(static_cast<EventCustom*>(event));
        break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event is gone when this returns, so a listener must not keep the pointer it was given.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    const bool touchOver = code == Code::ENDED || code == Code::CANCELLED;
    Snapshot oneByOne(
        listenersInOrder(EventListener::Type::TOUCH_ONE_BY_ONE, EventListenerTouchOneByOne::LISTENER_ID));
    // Both snapshots are taken before the first callback, so an all-at-once listener added by a
    // one-by-one callback also waits for the next event.
    Snapshot allAtOnce(
        listenersInOrder(EventListener::Type::TOUCH_ALL_AT_ONCE, EventListenerTouchAllAtOnce::LISTENER_ID));

    // Touches left over for the all-at-once listeners, which get them in one call. If the first of
    // two touches is swallowed, they receive a list holding just the second.
    std::vector<Touch*> unswallowed;
    for (Touch* touch : event->getTouches()) {
        bool swallowed = false;
        for (EventListener* l : oneByOne.listeners()) {
            if (event->isStopped()) break;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
            if (code == Code::BEGAN) {
                if (!canReceive(listener, true)) continue;
                // Handlers are copied before the call, so a callback that replaces or clears its
                // own handler does not destroy the function being run.
                auto began = listener->onTouchBegan;
                bool claimed = false;
                invoke(listener, event, [&] { claimed = began(touch, event); });
                // Returning false from onTouchBegan means no claim and no swallowing: the touch
                // goes on to the next listener, and this one hears none of its later phases.
                if (!claimed) continue;
                // A claimer that went away inside its callback still swallows, but keeps no claim.
                if (listener->_registered) listener->claim(touch);
            } else {
                // Moves and ends go only to the listeners that claimed the touch at its start.
                if (!listener->hasClaimed(touch) || !canReceive(listener, false)) continue;
                // Dropped before the handler runs, so the claim is gone whatever the callback does
                // and even when no handler is set.
                if (touchOver) listener->unclaim(touch);
                auto handler = code == Code::MOVED   ? listener->onTouchMoved
                               : code == Code::ENDED ? listener->onTouchEnded
                                                     : listener->onTouchCancelled;
                if (handler) invoke(listener, event, [&] { handler(touch, event); });
            }
            // Reached even without a handler for this phase: a swallowing listener that claimed
            // the touch still keeps its moves and end from the others.
            if (listener->_swallowTouches) {
                swallowed = true;
                break;
            }
        }
        // Covers listeners the loop skipped or never reached, such as a paused one, so no claim on
        // this touch outlives it.
        if (touchOver)
            for (EventListener* l : oneByOne.listeners())
                static_cast<EventListenerTouchOneByOne*>(l)->unclaim(touch);
        // Stopping applies to the whole event: the all-at-once listeners do not hear it either.
        if (event->isStopped()) return;
        if (!swallowed) unswallowed.push_back(touch);
    }
    if (unswallowed.empty()) return;

    for (EventListener* l : allAtOnce.listeners()) {
        if (event->isStopped()) break;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l);
        // These listeners hold no claims, so every phase is judged afresh and needs a visible
        // node.
        if (!canReceive(listener, true)) continue;
        auto handler = code == Code::BEGAN   ? listener->onTouchesBegan
                       : code == Code::MOVED ? listener->onTouchesMoved
                       : code == Code::ENDED ? listener->onTouchesEnded
                                             : listener->onTouchesCancelled;
        if (handler) invoke(listener, event, [&] { handler(unswallowed, event); });
    }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    Snapshot listeners(listenersInOrder(EventListener::Type::KEYBOARD, EventListenerKeyboard::LISTENER_ID));
    for (EventListener* l : listeners.listeners()) {
        if (event->isStopped()) break;
        auto* listener = static_cast<EventListenerKeyboard*>(l);
        if (!canReceive(listener, false)) continue;
        // A listener may set just one of the two handlers; the other kind of key event then passes
        // it by.
        auto handler = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) invoke(listener, event, [&] { handler(event->getKeyCode(), event); });
    }
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    // The event name doubles as the listener ID, so only listeners registered under exactly this
    // name are found.
    Snapshot listeners(listenersInOrder(EventListener::Type::CUSTOM, event->getEventName()));
    for (EventListener* l : listeners.listeners()) {
        if (event->isStopped()) break;
        auto* listener = static_cast<EventListenerCustom*>(l);
        if (!canReceive(listener, false)) continue;
        auto handler = listener->_callback;
        invoke(listener, event, [&] { handler(event); });
    }
}

} // namespace engine
