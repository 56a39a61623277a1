/*
 * Turns calls from outside into touch and key events and sends them to the director's dispatcher
 * before returning. The map of touches that are down is the shared state: touchBegan adds an
 * entry, continueTouch finds it again and removes it on an end or cancel. Taps and swipes are
 * built from these same steps. The map has no lock, so calls belong on one thread.
 */
#include "platform/engine/events/TouchInjector.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/Touch.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

using Code = EventTouch::EventCode;

// The touches that are down, by id; each holds one reference.
std::map<int, Touch*>& touchesDown() {
    static std::map<int, Touch*>* down = new std::map<int, Touch*>();
    return *down;
}

void dispatch(Code code, Touch* touch) {
    EventTouch event(code, {touch});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// Moves a touch that is down and dispatches; an end or cancel lifts it.
void continueTouch(Code code, const Vec2& point, int id) {
    auto it = touchesDown().find(id);
    if (it == touchesDown().end()) return;
    Touch* touch = it->second;
    // The entry goes before the dispatch, so a callback that begins the same id again finds it
    // free. The reference the map held is released only after the dispatch, which keeps the touch
    // alive for the listeners.
    if (code != Code::MOVED) touchesDown().erase(it);
    touch->setTouchInfo(id, point);
    dispatch(code, touch);
    if (code != Code::MOVED) touch->release();
}

void dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
    EventKeyboard event(key, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

} // namespace

void TouchInjector::touchBegan(const Vec2& point, int id) {
    auto it = touchesDown().find(id);
    if (it != touchesDown().end()) touchCancelled(it->second->getLocation(), id);
    Touch* touch = new Touch();
    touch->setTouchInfo(id, point);
    // The reference from new passes to the map, so there is no extra retain here.
    touchesDown()[id] = touch;
    dispatch(Code::BEGAN, touch);
}

void TouchInjector::touchMoved(const Vec2& point, int id) {
    continueTouch(Code::MOVED, point, id);
}
void TouchInjector::touchEnded(const Vec2& point, int id) {
    continueTouch(Code::ENDED, point, id);
}
void TouchInjector::touchCancelled(const Vec2& point, int id) {
    continueTouch(Code::CANCELLED, point, id);
}

void TouchInjector::tap(const Vec2& point, int id) {
    touchBegan(point, id);
    touchEnded(point, id);
}

void TouchInjector::swipe(const Vec2& from, const Vec2& to, int steps, int id) {
    // Zero or negative steps become one, which also keeps the division below from dividing by
    // zero.
    steps = std::max(steps, 1);
    touchBegan(from, id);
    for (int i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        // The last move uses the target itself, so rounding cannot miss it. From (0, 0) to (100,
        // 0) in 4 steps, the moves land on x = 25, 50, 75 and 100.
        touchMoved(i == steps ? to : from + (to - from) * f, id);
    }
    touchEnded(to, id);
}

bool TouchInjector::isTouchDown(int id) {
    return touchesDown().count(id) != 0;
}

void TouchInjector::pressKey(EventKeyboard::KeyCode key) {
    dispatchKey(key, true);
}
void TouchInjector::releaseKey(EventKeyboard::KeyCode key) {
    dispatchKey(key, false);
}

void TouchInjector::pressBack() {
    pressKey(EventKeyboard::KeyCode::KEY_BACK);
    releaseKey(EventKeyboard::KeyCode::KEY_BACK);
}

Vec2 TouchInjector::toDesign(const Vec2& screenPoint) {
    return Director::getInstance()->convertToGL(screenPoint);
}

} // namespace engine
