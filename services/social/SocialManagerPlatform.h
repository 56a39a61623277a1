// kelvo::social::SocialManagerPlatform: the Android half of social login. It calls the
// static methods of the app's Java class "com/libSocial/SocialManagerNative" for an agent
// (the agent's type is always the first int) and hands the Java side's reports to the agent
// of the reported type. The natives that carry the reports in are in
// services/android/SocialManagerNative.cpp; they hand each report to the main thread
// before it reaches onLoginFinish / onUpdateUserInfoFinish here.
//
//   SocialManagerPlatform::getInstance()->init();             // once, at the service's init
//   TextMap info = SocialManagerPlatform::getInstance()->getUserInfo(agent);
//
// Without a JNI environment, the class or a method, the calls are inert: nothing is sent,
// queries answer false or an empty map. The class and method ids are resolved once by init.
#pragma once

#include "services/social/SocialDefines.h"

namespace kelvo {
namespace social {

class SocialBaseAgent;

class SocialManagerPlatform {
public:
    static SocialManagerPlatform* getInstance();

    // Finds the class, calls its "init" and looks the methods up; once, on the start-up thread.
    void init();

    bool isSupportSocialAgent(SocialBaseAgent* agent);
    TextMap getBaseInfo(SocialBaseAgent* agent);
    void openApplication(SocialBaseAgent* agent);
    void login(SocialBaseAgent* agent);
    void login(SocialBaseAgent* agent, int mode);
    void logout(SocialBaseAgent* agent);
    bool isLogined(SocialBaseAgent* agent);
    void updateUserInfo(SocialBaseAgent* agent);
    TextMap getLoginResult(SocialBaseAgent* agent);
    TextMap getUserInfo(SocialBaseAgent* agent);

    // The agent of the type (when there is one) takes the report.
    void onLoginFinish(SocialType type, const TextMap& map);
    void onUpdateUserInfoFinish(SocialType type, const TextMap& map);

private:
    SocialManagerPlatform() = default;
};

} // namespace social
} // namespace kelvo
