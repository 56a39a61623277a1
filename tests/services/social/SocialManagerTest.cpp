// The social service without a Java side: the registry's rules and the head-image address.
#include "services/social/SocialManager.h"
#include "services/social/SocialManagerImpl.h"
#include "services/social/SocialSettings.h"
#include "services/social/WeChatAgent.h"

#include <gtest/gtest.h>

namespace {

using namespace kelvo::social;

// init registers the agents even when there is no Java side. A request then does nothing, and its
// callback is not called. A query still answers a record of the agent's own type, with no code and
// empty fields, so callers need no null check for a registered type.
TEST(SocialManagerAlone, WithoutJavaRequestsAreInertAndQueriesAnswerFreshRecords) {
    SocialManager::init();
    bool called = false;
    SocialManager::login(SOCIAL_TYPE_FB, [&](SocialRetCode, std::string) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(SocialManager::isSupportSocialAgent(SOCIAL_TYPE_MSDK));
    EXPECT_FALSE(SocialManager::getSocialAgent(SOCIAL_TYPE_MSDK)->isLogined());
    std::shared_ptr<SocialLoginResult> result = SocialManager::getLoginResult(SOCIAL_TYPE_WECHAT);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getRetCode(), SOCIAL_RET_NONE);
    EXPECT_NE(std::dynamic_pointer_cast<WeChatLoginResult>(result), nullptr);
    auto user = std::dynamic_pointer_cast<MSDKUserInfo>(SocialManager::getUserInfo(SOCIAL_TYPE_MSDK));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->loginType, "");
}

// For a type without an agent the queries answer null, unlike those for a registered type, so a
// caller must check.
TEST(SocialManagerAlone, TypesWithoutAnAgentAnswerNothing) {
    SocialManager::init();
    EXPECT_EQ(SocialManager::getSocialAgent(SocialType(2)), nullptr);
    EXPECT_EQ(SocialManager::getLoginResult(SocialType(2)), nullptr);
    EXPECT_EQ(SocialManager::getUserInfo(SocialType(2)), nullptr);
    EXPECT_FALSE(SocialManager::isSupportSocialAgent(SocialType(2)));
    // The default type is accepted without looking for its agent. The form without a type then
    // answers null until a type with an agent is set.
    SocialManager::setDefaultSocialAgent(SocialType(2));
    EXPECT_EQ(SocialManager::getLoginResult(), nullptr);
    SocialManager::setDefaultSocialAgent(SOCIAL_TYPE_FB);
    EXPECT_NE(std::dynamic_pointer_cast<FBLoginResult>(SocialManager::getLoginResult()), nullptr);
}

// getSocialAgent hands out a raw pointer, and a caller that keeps it relies on the agent not being
// replaced. A second agent of the same type is therefore ignored.
TEST(SocialManagerAlone, TheFirstAgentOfATypeStays) {
    SocialManager::init();
    SocialBaseAgent* first = SocialManager::getSocialAgent(SOCIAL_TYPE_WECHAT);
    SocialManagerImpl::getInstance()->registerSocialAgent(std::make_shared<WeChatAgent>());
    EXPECT_EQ(SocialManager::getSocialAgent(SOCIAL_TYPE_WECHAT), first);
}

TEST(SocialManagerAlone, HeadImageAddressOnlyForFacebook) {
    SocialSettings::setGraphHost("graph.example.invalid");
    // Twenty digits are more than a signed 64-bit number can hold, so the id has to be handled as
    // text throughout.
    const std::string id = "12345678901234567890";
    // The id is percent-encoded as one path segment: a slash becomes %2F, a question mark %3F and
    // an equals sign %3D, while dots stay. The other agents answer an empty string.
    EXPECT_EQ(SocialManager::getHeadimgUrlByOpenId(SOCIAL_TYPE_FB, id),
              "https://graph.example.invalid/12345678901234567890/picture?type=large");
    EXPECT_EQ(SocialManager::getHeadimgUrlByOpenId(SOCIAL_TYPE_WECHAT, id), "");
    EXPECT_EQ(SocialManager::getHeadimgUrlByOpenId(SOCIAL_TYPE_MSDK, id), "");
    // An id cannot change the address's path or query.
    EXPECT_EQ(SocialManager::getHeadimgUrlByOpenId(SOCIAL_TYPE_FB, "1/../x?type=small"),
              "https://graph.example.invalid/1%2F..%2Fx%3Ftype%3Dsmall/picture?type=large");
}

} // namespace
