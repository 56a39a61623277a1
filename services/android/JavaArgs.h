// Small helpers of the services' Java calls: local references released at scope end, Java
// strings made from texts (a null text as a null string, or as "" where a call wants), and a
// class's static methods looked up once and then read by calls on any thread.
//
//   JavaLocal<jstring> name(env, javaString(env, item));
//   env->CallStaticVoidMethod(cls, method, name.get(), count);
//   kelvo::JNIHelper::clearException(env);
//
//   PublishedMethods<Methods> s_java;                 // Methods has `jclass cls` and jmethodIDs
//   s_java.publish(env, "com/x/Native", [](Methods& m, auto& method) { m.go = method("go", "()V"); });
//   const Methods* java;
//   if (JNIEnv* env = s_java.envFor(&Methods::go, java)) env->CallStaticVoidMethod(java->cls, java->go);
#pragma once

#include "core/android/JNIHelper.h"

#include <jni.h>

#include <atomic>
#include <mutex>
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

// The methods of one Java class. `publish` looks the class up until it is found, then never
// again: a second call neither leaks a reference nor changes what calls on other threads read.
// A published set is never freed (calls on other threads may read it while the process ends).
template <typename Methods>
class PublishedMethods {
public:
    // `fill(methods, method)` sets each method with `method(name, signature)` (null, and
    // nothing left pending, when the class lacks it). Answers whether a set is published.
    template <typename Fill>
    bool publish(JNIEnv* env, const char* className, Fill fill) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_published.load(std::memory_order_acquire)) return true;
        jclass local = JNIHelper::findClass(className);
        if (!local) {
            JNIHelper::clearException(env);
            return false;
        }
        auto* java = new Methods;
        auto method = [env, local](const char* name, const char* signature) {
            jmethodID id = env->GetStaticMethodID(local, name, signature);
            if (!id) JNIHelper::clearException(env);
            return id;
        };
        fill(*java, method);
        java->cls = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        _published.store(java, std::memory_order_release);
        return true;
    }
    const Methods* get() const { return _published.load(std::memory_order_acquire); }
    // The published set and the environment for a call of `member`; null when the set, the
    // method or the environment is missing.
    JNIEnv* envFor(jmethodID Methods::*member, const Methods*& java) const {
        java = get();
        if (!java || !(java->*member)) return nullptr;
        return JNIHelper::getEnv();
    }

private:
    std::atomic<const Methods*> _published{nullptr};
    std::mutex _mutex;
};

} // namespace services
} // namespace kelvo
