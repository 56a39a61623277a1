// kelvo::social::SocialManager: the social login service's static facade. Every call but
// getHeadimgUrlByOpenId goes to the registry (SocialManagerImpl); the forms without a type
// act on the default type. Call it on the main thread; callbacks run there too.
//
//   SocialManager::init();                                           // once, at start-up
//   SocialManager::login(SOCIAL_TYPE_FB, [](SocialRetCode code, std::string reason) {
//       if (code == SOCIAL_RET_SUCCESS) ...
//   });
//   auto info = std::dynamic_pointer_cast<MSDKUserInfo>(SocialManager::getUserInfo(SOCIAL_TYPE_MSDK));
//
// Records are handed out as shared pointers: one kept by a caller stays valid after the
// agent has replaced it.
#pragma once

#include "services/social/SocialBaseAgent.h"

#include <memory>
#include <string>

namespace kelvo {
namespace social {

class SocialManager {
public:
    static void init();
    static void setDefaultSocialAgent(SocialType type);
    static bool isSupportSocialAgent(SocialType type);
    static void openApplication();
    static void openApplication(SocialType type);
    static void login(const SocialCallback& callback);
    static void login(SocialType type, const SocialCallback& callback);
    static void login(SocialType type, int mode, const SocialCallback& callback);
    static void login(SocialType type, LoginPermission permission, const SocialCallback& callback);
    static void logout();
    static void logout(SocialType type);
    static std::shared_ptr<SocialLoginResult> getLoginResult();
    static std::shared_ptr<SocialLoginResult> getLoginResult(SocialType type);
    static void updateUserInfo(const SocialCallback& callback);
    static void updateUserInfo(SocialType type, const SocialCallback& callback);
    static std::shared_ptr<SocialUserInfo> getUserInfo();
    static std::shared_ptr<SocialUserInfo> getUserInfo(SocialType type);
    static SocialBaseAgent* getSocialAgent(SocialType type);
    static void inviteFriend(SocialType type, std::string title, std::string text);

    // Facebook (type 3): "https://<graph host>/<open id>/picture?type=large", the open id
    // percent-encoded; any other type: "".
    static std::string getHeadimgUrlByOpenId(SocialType type, std::string openId);
};

} // namespace social
} // namespace kelvo
