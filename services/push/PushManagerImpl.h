// kelvo::push::PushManagerImpl: the push service's one instance, platform-neutral. It keeps
// the game's custom-action handler and reads a custom action ("key=value" pairs between
// commas) into a map; its Android subclass (services/android/PushManagerImplAndroid) passes
// tags, the alias and the badge number to "com/libPH/PHManagetNative".
//
//   impl->setCustomActionCallback([](std::unordered_map<std::string, std::string> action) { ... });
//   impl->dealWithCustomAction("a=1,b=2");   // any thread; the handler runs on the main thread
#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace kelvo {
namespace push {

using CustomAction = std::unordered_map<std::string, std::string>;

class PushManagerImpl {
public:
    // The one instance (the Android subclass), made at the first call under a call-once
    // flag with no handler, and kept for the life of the process.
    static PushManagerImpl* getInstance();

    virtual ~PushManagerImpl() = default;

    virtual void init() {}
    virtual void setDisplayNotificationNumber(int) {}
    virtual void addTag(std::set<std::string>) {}
    virtual void removeTag(std::set<std::string>) {}
    virtual void resetTag() {}
    virtual void addAlias(std::string, int) {}
    // dealWithCustomAction(string2Map(text)).
    virtual void dealWithCustomAction(std::string text);

    // Replaces the handler (an empty one drops later actions).
    void setCustomActionCallback(const std::function<void(CustomAction)>& handler);
    // The pairs of `text`: pieces between commas, each "key=value" (spaces removed); the
    // first occurrence of a key wins, a piece without "=" is skipped, "a=b=c" gives a → b.
    CustomAction string2Map(std::string text);
    // With a handler set: hands a copy of `action` to the main thread, where the handler set
    // at that moment receives it. Without a handler the action is dropped.
    void dealWithCustomAction(CustomAction action);

protected:
    PushManagerImpl() = default;

private:
    std::function<void(CustomAction)> handler() const;

    // The handler is set on the main thread and tested on the Java side's thread.
    mutable std::mutex _handlerMutex;
    std::function<void(CustomAction)> _customActionCallback;
};

} // namespace push
} // namespace kelvo
