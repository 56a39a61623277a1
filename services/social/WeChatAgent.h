// kelvo::social::WeChatAgent: the login agent of type 1. Beside the common agent it opens
// the platform's app and counts as logged in while its stored login result is good (a
// logout leaves it so).
#pragma once

#include "services/social/SocialPlatformAgent.h"

namespace kelvo {
namespace social {

class WeChatAgent : public SocialPlatformAgent<SOCIAL_TYPE_WECHAT, WeChatLoginResult, WeChatUserInfo> {
public:
    void openApplication() override { platform()->openApplication(this); }
    bool isLogined() override { return _loginResult && _loginResult->getRetCode() == SOCIAL_RET_SUCCESS; }
};

} // namespace social
} // namespace kelvo
