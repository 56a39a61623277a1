// The social service's shared words: the social platforms (SocialType), the result codes
// (SocialRetCode), the login permissions, the text maps the Java side reports in, and the
// callback of login and user-information requests.
//
//   kelvo::social::SocialManager::login(kelvo::social::SOCIAL_TYPE_FB,
//       [](kelvo::social::SocialRetCode code, std::string reason) { ... });
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace kelvo {
namespace social {

// The social platform of an agent. Other numbers name no agent.
enum SocialType : int {
    SOCIAL_TYPE_WECHAT = 1,
    SOCIAL_TYPE_FB = 3,
    SOCIAL_TYPE_MSDK = 4,
};

// 1 is success; 0 is a record nothing has set; any other value is the Java side's own.
enum SocialRetCode : int {
    SOCIAL_RET_NONE = 0,
    SOCIAL_RET_SUCCESS = 1,
};

// Accepted by one login form; no agent acts on it.
enum LoginPermission : int {
    LOGIN_PERMISSION_DEFAULT = 0,
    LOGIN_PERMISSION_PUBLISH = 1,
};

// A flat map of texts: the wire format of the Java side's reports.
using TextMap = std::unordered_map<std::string, std::string>;

using SocialCallback = std::function<void(SocialRetCode code, std::string reason)>;

// The log tag of the service.
inline constexpr const char* kSocialLogTag = "SocialLog";

} // namespace social
} // namespace kelvo
