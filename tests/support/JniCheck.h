// Small JNI helpers of the harness: a local-reference frame and the failure of the current
// test on a pending Java exception.
#pragma once

#include <jni.h>

#include <string>

namespace testing_support {

// Every local reference made while it lives is released at its end.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env, jint capacity = 32) : _env(env) { _env->PushLocalFrame(capacity); }
    ~LocalFrame() { _env->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* _env;
};

// The pending exception's text ("" when none), clearing it.
std::string takeJavaException(JNIEnv* env);

// When an exception is pending: clears it, fails the current test naming `what` and the
// exception, and answers true.
bool failOnJavaException(JNIEnv* env, const std::string& what);

} // namespace testing_support
