// The natives the app's Java side calls into the SDK core: the request signature
// (Utils.generateSign) and the channel configuration's look-up (MmChnlManager.nativeGetValue).
// Both run on the Java caller's thread.
#include "core/MMChnlManager.h"
#include "core/Signature.h"
#include "core/android/JNIHelper.h"

#include <jni.h>

extern "C" {

JNIEXPORT jstring JNICALL Java_com_google_extra_platform_Utils_generateSign(JNIEnv* env, jclass, jstring data,
                                                                            jint n) {
    std::string sign = kelvo::utils::generateSign(kelvo::JNIHelper::jstring2string(env, data), n);
    return kelvo::JNIHelper::string2jstring(env, sign);
}

JNIEXPORT jstring JNICALL Java_com_libKelvo_MmChnlManager_nativeGetValue(JNIEnv* env, jclass, jstring key) {
    if (!key) return nullptr;
    std::string name = kelvo::JNIHelper::jstring2string(env, key);
    kelvo::MMChnl* chnl = kelvo::MMChnlManager::getInstance()->getMMChnl();
    const char* value = chnl ? chnl->getValueForKey(name.c_str()) : nullptr;
    return value ? kelvo::JNIHelper::string2jstring(env, value) : nullptr;
}

} // extern "C"
