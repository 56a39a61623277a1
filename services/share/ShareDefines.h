// The share service's shared words: the platform, type and result-code numbers, the
// callbacks, the share server's reply (WXShareData) and an entry of the invitable-friends
// list. The platform and type numbers belong to the Java side; the game shares on platform 4.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvo {
namespace share {

enum SharePlatform : int32_t {
    SHARE_PLATFORM_DEFAULT = 1, // of a new request
    SHARE_PLATFORM_GAME = 4,    // the one the game shares on
};

enum ShareType : int32_t {
    SHARE_TYPE_NONE = 0,
};

// 1 is success; any other value is a failure code as the Java side sent it.
enum ShareRetCode : int32_t {
    SHARE_RET_NONE = 0,
    SHARE_RET_SUCCESS = 1,
};

// The share server's text for a level; the other fields are usable when resultCode is "0".
struct WXShareData {
    std::string resultCode;
    std::string resultMsg;
    std::string url;
    std::string title;
    std::string content;
};

// An entry of the invitable-friends list (the Java side fills none yet).
struct InvitableFriendInfo {
    std::string id;
    std::string name;
    std::string pictureUrl;
};

using ShareCallback = std::function<void(ShareRetCode code, std::string reason)>;
using FriendsCallback = std::function<void(ShareRetCode code, std::vector<InvitableFriendInfo> friends)>;
using WXShareCallback = std::function<void(WXShareData data)>;

// The log tag of the service.
inline constexpr const char* kShareLogTag = "ShareLog";

} // namespace share
} // namespace kelvo
