/*
 * Builds the listener objects and manages the touches a one-by-one listener has claimed. The
 * create methods return autoreleased objects, so a listener lasts only if something retains it.
 * Each claim holds one reference to its touch, which is given back by unclaim, unclaimAll or the
 * destructor.
 */
#include "platform/engine/events/EventListener.h"

#include "platform/engine/events/Touch.h"

#include <algorithm>

namespace engine {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";
const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__touch_all_at_once";
const std::string EventListenerKeyboard::LISTENER_ID = "__keyboard";

namespace {
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}
} // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne());
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
    unclaimAll();
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) != _claimedTouches.end();
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // A repeated claim takes no second reference, so a single unclaim balances it.
    if (hasClaimed(touch)) return;
    touch->retain();
    _claimedTouches.push_back(touch);
}

void EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    auto it = std::find(_claimedTouches.begin(), _claimedTouches.end(), touch);
    if (it == _claimedTouches.end()) return;
    // The pointer is copied out because erasing invalidates the iterator, and the release comes
    // last because it may destroy the touch.
    Touch* t = *it;
    _claimedTouches.erase(it);
    t->release();
}

void EventListenerTouchOneByOne::unclaimAll() {
    std::vector<Touch*> claimed;
    // Swapping empties the member first, so code run by a release sees no claims instead of a
    // half-released list.
    claimed.swap(_claimedTouches);
    for (Touch* t : claimed) t->release();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return autoreleased(new EventListenerTouchAllAtOnce());
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleased(new EventListenerKeyboard());
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return autoreleased(new EventListenerCustom(eventName, std::move(callback)));
}

} // namespace engine
