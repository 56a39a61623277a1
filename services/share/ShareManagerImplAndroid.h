// kelvo::share::ShareManagerImplAndroid: the Android share service. It passes requests to
// the static methods "share", "invite" and "inviteEnable" of the app's Java class
// "com/libSocial/SocialManagerNative" as java.util.HashMap objects. The class and the method
// ids are found once by init; before that, or without a JNI environment, requests are
// dropped and inviteEnable answers false. Results come back through the native
// nativeOnShareResult (services/android/SocialManagerNative.cpp).
#pragma once

#include "services/share/ShareManagerImpl.h"

namespace kelvo {
namespace share {

class ShareManagerImplAndroid : public ShareManagerImpl {
public:
    ShareManagerImplAndroid() = default;

    void init() override;
    void invite(ShareInfo& info) override;
    bool inviteEnable(ShareInfo& info) override;
    // Logs "isShareAvailable" and answers true.
    bool isShareAvailable(ShareInfo& info) override;
    // No friends list on Android: the callback is never called.
    void getInvitableFriendsId(ShareInfo& info, const FriendsCallback& callback) override;
    void invitePeopleById(std::vector<std::string> ids) override;
    void shareOnPlatform(ShareInfo& info) override;
};

} // namespace share
} // namespace kelvo
