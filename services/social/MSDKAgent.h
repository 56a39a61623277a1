// kelvo::social::MSDKAgent: the login agent of type 4. Beside the common agent it asks the
// Java side whether it is logged in, serves the login form with a mode number, and asks
// the Java side afresh for the user information on every query.
#pragma once

#include "services/social/SocialPlatformAgent.h"

namespace kelvo {
namespace social {

class MSDKAgent : public SocialPlatformAgent<SOCIAL_TYPE_MSDK, MSDKLoginResult, MSDKUserInfo> {
public:
    bool isLogined() override { return platform()->isLogined(this); }
    // Stores the callback, then asks the Java side to log in with the mode.
    void login(int mode, const SocialCallback& callback) override;
    std::shared_ptr<SocialUserInfo> getUserInfo() override { return fetchUserInfo(); }

    using SocialPlatformAgent::login;

protected:
    void onLoginStored() override;
};

} // namespace social
} // namespace kelvo
