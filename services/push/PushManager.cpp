// The push facade: every call goes to the one instance.
#include "services/push/PushManager.h"

#include "services/push/PushManagerImpl.h"

namespace kelvo {
namespace push {

// This call does not create the instance: whichever call comes first does, so a handler may be set
// before it.
void PushManager::init() {
    PushManagerImpl::getInstance()->init();
}
void PushManager::setDisplayNotificationNumber(int number) {
    PushManagerImpl::getInstance()->setDisplayNotificationNumber(number);
}
void PushManager::addTag(std::set<std::string> tags) {
    PushManagerImpl::getInstance()->addTag(tags);
}
void PushManager::removeTag(std::set<std::string> tags) {
    PushManagerImpl::getInstance()->removeTag(tags);
}
void PushManager::resetTag() {
    PushManagerImpl::getInstance()->resetTag();
}
void PushManager::addAlias(std::string alias, int type) {
    PushManagerImpl::getInstance()->addAlias(alias, type);
}
// Replaces the earlier handler under the instance's lock; an empty function makes later actions be
// dropped. An action already queued for the main thread goes to the handler set when it runs.
void PushManager::setCustomActionCallback(
    const std::function<void(std::unordered_map<std::string, std::string>)>& callback) {
    PushManagerImpl::getInstance()->setCustomActionCallback(callback);
}

} // namespace push
} // namespace kelvo
