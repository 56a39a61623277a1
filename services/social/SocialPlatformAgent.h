// SocialPlatformAgent: what the three login agents (WeChatAgent, FBAgent, MSDKAgent) have in
// common, over the Java bridge: the stored login result and user information, the app's
// base information, the login and user-information exchanges and the cached-or-fetched
// queries. Each agent names its type and record classes and changes what differs.
//
// Stored records are replaced, never changed in place, so a record handed out stays as it
// was; they are read and replaced on the main thread (reports are handed there).
#pragma once

#include "services/social/SocialBaseAgent.h"
#include "services/social/SocialManagerPlatform.h"

#include <memory>
#include <string>

namespace kelvo {
namespace social {

template <SocialType kType, class LoginResultT, class UserInfoT>
class SocialPlatformAgent : public SocialBaseAgentWrapper {
public:
    SocialType getType() override { return kType; }
    bool isSupport() override { return platform()->isSupportSocialAgent(this); }

    // Stores the callback, then asks the Java side to log in.
    void login(const SocialCallback& callback) override {
        SocialBaseAgentWrapper::login(callback);
        platform()->login(this);
    }
    // Neither form is served: the callback is neither stored nor called.
    void login(LoginPermission, const SocialCallback&) override {}
    void login(int, const SocialCallback&) override {}
    void logout() override { platform()->logout(this); }
    void updateUserInfo(const SocialCallback& callback) override {
        SocialBaseAgentWrapper::updateUserInfo(callback);
        platform()->updateUserInfo(this);
    }

    // The stored login result when it is good; otherwise a new one from the Java side,
    // stored whatever it holds.
    std::shared_ptr<SocialLoginResult> getLoginResult() override {
        if (_loginResult && _loginResult->getRetCode() == SOCIAL_RET_SUCCESS) return _loginResult;
        auto fresh = std::make_shared<LoginResultT>();
        fresh->parse(platform()->getLoginResult(this));
        _loginResult = fresh;
        return fresh;
    }
    std::shared_ptr<SocialUserInfo> getUserInfo() override {
        if (_userInfo && _userInfo->getRetCode() == SOCIAL_RET_SUCCESS) return _userInfo;
        return fetchUserInfo();
    }
    void inviteFriend(std::string, std::string) override {}

    // A report: a good record of the agent's class replaces the stored one; the pending
    // callback hears the code and reason either way.
    void onLoginFinish(const TextMap& map) override {
        auto result = std::make_shared<LoginResultT>();
        result->parse(map);
        onLoginFinish(std::static_pointer_cast<SocialLoginResult>(result));
    }
    void onLoginFinish(std::shared_ptr<SocialLoginResult> result) override {
        if (auto own = std::dynamic_pointer_cast<LoginResultT>(result);
            own && own->getRetCode() == SOCIAL_RET_SUCCESS) {
            _loginResult = own;
            onLoginStored();
        }
        SocialBaseAgentWrapper::onLoginFinish(result);
    }
    void onUpdateUserInfoFinish(const TextMap& map) override {
        auto info = std::make_shared<UserInfoT>();
        info->parse(map);
        onUpdateUserInfoFinish(std::static_pointer_cast<SocialUserInfo>(info));
    }
    void onUpdateUserInfoFinish(std::shared_ptr<SocialUserInfo> result) override {
        if (auto own = std::dynamic_pointer_cast<UserInfoT>(result); own && own->getRetCode() == SOCIAL_RET_SUCCESS)
            _userInfo = own;
        SocialBaseAgentWrapper::onUpdateUserInfoFinish(result);
    }

    // A failed update made natively: the pending callback hears (0, reason); nothing stored.
    virtual void onUpdateUserInfoFail(const std::string& reason) {
        auto info = std::make_shared<SocialUserInfo>();
        info->setRetCode(SOCIAL_RET_NONE);
        info->setReason(reason);
        onUpdateUserInfoFinish(info);
    }
    // The app's ids and keys for the platform. The secrets among them are never logged.
    virtual void loadBaseInfo() {
        for (const auto& entry : platform()->getBaseInfo(this)) {
            if (entry.first == "APP_ID") _appId = entry.second;
            else if (entry.first == "APP_SECRET") _appSecret = entry.second;
            else if (entry.first == "MCH_ID") _mchId = entry.second;
            else if (entry.first == "API_KEY") _apiKey = entry.second;
            else if (entry.first == "NOTIFYURL") _notifyUrl = entry.second;
        }
    }
    virtual bool isInstalled() { return true; }
    virtual bool isSupportAPI() { return true; }

protected:
    static SocialManagerPlatform* platform() { return SocialManagerPlatform::getInstance(); }

    // A new record from the Java side, stored whatever it holds.
    std::shared_ptr<SocialUserInfo> fetchUserInfo() {
        auto fresh = std::make_shared<UserInfoT>();
        fresh->parse(platform()->getUserInfo(this));
        _userInfo = fresh;
        return fresh;
    }
    // After a good login result was stored.
    virtual void onLoginStored() {}

    std::shared_ptr<LoginResultT> _loginResult;
    std::shared_ptr<UserInfoT> _userInfo;
    std::string _appId;
    std::string _appSecret;
    std::string _mchId;
    std::string _apiKey;
    std::string _notifyUrl;
};

} // namespace social
} // namespace kelvo
