/*
 * Keeps a list of observers and calls the matching ones when a name is posted. Removal flags an
 * observer and then drops it from the list, while a post walks its own copy of the list; together
 * these let callbacks add and remove observers. There is no lock, so calls belong on one thread.
 */
#include "platform/engine/events/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    // Never destroyed: observers may be removed by objects freed during process exit.
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name, Ref* object) {
    if (!callback) return;
    // Observers without a target are not checked for duplicates, so adding one twice makes it fire
    // twice.
    if (target) {
        for (const auto& o : _observers)
            if (o->target == target && o->name == name && o->object == object) return;
    }
    _observers.push_back(std::make_shared<Observer>(Observer{target, std::move(callback), name, object}));
}

template <typename Pred>
int NotificationCenter::removeWhere(Pred matches) {
    int removed = 0;
    for (auto& o : _observers) {
        if (!matches(*o)) continue;
        // A post in progress still holds the observer and sees the flag.
        o->removed = true;
        ++removed;
    }
    _observers.erase(
        std::remove_if(_observers.begin(), _observers.end(), [](const auto& o) { return o->removed; }),
        _observers.end());
    return removed;
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    removeWhere([&](const Observer& o) { return o.target == target && o.name == name; });
}

int NotificationCenter::removeAllObservers(Ref* target) {
    return removeWhere([&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Copying the shared pointers keeps each observer, and the callback being run, alive even if
    // that callback removes it.
    const std::vector<std::shared_ptr<Observer>> observers = _observers;
    for (const auto& o : observers) {
        if (o->removed || o->name != name) continue;
        if (object && o->object && o->object != object) continue;
        o->callback(object);
    }
}

} // namespace engine
