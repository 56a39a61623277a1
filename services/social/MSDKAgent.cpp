// MSDKAgent: the mode login and its log line.
#include "services/social/MSDKAgent.h"

#include "core/Log.h"

namespace kelvo {
namespace social {

void MSDKAgent::login(int mode, const SocialCallback& callback) {
    SocialBaseAgentWrapper::login(callback);
    platform()->login(this, mode);
}

void MSDKAgent::onLoginStored() {
    log2(kSocialLogTag, "onLoginFinish-Success");
}

} // namespace social
} // namespace kelvo
