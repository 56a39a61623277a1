// The push calls on the Java side, the one push instance, and the native through which the
// Java side hands over a notification's custom action.
#include "services/android/PushManagerImplAndroid.h"

#include "core/Log.h"
#include "core/PlatformInstance.h"
#include "core/android/JNIHelper.h"
#include "services/android/JavaArgs.h"


namespace kelvo {
namespace push {

namespace {

using services::JavaLocal;

const char kJavaClass[] = "com/libPH/PHManagetNative";
const char kTag[] = "PushLog";

// The class and its methods, published once the class is found and never changed after.
struct JavaMethods {
    jclass cls = nullptr;
    jmethodID setDisplayNotificationNumber = nullptr;
    jmethodID addTag = nullptr;
    jmethodID removeTag = nullptr;
    jmethodID resetTag = nullptr;
    jmethodID addAlias = nullptr;
};

services::PublishedMethods<JavaMethods> s_java;

JNIEnv* envFor(jmethodID JavaMethods::*member, const JavaMethods*& java) {
    return s_java.envFor(member, java);
}

// "addTag" and "removeTag": each tag both key and value; an empty set sends nothing.
void callTags(jmethodID JavaMethods::*member, const std::set<std::string>& tags) {
    if (tags.empty()) return;
    const JavaMethods* java;
    JNIEnv* env = envFor(member, java);
    if (!env) return;
    std::unordered_map<std::string, std::string> map;
    for (const std::string& tag : tags) map.emplace(tag, tag);
    JavaLocal<jobject> javaMap(env, JNIHelper::map2JavaHashMap(map));
    env->CallStaticVoidMethod(java->cls, java->*member, javaMap.get());
    JNIHelper::clearException(env);
}

} // namespace

namespace {
PushManagerImpl* makeInstance() {
    return new PushManagerImplAndroid;
}
struct Registrar {
    Registrar() { PlatformInstance<PushManagerImpl>::setMaker(&makeInstance); }
};
const Registrar registrar;
} // namespace

// Named by the build so that every program linking this library keeps the registrar.
extern "C" void kelvo_push_android_linked() {}

void PushManagerImplAndroid::init() {
    PushManagerImpl::init();
    JNIEnv* env = JNIHelper::getEnv();
    if (!env) return;
    s_java.publish(env, kJavaClass, [](JavaMethods& java, auto& method) {
        java.setDisplayNotificationNumber = method("setDisplayNotificationNumber", "(I)V");
        java.addTag = method("addTag", "(Ljava/util/HashMap;)V");
        java.removeTag = method("removeTag", "(Ljava/util/HashMap;)V");
        java.resetTag = method("resetTag", "()V");
        java.addAlias = method("addAlias", "(Ljava/lang/String;I)V");
    });
    const JavaMethods* java = s_java.get();
    log2(kTag, "jmethodID_setNotificationNum = %p", java ? static_cast<void*>(java->cls) : nullptr);
    JNIHelper::clearException(env);
}

void PushManagerImplAndroid::setDisplayNotificationNumber(int number) {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::setDisplayNotificationNumber, java);
    if (!env) return;
    env->CallStaticVoidMethod(java->cls, java->setDisplayNotificationNumber, static_cast<jint>(number));
    JNIHelper::clearException(env);
}

void PushManagerImplAndroid::addTag(std::set<std::string> tags) {
    callTags(&JavaMethods::addTag, tags);
}

void PushManagerImplAndroid::removeTag(std::set<std::string> tags) {
    callTags(&JavaMethods::removeTag, tags);
}

void PushManagerImplAndroid::resetTag() {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::resetTag, java);
    if (!env) return;
    env->CallStaticVoidMethod(java->cls, java->resetTag);
    JNIHelper::clearException(env);
}

void PushManagerImplAndroid::addAlias(std::string alias, int type) {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::addAlias, java);
    if (!env) return;
    JavaLocal<jstring> text(env, services::javaString(env, alias));
    env->CallStaticVoidMethod(java->cls, java->addAlias, text.get(), static_cast<jint>(type));
    JNIHelper::clearException(env);
}

} // namespace push
} // namespace kelvo

// Runs on the Java caller's thread: only parses; the handler runs on the main thread. The
// payload may carry personal data, so only its length is logged.
extern "C" JNIEXPORT void JNICALL Java_com_libPH_PHManagetNative_nativeSetCustomerAction(JNIEnv* env, jclass,
                                                                                         jstring action) {
    std::string text = kelvo::JNIHelper::jstring2string(env, action);
    kelvo::log2("PushLog", " nativeSetCustomerAction  strData length =  %zu ", text.size());
    kelvo::push::PushManagerImpl::getInstance()->dealWithCustomAction(text);
}
