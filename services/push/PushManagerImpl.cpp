// The push instance's custom actions: parsing and the hand-off to the main thread.
#include "services/push/PushManagerImpl.h"

#include "core/PlatformInstance.h"
#include "core/Thread.h"
#include "services/push/PushText.h"

namespace kelvo {
namespace push {

// Made by the Android half (services/android), which registers itself at library load.
// Never destroyed: the Java side may hand over an action while the process ends.
PushManagerImpl* PushManagerImpl::getInstance() {
    return PlatformInstance<PushManagerImpl>::get("kelvo::push::PushManagerImpl");
}

void PushManagerImpl::setCustomActionCallback(const std::function<void(CustomAction)>& handler) {
    std::lock_guard<std::mutex> lock(_handlerMutex);
    _customActionCallback = handler;
}

std::function<void(CustomAction)> PushManagerImpl::handler() const {
    std::lock_guard<std::mutex> lock(_handlerMutex);
    return _customActionCallback;
}

CustomAction PushManagerImpl::string2Map(std::string text) {
    CustomAction map;
    for (const std::string& pair : getStrings(text, ',')) {
        std::vector<std::string> parts = getStrings(pair, '=');
        if (parts.size() >= 2) map.emplace(parts[0], parts[1]);
    }
    return map;
}

void PushManagerImpl::dealWithCustomAction(std::string text) {
    dealWithCustomAction(string2Map(text));
}

void PushManagerImpl::dealWithCustomAction(CustomAction action) {
    if (!handler()) return;
    Thread::runOnAppMainThread([this, action] {
        if (auto current = handler()) current(action);
    });
}

} // namespace push
} // namespace kelvo
