// kelvo::social::FBAgent: the login agent of type 3, the common agent as it is (it never
// counts as logged in).
#pragma once

#include "services/social/SocialPlatformAgent.h"

namespace kelvo {
namespace social {

class FBAgent : public SocialPlatformAgent<SOCIAL_TYPE_FB, FBLoginResult, FBUserInfo> {};

} // namespace social
} // namespace kelvo
