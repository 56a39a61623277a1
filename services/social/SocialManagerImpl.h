// kelvo::social::SocialManagerImpl: the one registry of login agents, by social type, and
// the default type (1, WeChat) that the facade's forms without a type act on. A request
// for a type without an agent is dropped: its callback is neither stored nor called, and
// queries answer false or null. Agents live for the process.
#pragma once

#include "services/social/SocialBaseAgent.h"

#include <map>
#include <memory>
#include <string>

namespace kelvo {
namespace social {

class SocialManagerImpl {
public:
    static SocialManagerImpl* getInstance();

    // Registers the WeChat, Facebook and MSDK agents, then starts the Java bridge.
    virtual void init();
    virtual void setDefaultSocialAgent(SocialType type);
    virtual bool isSupportSocialAgent(SocialType type);
    virtual void openApplication();
    virtual void openApplication(SocialType type);
    virtual void login(const SocialCallback& callback);
    virtual void login(SocialType type, const SocialCallback& callback);
    virtual void login(SocialType type, int mode, const SocialCallback& callback);
    virtual void login(SocialType type, LoginPermission permission, const SocialCallback& callback);
    virtual void logout();
    virtual void logout(SocialType type);
    virtual std::shared_ptr<SocialLoginResult> getLoginResult();
    virtual std::shared_ptr<SocialLoginResult> getLoginResult(SocialType type);
    virtual void updateUserInfo(const SocialCallback& callback);
    virtual void updateUserInfo(SocialType type, const SocialCallback& callback);
    virtual SocialBaseAgent* getSocialAgent(SocialType type);
    // Adds the agent unless one of its type is registered already (the first one stays).
    virtual void registerSocialAgent(const std::shared_ptr<SocialBaseAgent>& agent);

    std::shared_ptr<SocialUserInfo> getUserInfo();
    std::shared_ptr<SocialUserInfo> getUserInfo(SocialType type);
    void inviteFriend(SocialType type, std::string title, std::string text);

protected:
    SocialManagerImpl() = default;
    virtual ~SocialManagerImpl() = default;

private:
    std::map<SocialType, std::shared_ptr<SocialBaseAgent>> _agents;
    SocialType _defaultType = SOCIAL_TYPE_WECHAT;
};

} // namespace social
} // namespace kelvo
