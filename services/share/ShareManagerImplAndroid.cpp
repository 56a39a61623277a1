// The share service's Java calls. The request's texts are never logged.
#include "services/share/ShareManagerImplAndroid.h"

#include "core/Log.h"
#include "core/android/JNIHelper.h"

#include <jni.h>

namespace kelvo {
namespace share {
namespace {

// Carries share requests into Java through JNI. init resolves the class and three static method
// ids into file-level variables; the later calls read them, turn the request's map into a Java
// HashMap and call the static method. A missing environment, class or method id ends a call
// quietly, so init has to succeed first. Pending Java exceptions are cleared after each lookup and
// call, since most JNI functions must not run while one is pending.
const char kJavaClass[] = "com/libSocial/SocialManagerNative";
const char kMapArgument[] = "(Ljava/util/HashMap;)V";

// Written once by init on the start-up thread, then only read.
jclass g_class = nullptr;
// Method ids stay valid only while their class is loaded; the global reference in g_class ensures
// that.
jmethodID g_share = nullptr;
jmethodID g_invite = nullptr;
jmethodID g_inviteEnable = nullptr;

// A null class gives a null id without a JNI lookup. A missing method leaves a Java exception
// pending, which is cleared so that the next lookup can run.
jmethodID lookUp(JNIEnv* env, jclass cls, const char* name, const char* signature, const char* logFormat) {
    jmethodID id = cls ? env->GetStaticMethodID(cls, name, signature) : nullptr;
    JNIHelper::clearException(env);
    log2(kShareLogTag, logFormat, static_cast<void*>(id));
    return id;
}

// Calls the void method with a HashMap of the request; nothing without the method.
void callWithMap(jmethodID method, ShareInfo& info) {
    JNIEnv* env = JNIHelper::getEnv();
    if (!env || !g_class || !method) return;
    jobject map = JNIHelper::map2JavaHashMap(info.getParams());
    env->CallStaticVoidMethod(g_class, method, map);
    JNIHelper::clearException(env);
    if (map) env->DeleteLocalRef(map);
}

} // namespace

void ShareManagerImplAndroid::init() {
    ShareManagerImpl::init();
    JNIEnv* env = JNIHelper::getEnv();
    if (!env) return;
    jclass cls = env->FindClass(kJavaClass);
    JNIHelper::clearException(env);
    // FindClass returns a local reference, which ends with the native call; the global one
    // outlives it. A repeated init keeps the first global reference instead of creating another.
    if (cls && !g_class) g_class = static_cast<jclass>(env->NewGlobalRef(cls));
    g_share = lookUp(env, g_class, "share", kMapArgument, "jmethodID_share = %p");
    g_invite = lookUp(env, g_class, "invite", kMapArgument, "jmethodID_invite = %p");
    // The trailing Z means a boolean result, so kMapArgument, which ends in V for void, does not
    // fit here.
    g_inviteEnable = lookUp(env, g_class, "inviteEnable", "(Ljava/util/HashMap;)Z", "jmethodID_inviteEnable = %p");
    if (cls) env->DeleteLocalRef(cls);
    JNIHelper::clearException(env);
}

void ShareManagerImplAndroid::shareOnPlatform(ShareInfo& info) {
    log2(kShareLogTag, "shareOnPlatform");
    callWithMap(g_share, info);
}

void ShareManagerImplAndroid::invite(ShareInfo& info) {
    log2(kShareLogTag, "invite");
    callWithMap(g_invite, info);
}

bool ShareManagerImplAndroid::inviteEnable(ShareInfo& info) {
    log2(kShareLogTag, "inviteEnable");
    JNIEnv* env = JNIHelper::getEnv();
    if (!env || !g_class || !g_inviteEnable) return false;
    jobject map = JNIHelper::map2JavaHashMap(info.getParams());
    jboolean answer = env->CallStaticBooleanMethod(g_class, g_inviteEnable, map);
    // After a Java exception the returned value means nothing, so the exception is noted here and
    // turns the answer into false.
    bool thrown = JNIHelper::clearException(env);
    if (map) env->DeleteLocalRef(map);
    return !thrown && answer == JNI_TRUE;
}

bool ShareManagerImplAndroid::isShareAvailable(ShareInfo&) {
    log2(kShareLogTag, "isShareAvailable");
    return true;
}

void ShareManagerImplAndroid::getInvitableFriendsId(ShareInfo&, const FriendsCallback&) {}

void ShareManagerImplAndroid::invitePeopleById(std::vector<std::string>) {}

} // namespace share
} // namespace kelvo
