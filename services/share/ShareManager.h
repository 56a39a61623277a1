// kelvo::share::ShareManager: the share service's static facade. A share goes to the Java
// side, which shows the social platform's share screen; its result reaches the callback on
// the main thread. The share server gives a ready-made share text for a level and score.
//
//   kelvo::share::ShareManager::init();          // once, at start-up, after SocialManager::init
//   kelvo::share::ShareManager::share(info, [](ShareRetCode code, std::string reason) { ... });
//   kelvo::share::ShareManager::submitWXShare(level, score, [](WXShareData d) { ... });  // main thread, later
#pragma once

#include "services/share/ShareDefines.h"
#include "services/share/ShareInfo.h"

#include <string>
#include <vector>

namespace kelvo {
namespace share {

class ShareManager {
public:
    // Finds the Java side's share methods; until then shares are dropped.
    static void init();
    static void share(ShareInfo& info, const ShareCallback& callback);
    static void invite(ShareInfo& info);
    static bool inviteEnable(ShareInfo& info);
    static bool isShareAvailable(ShareInfo& info);
    static void getInvitableFriendsId(ShareInfo& info, const FriendsCallback& callback);
    static void invitePeopleById(std::vector<std::string> ids);

    // Asks the share server for the share text of a level and score, blocking the caller
    // up to 3 s; all fields "" when the server gives no readable 200 reply. Not on the
    // main thread: use the callback form there.
    static WXShareData submitWXShare(int level, int score);
    // The same on a worker thread; the reply reaches `callback` on the main thread (an
    // empty callback: the request is made, nothing is called).
    static void submitWXShare(int level, int score, const WXShareCallback& callback);

    // GET of the ad server's "/<servlet>?value=" and the base64 of the query (60 s); the
    // body whatever the status.
    static std::string _submitGameParam(const std::string& servlet, const std::string& query);
    // The text between the first opening tag and the first closing tag after it; "" when
    // either is missing.
    static std::string _getValue(const std::string& text, const std::string& openTag, const std::string& closeTag);
};

} // namespace share
} // namespace kelvo
