// SocialBaseAgentWrapper: delivery of results to an agent's pending callbacks.
#include "services/social/SocialBaseAgent.h"

namespace kelvo {
namespace social {
namespace {

// Takes the pending callback out (so a callback that asks again stores a new one) and
// calls it.
void deliver(SocialCallback& pending, SocialResult* result) {
    if (!pending) return;
    SocialCallback callback = std::move(pending);
    pending = nullptr;
    SocialRetCode code = result ? result->getRetCode() : SOCIAL_RET_NONE;
    std::string reason = result ? result->getReason() : std::string();
    callback(code, reason);
}

} // namespace

void SocialBaseAgentWrapper::onLoginFinish(std::shared_ptr<SocialLoginResult> result) {
    deliver(_loginCallback, result.get());
}

void SocialBaseAgentWrapper::onUpdateUserInfoFinish(std::shared_ptr<SocialUserInfo> result) {
    deliver(_userInfoCallback, result.get());
}

} // namespace social
} // namespace kelvo
