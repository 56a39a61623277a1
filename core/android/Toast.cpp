// The toast bridge: CoreManagerNative.makeText(String).
#include "core/android/Toast.h"

#include "core/Log.h"
#include "core/android/JNIHelper.h"

namespace kelvo {

// Looks up the Java bridge class and its static method afresh on each call, passes the text over
// as a Java string, and then clears any exception and drops the local references.
void Toast::makeText(const std::string& text) {
    log("makeText 11111111111111");
    JNIEnv* env = JNIHelper::getEnv();
    if (!env) return;
    log("makeText 222222222222222");
    jclass cls = env->FindClass("com/libKelvo/CoreManagerNative");
    jmethodID method = cls ? env->GetStaticMethodID(cls, "makeText", "(Ljava/lang/String;)V") : nullptr;
    // A missing class and a missing method both end here, each with an exception pending that must
    // be cleared.
    if (!method) {
        JNIHelper::clearException(env);
        if (cls) env->DeleteLocalRef(cls);
        return;
    }
    jstring jtext = JNIHelper::string2jstring(env, text);
    if (jtext) env->CallStaticVoidMethod(cls, method, jtext);
    JNIHelper::clearException(env);
    log("makeText 33333333333333");
    env->DeleteLocalRef(cls);
    if (jtext) env->DeleteLocalRef(jtext);
}

} // namespace kelvo
