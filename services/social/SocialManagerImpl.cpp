// The registry of login agents.
#include "services/social/SocialManagerImpl.h"

#include "services/social/FBAgent.h"
#include "services/social/MSDKAgent.h"
#include "services/social/SocialManagerPlatform.h"
#include "services/social/WeChatAgent.h"

#include <mutex>

namespace kelvo {
namespace social {

// Keeps one agent per social type and routes each request to the agent found by getSocialAgent.
// init fills the registry and then starts the platform part. The forms without a type pass
// _defaultType to their typed counterparts, so both follow the same path. For a type without an
// agent, actions do nothing, record queries return null and the support query answers false.
// Agents are shared pointers inside the map, but callers receive raw ones.
SocialManagerImpl* SocialManagerImpl::getInstance() {
    static std::once_flag once;
    // Never destroyed: a report may still arrive while the process exits.
    static SocialManagerImpl* instance = nullptr;
    // Threads that arrive together wait here until the one construction is done, so none of them
    // sees a null instance.
    std::call_once(once, [] { instance = new SocialManagerImpl(); });
    return instance;
}

void SocialManagerImpl::init() {
    registerSocialAgent(std::make_shared<WeChatAgent>());
    registerSocialAgent(std::make_shared<FBAgent>());
    registerSocialAgent(std::make_shared<MSDKAgent>());
    // This runs last, so the agents are already registered if the platform part's start leads to a
    // lookup.
    SocialManagerPlatform::getInstance()->init();
}

void SocialManagerImpl::setDefaultSocialAgent(SocialType type) {
    // The type is not checked. One without an agent makes the forms that use the default do
    // nothing or return null.
    _defaultType = type;
}

bool SocialManagerImpl::isSupportSocialAgent(SocialType type) {
    SocialBaseAgent* agent = getSocialAgent(type);
    return agent && agent->isSupport();
}

void SocialManagerImpl::openApplication() {
    openApplication(_defaultType);
}

void SocialManagerImpl::openApplication(SocialType type) {
    if (SocialBaseAgent* agent = getSocialAgent(type)) agent->openApplication();
}

void SocialManagerImpl::login(const SocialCallback& callback) {
    login(_defaultType, callback);
}

void SocialManagerImpl::login(SocialType type, const SocialCallback& callback) {
    // Without an agent the callback is neither stored nor called, so the caller gets no result to
    // wait for.
    if (SocialBaseAgent* agent = getSocialAgent(type)) agent->login(callback);
}

void SocialManagerImpl::login(SocialType type, int mode, const SocialCallback& callback) {
    if (SocialBaseAgent* agent = getSocialAgent(type)) agent->login(mode, callback);
}

void SocialManagerImpl::login(SocialType type, LoginPermission permission, const SocialCallback& callback) {
    if (SocialBaseAgent* agent = getSocialAgent(type)) agent->login(permission, callback);
}

void SocialManagerImpl::logout() {
    logout(_defaultType);
}

void SocialManagerImpl::logout(SocialType type) {
    if (SocialBaseAgent* agent = getSocialAgent(type)) agent->logout();
}

std::shared_ptr<SocialLoginResult> SocialManagerImpl::getLoginResult() {
    return getLoginResult(_defaultType);
}

std::shared_ptr<SocialLoginResult> SocialManagerImpl::getLoginResult(SocialType type) {
    SocialBaseAgent* agent = getSocialAgent(type);
    return agent ? agent->getLoginResult() : nullptr;
}

void SocialManagerImpl::updateUserInfo(const SocialCallback& callback) {
    updateUserInfo(_defaultType, callback);
}

void SocialManagerImpl::updateUserInfo(SocialType type, const SocialCallback& callback) {
    if (SocialBaseAgent* agent = getSocialAgent(type)) agent->updateUserInfo(callback);
}

SocialBaseAgent* SocialManagerImpl::getSocialAgent(SocialType type) {
    // find leaves the map unchanged, whereas operator[] would add an empty entry for an unknown
    // type.
    auto it = _agents.find(type);
    return it == _agents.end() ? nullptr : it->second.get();
}

void SocialManagerImpl::registerSocialAgent(const std::shared_ptr<SocialBaseAgent>& agent) {
    // emplace keeps an existing entry, so a second init leaves the first agents and their pending
    // callbacks in place; the new ones are discarded. A null agent is skipped because its type
    // could not be asked.
    if (agent) _agents.emplace(agent->getType(), agent);
}

std::shared_ptr<SocialUserInfo> SocialManagerImpl::getUserInfo() {
    return getUserInfo(_defaultType);
}

std::shared_ptr<SocialUserInfo> SocialManagerImpl::getUserInfo(SocialType type) {
    SocialBaseAgent* agent = getSocialAgent(type);
    // The cost depends on the agent: MSDKAgent asks the Java side again on each call, so callers
    // should keep the record rather than query repeatedly.
    return agent ? agent->getUserInfo() : nullptr;
}

void SocialManagerImpl::inviteFriend(SocialType type, std::string title, std::string text) {
    if (SocialBaseAgent* agent = getSocialAgent(type)) agent->inviteFriend(title, text);
}

} // namespace social
} // namespace kelvo
