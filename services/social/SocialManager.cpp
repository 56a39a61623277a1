// The social facade: forwards to the registry; builds head-image addresses.
#include "services/social/SocialManager.h"

#include "services/social/SocialManagerImpl.h"
#include "services/social/SocialSettings.h"

#include <curl/curl.h>

namespace kelvo {
namespace social {
namespace {

// Gives static access to the one SocialManagerImpl, which finds the agent for a type and passes
// the request to it. Forms without a type use the registry's default type. init must come first,
// because it registers the agents; until then lookups find none and requests have no effect. Only
// the head-image address is built here, from the graph host and the escaped open id, without
// asking an agent.
SocialManagerImpl* impl() {
    return SocialManagerImpl::getInstance();
}

// The text with every byte but A-Z a-z 0-9 - . _ ~ as %XX (libcurl's escaping).
std::string escaped(const std::string& text) {
    // Escaping needs no curl session, so the handle is null. The returned buffer belongs to curl:
    // it is copied into a string and released with curl_free. "a b" becomes "a%20b".
    char* out = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!out) return std::string();
    std::string result(out);
    curl_free(out);
    return result;
}

} // namespace

void SocialManager::init() {
    impl()->init();
}
void SocialManager::setDefaultSocialAgent(SocialType type) {
    impl()->setDefaultSocialAgent(type);
}
bool SocialManager::isSupportSocialAgent(SocialType type) {
    return impl()->isSupportSocialAgent(type);
}
void SocialManager::openApplication() {
    impl()->openApplication();
}
void SocialManager::openApplication(SocialType type) {
    impl()->openApplication(type);
}
void SocialManager::login(const SocialCallback& callback) {
    impl()->login(callback);
}
void SocialManager::login(SocialType type, const SocialCallback& callback) {
    impl()->login(type, callback);
}
void SocialManager::login(SocialType type, int mode, const SocialCallback& callback) {
    impl()->login(type, mode, callback);
}
// A LoginPermission value selects this overload, while a plain int selects the mode form above;
// passing the literal 1 therefore means mode 1.
void SocialManager::login(SocialType type, LoginPermission permission, const SocialCallback& callback) {
    impl()->login(type, permission, callback);
}
void SocialManager::logout() {
    impl()->logout();
}
void SocialManager::logout(SocialType type) {
    impl()->logout(type);
}
std::shared_ptr<SocialLoginResult> SocialManager::getLoginResult() {
    return impl()->getLoginResult();
}
std::shared_ptr<SocialLoginResult> SocialManager::getLoginResult(SocialType type) {
    return impl()->getLoginResult(type);
}
void SocialManager::updateUserInfo(const SocialCallback& callback) {
    impl()->updateUserInfo(callback);
}
void SocialManager::updateUserInfo(SocialType type, const SocialCallback& callback) {
    impl()->updateUserInfo(type, callback);
}
std::shared_ptr<SocialUserInfo> SocialManager::getUserInfo() {
    return impl()->getUserInfo();
}
std::shared_ptr<SocialUserInfo> SocialManager::getUserInfo(SocialType type) {
    return impl()->getUserInfo(type);
}
// The registry keeps ownership, so the caller must not delete the pointer. It is null for a type
// without an agent.
SocialBaseAgent* SocialManager::getSocialAgent(SocialType type) {
    return impl()->getSocialAgent(type);
}
void SocialManager::inviteFriend(SocialType type, std::string title, std::string text) {
    impl()->inviteFriend(type, std::move(title), std::move(text));
}

std::string SocialManager::getHeadimgUrlByOpenId(SocialType type, std::string openId) {
    if (type != SOCIAL_TYPE_FB) return std::string();
    // Escaping keeps a / or ? in the id from changing the path: the id "12/3" gives
    // "/12%2F3/picture?type=large".
    return "https://" + SocialSettings::graphHost() + "/" + escaped(openId) + "/picture?type=large";
}

} // namespace social
} // namespace kelvo
