// Small helpers of the services' Java calls: local references released at scope end, and
// Java strings made from texts (a null text as a null string, or as "" where a call wants).
//
//   JavaLocal<jstring> name(env, javaString(env, item));
//   env->CallStaticVoidMethod(cls, method, name.get(), count);
//   kelvo::JNIHelper::clearException(env);
#pragma once

#include <jni.h>

#include <string>

namespace kelvo {
namespace services {

template <typename T>
class JavaLocal {
public:
    JavaLocal(JNIEnv* env, T ref) : _env(env), _ref(ref) {}
    ~JavaLocal() {
        if (_ref) _env->DeleteLocalRef(_ref);
    }
    JavaLocal(const JavaLocal&) = delete;
    JavaLocal& operator=(const JavaLocal&) = delete;
    T get() const { return _ref; }

private:
    JNIEnv* _env;
    T _ref;
};

// A new local Java string of the UTF-8 text; null for a null text (nothing left pending).
jstring javaString(JNIEnv* env, const char* text);
inline jstring javaString(JNIEnv* env, const std::string& text) {
    return javaString(env, text.c_str());
}
// The same, but a null text gives "".
inline jstring javaStringOrEmpty(JNIEnv* env, const char* text) {
    return javaString(env, text ? text : "");
}

} // namespace services
} // namespace kelvo
