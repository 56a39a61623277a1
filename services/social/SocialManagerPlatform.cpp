// The social service's Java calls.
#include "services/social/SocialManagerPlatform.h"

#include "core/Log.h"
#include "core/android/JNIHelper.h"
#include "services/social/SocialBaseAgent.h"
#include "services/social/SocialManagerImpl.h"

#include <jni.h>

#include <mutex>

namespace kelvo {
namespace social {
namespace {

// Carries the social service's calls into static Java methods and passes the Java side's reports
// back to the agents. init must run first: until it has filled g_ids, the class and method ids are
// null and each call returns at once with nothing, false or an empty map. Most calls go through
// callVoid, callBoolean or callMap, which check the ids, pass the agent's type as an int and clear
// a Java exception afterwards. Reports take the opposite path: the type picks an agent from
// SocialManagerImpl, which then parses the map.
const char kJavaClass[] = "com/libSocial/SocialManagerNative";

// Written once by init on the start-up thread, then only read.
struct JavaIds {
    // A global reference, so it outlives init; it also keeps the class loaded, which the method
    // ids below depend on.
    jclass cls = nullptr;
    jmethodID init = nullptr;
    jmethodID isSupportSocialAgent = nullptr;
    jmethodID getBaseInfo = nullptr;
    jmethodID getAppid = nullptr;
    jmethodID openApplication = nullptr;
    jmethodID login = nullptr;
    jmethodID loginType2 = nullptr;
    jmethodID logout = nullptr;
    jmethodID isLogined = nullptr;
    jmethodID updateUserInfo = nullptr;
    jmethodID getLoginResult = nullptr;
    jmethodID getUserInfo = nullptr;
};
JavaIds g_ids;

// Needs g_ids.cls set first. A missing method leaves a Java exception pending, and it has to be
// cleared before the next lookup may run. The id then stays null, so only calls of that one method
// do nothing. logFormat must take exactly one pointer.
jmethodID lookUp(JNIEnv* env, const char* name, const char* signature, const char* logFormat) {
    jmethodID id = env->GetStaticMethodID(g_ids.cls, name, signature);
    JNIHelper::clearException(env);
    log2(kSocialLogTag, logFormat, static_cast<void*>(id));
    return id;
}

// The environment for a call of `method`; null when the call cannot be made.
JNIEnv* callable(jmethodID method) {
    // JNI does not accept a null class or method id, so this test has to come before any call.
    if (!g_ids.cls || !method) return nullptr;
    return JNIHelper::getEnv();
}

// A null agent is sent to Java as type 0.
jint typeOf(SocialBaseAgent* agent) {
    return agent ? static_cast<jint>(agent->getType()) : 0;
}

// A Java exception is cleared and not reported, so the caller cannot tell a failed call from one
// that worked.
void callVoid(jmethodID method, const char* logText, SocialBaseAgent* agent) {
    JNIEnv* env = callable(method);
    if (!env) return;
    log2(kSocialLogTag, "%s", logText);
    env->CallStaticVoidMethod(g_ids.cls, method, typeOf(agent));
    JNIHelper::clearException(env);
}

bool callBoolean(jmethodID method, const char* logText, SocialBaseAgent* agent) {
    JNIEnv* env = callable(method);
    if (!env) return false;
    log2(kSocialLogTag, "%s", logText);
    jboolean answer = env->CallStaticBooleanMethod(g_ids.cls, method, typeOf(agent));
    // After an exception the returned value means nothing, so the answer is false whatever it
    // held.
    if (JNIHelper::clearException(env)) return false;
    return answer == JNI_TRUE;
}

TextMap callMap(jmethodID method, const char* logText, SocialBaseAgent* agent) {
    TextMap result;
    JNIEnv* env = callable(method);
    if (!env) return result;
    log2(kSocialLogTag, "%s", logText);
    jobject map = env->CallStaticObjectMethod(g_ids.cls, method, typeOf(agent));
    // The returned reference must not be used when the call threw; the result then stays empty,
    // just as for a Java null.
    if (JNIHelper::clearException(env)) map = nullptr;
    if (map) {
        result = JNIHelper::javaHashMap2Map(map);
        // Released by hand because a native thread that stays attached would otherwise keep piling
        // up local references.
        env->DeleteLocalRef(map);
    }
    // This second clearing covers an exception left by the conversion or the release; the first
    // one covered only the call.
    JNIHelper::clearException(env);
    return result;
}

} // namespace

SocialManagerPlatform* SocialManagerPlatform::getInstance() {
    // call_once makes racing first callers share one instance. It is never deleted, so the pointer
    // stays valid until the process ends.
    static std::once_flag once;
    static SocialManagerPlatform* instance = nullptr;
    std::call_once(once, [] { instance = new SocialManagerPlatform(); });
    return instance;
}

void SocialManagerPlatform::init() {
    JNIEnv* env = JNIHelper::getEnv();
    if (!env) return;
    jclass cls = env->FindClass(kJavaClass);
    if (cls) {
        // FindClass gives a local reference that ends with the current native call, so a global
        // one is kept for later calls.
        g_ids.cls = static_cast<jclass>(env->NewGlobalRef(cls));
        log2(kSocialLogTag, "jclass_SocialManagerNative = %p", static_cast<void*>(g_ids.cls));
        g_ids.init = lookUp(env, "init", "()V", "jmethodID_SocialManagerNative_init = %p");
        // The Java init runs before the other methods are looked up. If it is missing or throws,
        // the lookups still go on.
        if (g_ids.init) {
            env->CallStaticVoidMethod(g_ids.cls, g_ids.init);
            JNIHelper::clearException(env);
        }
        g_ids.isSupportSocialAgent = lookUp(env, "isSupportSocialAgent", "(I)Z",
                                            "jmethodID_SocialManagerNative_isSupportSocialAgent = %p");
        g_ids.getBaseInfo =
            lookUp(env, "getBaseInfo", "(I)Ljava/util/HashMap;", "jmethodID_SocialManagerNative_getBaseInfo = %p");
        g_ids.getAppid =
            lookUp(env, "getAppid", "(I)Ljava/lang/String;", "jmethodID_SocialManagerNative_getAppid = %p");
        g_ids.openApplication =
            lookUp(env, "openApplication", "(I)V", "jmethodID_SocialManagerNative_openApplication = %p");
        g_ids.login = lookUp(env, "login", "(I)V", "jmethodID_SocialManagerNative_login = %p");
        // Both Java methods are named "login"; the signature tells them apart, "(I)V" taking the
        // type and "(II)V" the type and a mode.
        g_ids.loginType2 = lookUp(env, "login", "(II)V", "jmethodID_SocialManagerNative_login_type_2 = %p");
        g_ids.logout = lookUp(env, "logout", "(I)V", "jmethodID_SocialManagerNative_logout = %p");
        g_ids.isLogined = lookUp(env, "isLogined", "(I)Z", "jmethodID_SocialManagerNative_isLogined = %p");
        g_ids.updateUserInfo =
            lookUp(env, "updateUserInfo", "(I)V", "jmethodID_SocialManagerNative_updateUserInfo = %p");
        g_ids.getLoginResult = lookUp(env, "getLoginResult", "(I)Ljava/util/HashMap;",
                                      "jmethodID_SocialManagerNative_getLoginResult = %p");
        g_ids.getUserInfo =
            lookUp(env, "getUserInfo", "(I)Ljava/util/HashMap;", "jmethodID_SocialManagerNative_getUserInfo = %p");
        env->DeleteLocalRef(cls);
    }
    // Reached also when the class was not found, where FindClass has left an exception pending.
    JNIHelper::clearException(env);
}

bool SocialManagerPlatform::isSupportSocialAgent(SocialBaseAgent* agent) {
    return callBoolean(g_ids.isSupportSocialAgent, "isSupportSocialAgent", agent);
}

TextMap SocialManagerPlatform::getBaseInfo(SocialBaseAgent* agent) {
    return callMap(g_ids.getBaseInfo, "getBaseInfo", agent);
}

void SocialManagerPlatform::openApplication(SocialBaseAgent* agent) {
    callVoid(g_ids.openApplication, "openApplication", agent);
}

void SocialManagerPlatform::login(SocialBaseAgent* agent) {
    callVoid(g_ids.login, "login", agent);
}

// Written out because callVoid passes a single int; it keeps the same id check and exception
// clearing.
void SocialManagerPlatform::login(SocialBaseAgent* agent, int mode) {
    JNIEnv* env = callable(g_ids.loginType2);
    if (!env) return;
    log2(kSocialLogTag, "%s", "login_type_2");
    env->CallStaticVoidMethod(g_ids.cls, g_ids.loginType2, typeOf(agent), static_cast<jint>(mode));
    JNIHelper::clearException(env);
}

void SocialManagerPlatform::logout(SocialBaseAgent* agent) {
    callVoid(g_ids.logout, "logout", agent);
}

bool SocialManagerPlatform::isLogined(SocialBaseAgent* agent) {
    return callBoolean(g_ids.isLogined, "SocialManagerPlatform::isLogined=", agent);
}

void SocialManagerPlatform::updateUserInfo(SocialBaseAgent* agent) {
    callVoid(g_ids.updateUserInfo, "updateUserInfo", agent);
}

// An empty map parses to a new record whose code is 0, so the agent does not treat it as good and
// asks Java again at the next query.
TextMap SocialManagerPlatform::getLoginResult(SocialBaseAgent* agent) {
    return callMap(g_ids.getLoginResult, "getLoginResult", agent);
}

TextMap SocialManagerPlatform::getUserInfo(SocialBaseAgent* agent) {
    return callMap(g_ids.getUserInfo, "getUserInfo", agent);
}

// A type with no registered agent drops the report. Otherwise the agent parses the map, so type 1
// reaches the WeChat agent.
void SocialManagerPlatform::onLoginFinish(SocialType type, const TextMap& map) {
    if (SocialBaseAgent* agent = SocialManagerImpl::getInstance()->getSocialAgent(type)) agent->onLoginFinish(map);
}

void SocialManagerPlatform::onUpdateUserInfoFinish(SocialType type, const TextMap& map) {
    if (SocialBaseAgent* agent = SocialManagerImpl::getInstance()->getSocialAgent(type))
        agent->onUpdateUserInfoFinish(map);
}

} // namespace social
} // namespace kelvo
