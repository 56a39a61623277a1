// SocialBaseAgent, the interface of one social platform's login agent, and
// SocialBaseAgentWrapper, the base that keeps an agent's pending callbacks and delivers
// results to them.
//
// A request stores its callback (replacing a pending one without calling it) and asks the
// Java side; the report, on the main thread, parses into a new record, keeps it when it is
// good, then calls the pending callback once and clears it.
//
// Records handed out are shared: a caller may keep one after the agent has replaced it.
#pragma once

#include "services/social/SocialResult.h"
#include "services/social/SocialUserInfo.h"

#include <memory>
#include <string>

namespace kelvo {
namespace social {

class SocialBaseAgent {
public:
    virtual ~SocialBaseAgent() = default;

    virtual SocialType getType() = 0;
    virtual bool isSupport() = 0;
    virtual void openApplication() = 0;
    virtual bool isLogined() = 0;
    virtual void login(const SocialCallback& callback) = 0;
    virtual void login(LoginPermission permission, const SocialCallback& callback) = 0;
    virtual void login(int mode, const SocialCallback& callback) = 0;
    virtual void logout() = 0;
    virtual void updateUserInfo(const SocialCallback& callback) = 0;
    virtual std::shared_ptr<SocialLoginResult> getLoginResult() = 0;
    virtual std::shared_ptr<SocialUserInfo> getUserInfo() = 0;
    virtual void inviteFriend(std::string title, std::string text) = 0;
    virtual void onLoginFinish(std::shared_ptr<SocialLoginResult> result) = 0;
    virtual void onLoginFinish(const TextMap& map) = 0;
    virtual void onUpdateUserInfoFinish(const TextMap& map) = 0;
    virtual void onUpdateUserInfoFinish(std::shared_ptr<SocialUserInfo> result) = 0;
};

class SocialBaseAgentWrapper : public SocialBaseAgent {
public:
    void openApplication() override {}
    bool isLogined() override { return false; }
    // Stores the callback as the pending login callback.
    void login(const SocialCallback& callback) override { _loginCallback = callback; }
    void login(LoginPermission, const SocialCallback& callback) override { _loginCallback = callback; }
    void logout() override {}
    // Stores the callback as the pending user-information callback.
    void updateUserInfo(const SocialCallback& callback) override { _userInfoCallback = callback; }

    // Calls the pending callback with the record's code and reason (0 and "" without a
    // record), then clears it; nothing when none is pending.
    void onLoginFinish(std::shared_ptr<SocialLoginResult> result) override;
    void onUpdateUserInfoFinish(std::shared_ptr<SocialUserInfo> result) override;

    using SocialBaseAgent::onLoginFinish;
    using SocialBaseAgent::onUpdateUserInfoFinish;

protected:
    SocialCallback _loginCallback;
    SocialCallback _userInfoCallback;
};

} // namespace social
} // namespace kelvo
