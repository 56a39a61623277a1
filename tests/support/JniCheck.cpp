// Exception handling of the harness's own JNI calls.
#include "tests/support/JniCheck.h"

#include <gtest/gtest.h>

namespace testing_support {

// Turns a pending Java exception into text or into a test failure. failOnJavaException() leaves
// the clearing to takeJavaException(), which clears before it asks the throwable for its text,
// because JNI allows few calls while an exception is pending.
std::string takeJavaException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return "";
    LocalFrame frame(env, 8);
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    // toString() may itself throw or return null; a second exception is cleared too, so none is
    // pending on return.
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        return "(an exception whose text cannot be read)";
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

bool failOnJavaException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    ADD_FAILURE() << what << ": " << takeJavaException(env);
    return true;
}

} // namespace testing_support
