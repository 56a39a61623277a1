// kelvo::share::ShareManagerImpl: the platform-neutral share service, one instance for the
// process (the Android one, ShareManagerImplAndroid). It keeps the callback of the last
// share: every result delivered reaches it, on the main thread, until the next share
// replaces it.
#pragma once

#include "services/share/ShareDefines.h"
#include "services/share/ShareInfo.h"

#include <string>
#include <vector>

namespace kelvo {
namespace share {

class ShareManagerImpl {
public:
    // Creates the Android service on first use; creating it does not run init.
    static ShareManagerImpl* getInstance();

    virtual void init() {}
    virtual void invite(ShareInfo&) {}
    virtual bool inviteEnable(ShareInfo&) { return false; }
    // Stores the callback (replacing an earlier one), then shares on the platform.
    virtual void share(ShareInfo& info, const ShareCallback& callback);
    virtual bool isShareAvailable(ShareInfo& info) = 0;
    // Calls the stored callback, which stays stored.
    virtual void onShareFinish(const ShareRetCode& code, const std::string& reason);
    virtual void getInvitableFriendsId(ShareInfo& info, const FriendsCallback& callback) = 0;
    virtual void invitePeopleById(std::vector<std::string> ids) = 0;
    virtual void shareOnPlatform(ShareInfo& info) = 0;

protected:
    ShareManagerImpl() = default;
    virtual ~ShareManagerImpl() = default;

private:
    ShareCallback _callback;
};

} // namespace share
} // namespace kelvo
