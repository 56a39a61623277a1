// The notification service: observers register for a name with their target object and a
// callback (a function or one of the target's members taking the posted object); posting a
// name calls every matching observer at once, in registration order, on the posting thread
// (the main thread).
//
//   NotificationCenter::getInstance()->addObserver(this, &HomeBar::onCoins, "MSG_CHANGE_COIN");
//   NotificationCenter::getInstance()->postNotification("MSG_CHANGE_COIN");
//   NotificationCenter::getInstance()->removeAllObservers(this);   // e.g. in the destructor
//
// An observer with an object hears only posts of that object (or of none); a post with no
// object reaches every observer of the name. Targets are not retained: a target removes its
// observers before it goes. Observers may be added or removed from inside a callback; one
// added during a post first hears the next post, one removed hears nothing more.
#pragma once

#include "platform/engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    using Callback = std::function<void(Ref*)>;

    static NotificationCenter* getInstance();

    // A target has at most one observer per name and object; a repeated add is ignored.
    void addObserver(Ref* target, Callback callback, const std::string& name, Ref* object = nullptr);
    template <typename T, typename M>
    void addObserver(T* target, void (M::*member)(Ref*), const std::string& name, Ref* object = nullptr) {
        static_assert(std::is_base_of<M, T>::value, "the member must belong to the target's class");
        addObserver(static_cast<Ref*>(target), Callback([target, member](Ref* o) { (target->*member)(o); }),
                    name, object);
    }

    void removeObserver(Ref* target, const std::string& name);
    // Answers how many observers were removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        Ref* target;
        Callback callback;
        std::string name;
        Ref* object;
        bool removed = false;
    };

    NotificationCenter() = default;
    template <typename Pred>
    int removeWhere(Pred matches);

    std::vector<std::shared_ptr<Observer>> _observers;
};

} // namespace engine
