// Listeners: what a node (or a fixed-priority client) registers with the event dispatcher.
//
//   auto* l = EventListenerTouchOneByOne::create();
//   l->setSwallowTouches(true);
//   l->onTouchBegan = [](Touch* t, Event*) { return hitTest(t); };   // true claims the touch
//   l->onTouchEnded = [](Touch* t, Event*) { ... };                  // only for claimed touches
//   dispatcher->addEventListenerWithSceneGraphPriority(l, node);
//
// A listener is registered with one dispatcher at a time; the dispatcher keeps a reference
// until it is removed. A disabled listener stays registered but receives nothing.
#pragma once

#include "platform/engine/events/Event.h"
#include "platform/engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

    ~EventListener() override = default;

    Type getType() const { return _type; }
    // Which events reach the listener: one per kind, or the event name for custom listeners.
    const std::string& getListenerID() const { return _listenerID; }
    // Whether the listener has the callbacks it needs to be registered.
    virtual bool checkAvailable() const = 0;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }
    // Paused while the bound node is off the stage.
    bool isPaused() const { return _paused; }
    // The node of a scene-graph listener; null for fixed-priority ones.
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

protected:
    EventListener(Type type, std::string listenerID) : _type(type), _listenerID(std::move(listenerID)) {}

private:
    friend class EventDispatcher;
    Type _type;
    std::string _listenerID;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

// Touches one at a time. A touch belongs to the first listener whose `onTouchBegan` answers
// true; its moves, end or cancel then go only to the listeners that claimed it. A swallowing
// claimer keeps the touch from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerTouchOneByOne* create();
    ~EventListenerTouchOneByOne() override;

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    bool hasClaimed(const Touch* touch) const;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}
    void claim(Touch* touch);
    void unclaim(const Touch* touch);
    void unclaimAll();

    bool _swallowTouches = false;
    std::vector<Touch*> _claimedTouches; // each retained while claimed
};

// Every touch of a phase that no one-by-one listener swallowed, all in one call.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerTouchAllAtOnce* create();

    bool checkAvailable() const override {
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID) {}
};

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerKeyboard* create();

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {}
};

// Custom events of one name. Unlike touches, they reach listeners of hidden nodes too.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);

    bool checkAvailable() const override { return static_cast<bool>(_callback); }
    const std::string& getEventName() const { return getListenerID(); }

private:
    friend class EventDispatcher;
    EventListenerCustom(const std::string& eventName, std::function<void(EventCustom*)> callback)
        : EventListener(Type::CUSTOM, eventName), _callback(std::move(callback)) {}
    std::function<void(EventCustom*)> _callback;
};

} // namespace engine
