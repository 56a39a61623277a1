// The natives of the app's Java class "com/libSocial/SocialManagerNative": the reports of a
// login, of a user-information update and of a share. They arrive on the Java side's own
// threads; each converts its map there and hands the report to the main thread, where the
// agents keep their records and the callbacks run (screens change nodes from them).
#include "core/Log.h"
#include "core/Thread.h"
#include "core/android/JNIHelper.h"
#include "services/share/ShareManagerImpl.h"
#include "services/share/ShareResult.h"
#include "services/social/SocialManagerPlatform.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_libSocial_SocialManagerNative_nativeOnLoginResult(JNIEnv*, jclass, jint type,
                                                                                 jobject result) {
    kelvo::log2(kelvo::social::kSocialLogTag, "Java_com_libSocial_SocialManagerNative_nativeOnLoginResult");
    kelvo::social::TextMap map = kelvo::JNIHelper::javaHashMap2Map(result);
    auto socialType = static_cast<kelvo::social::SocialType>(type);
    kelvo::Thread::runOnAppMainThread([socialType, map] {
        kelvo::social::SocialManagerPlatform::getInstance()->onLoginFinish(socialType, map);
    });
}

JNIEXPORT void JNICALL Java_com_libSocial_SocialManagerNative_nativeOnUpdateUserInfoFinish(JNIEnv*, jclass,
                                                                                          jint type,
                                                                                          jobject result) {
    kelvo::social::TextMap map = kelvo::JNIHelper::javaHashMap2Map(result);
    auto socialType = static_cast<kelvo::social::SocialType>(type);
    kelvo::Thread::runOnAppMainThread([socialType, map] {
        kelvo::social::SocialManagerPlatform::getInstance()->onUpdateUserInfoFinish(socialType, map);
    });
}

JNIEXPORT void JNICALL Java_com_libSocial_SocialManagerNative_nativeOnShareResult(JNIEnv*, jclass, jobject result) {
    kelvo::share::ShareResult parsed;
    parsed.parse(kelvo::JNIHelper::javaHashMap2Map(result));
    kelvo::share::ShareRetCode code = parsed.getRetCode();
    std::string reason = parsed.getReason();
    kelvo::Thread::runOnAppMainThread(
        [code, reason] { kelvo::share::ShareManagerImpl::getInstance()->onShareFinish(code, reason); });
}

} // extern "C"
