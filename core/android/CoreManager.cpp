// The SDK start and the Java-side pages.
#include "core/android/CoreManager.h"

#include "core/FileUtils.h"
#include "core/MMChnlManager.h"
#include "core/Preferences.h"
#include "core/SysConfig.h"
#include "core/android/JNIHelper.h"

#include <initializer_list>

namespace kelvo {

namespace {

const char kCoreClass[] = "com/libKelvo/CoreManagerNative";
const char kAcceptedKey[] = "UserAgreementAccept";

// One static call of `cls.method(strings...)`, answering its boolean (false for a void
// method, without an environment, class or method).
bool callStatic(const char* className, const char* method, const char* signature,
                std::initializer_list<const std::string*> texts, bool returnsBoolean) {
    JNIEnv* env = JNIHelper::getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    jmethodID id = cls ? env->GetStaticMethodID(cls, method, signature) : nullptr;
    // A failed class or method lookup leaves a Java exception pending, which must be cleared
    // before further JNI calls. The class may have been found even though the method was not, so
    // its reference is released here too.
    if (!id) {
        JNIHelper::clearException(env);
        if (cls) env->DeleteLocalRef(cls);
        return false;
    }
    // Room for two strings, so a caller may pass at most two, and their number must match the
    // signature. With none, the zeroed arguments go unused.
    jvalue args[2] = {};
    jstring strings[2] = {};
    size_t n = 0;
    for (const std::string* text : texts) {
        strings[n] = JNIHelper::string2jstring(env, *text);
        args[n].l = strings[n];
        n++;
    }
    bool answer = false;
    if (returnsBoolean)
        answer = env->CallStaticBooleanMethodA(cls, id, args) == JNI_TRUE;
    else
        env->CallStaticVoidMethodA(cls, id, args);
    // An exception thrown by the Java method ends here; left pending, it would upset the next JNI
    // call on this thread.
    JNIHelper::clearException(env);
    // Released by hand because on an attached native thread local references may otherwise pile up
    // until it detaches.
    for (size_t i = 0; i < n; i++)
        if (strings[i]) env->DeleteLocalRef(strings[i]);
    env->DeleteLocalRef(cls);
    return answer;
}

} // namespace

bool CoreManager::init() {
    // The first two calls are made only to create the instances, in this order, before the channel
    // configuration starts; just the last answer is reported.
    FileUtils::getInstance();
    SysConfig::getInstance();
    return MMChnlManager::getInstance()->init();
}

void CoreManager::onExit() {
    callStatic("com/libKelvo/KelvoLoaderNative", "onExit", "()V", {}, false);
}

bool UserAgreement::open() {
    // The answer is only passed on; the accepted flag is not written here but in accept.
    return callStatic(kCoreClass, "openUserAgreement", "()Z", {}, true);
}

bool UserAgreement::isAccepted() {
    return Preferences::getInstance()->getValue<bool>(kAcceptedKey, false);
}

void UserAgreement::accept() {
    Preferences* prefs = Preferences::getInstance();
    prefs->setValue<bool>(kAcceptedKey, true);
    // Flushed at once, so that the acceptance does not wait for some later save.
    prefs->flush();
}

namespace browser {

void open(const std::string& url) {
    if (!url.empty()) callStatic(kCoreClass, "openUrl", "(Ljava/lang/String;)V", {&url}, false);
}

void openDialogWeb(const std::string& url, const std::string& text) {
    if (!url.empty())
        callStatic(kCoreClass, "openDialogUrl", "(Ljava/lang/String;Ljava/lang/String;)V", {&url, &text},
                   false);
}

void openInnerWeb(const std::string& url) {
    if (!url.empty()) callStatic(kCoreClass, "openInnerUrl", "(Ljava/lang/String;)V", {&url}, false);
}

} // namespace browser

namespace activity {

std::string getUrl() {
    MMChnl* chnl = MMChnlManager::getInstance()->getMMChnl();
    // Without a channel configuration the address is empty, which makes open below answer false
    // without calling Java.
    return chnl ? chnl->activity : std::string();
}

bool open() {
    // Read once, so the address tested is also the one passed to Java.
    std::string url = getUrl();
    if (url.empty()) return false;
    return callStatic(kCoreClass, "openActivity", "(Ljava/lang/String;)Z", {&url}, true);
}

} // namespace activity

} // namespace kelvo

extern "C" bool kelvo_CoreManager_init() {
    return kelvo::CoreManager::init();
}
