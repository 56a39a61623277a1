// The ad manager's Android half: the Java bindings and the platform operations.
#include "services/ad/ADManagerImplAndroid.h"

#include "core/Lexical.h"
#include "core/Log.h"
#include "core/MMChnl.h"
#include "core/MMChnlManager.h"
#include "core/android/JNIHelper.h"
#include "services/ad/ADServerSettings.h"

#include <jni.h>

#include <algorithm>
#include <atomic>
#include <cctype>

namespace kelvo {
namespace ad {

namespace {

// Carries the manager's platform operations over JNI to static Java methods. Control starts in
// init, which binds the class and its method ids; the other operations only read that published
// table and do nothing useful until it exists. The ad operations turn an item or source into a map
// of texts and share one calling helper, while the property, agent and screen-size calls convert
// their own arguments or answers. Java exceptions are cleared after each call made here, so a
// failing Java method shows up as a default answer or as no effect, never as an error to the
// caller.
constexpr const char* kTag = "ADLog";
constexpr const char* kClass = "com/libAD/ADManagerNative";

// The Java side, bound once: a global reference to the class and its method ids.
struct Bindings {
    jclass cls = nullptr;
    jmethodID init = nullptr;
    jmethodID getSupportAgents = nullptr;
    jmethodID setProperty = nullptr;
    jmethodID loadAdSource = nullptr;
    jmethodID loadAd = nullptr;
    jmethodID openAd = nullptr;
    jmethodID closeAd = nullptr;
    jmethodID checkAd = nullptr;
    jmethodID getScreenSize = nullptr;
};

// Published once and never changed or freed: readers on any thread see all of it.
std::atomic<const Bindings*> s_bindings{nullptr};

// Allocated on first use and never deleted, so an installer can be stored while the library is
// still loading and is not destroyed at process exit. Access is not locked: the installer must be
// set before init runs.
std::function<void()>& pluginInstaller() {
    static auto* installer = new std::function<void()>;
    return *installer;
}

// A failed GetStaticMethodID returns null and leaves a Java exception pending, which must be
// cleared before the next look-up. The null id is stored as it is, and the operations test for it
// before calling.
jmethodID lookUp(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    JNIHelper::clearException(env);
    log2(kTag, "ADManagerNative.%s%s %s", name, signature, id ? "found" : "missing");
    return id;
}

// The bindings, made by the first init that finds the class. No lock is held over the
// Java calls of the look-up; should two starts ever race, the first to publish wins.
const Bindings* bind(JNIEnv* env) {
    if (const Bindings* bound = s_bindings.load(std::memory_order_acquire)) return bound;
    jclass local = JNIHelper::findClass(kClass);
    if (!local) {
        JNIHelper::clearException(env);
        log2(kTag, "ADManagerNative not found");
        // Nothing is published on this path, so a later init tries the look-up again.
        return nullptr;
    }
    auto* b = new Bindings;
    // A local reference ends with the current native call and belongs to one thread. The global
    // one lets other threads use the class and keeps it loaded, which the method ids need to stay
    // valid.
    b->cls = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    b->init = lookUp(env, b->cls, "init", "()V");
    b->getSupportAgents = lookUp(env, b->cls, "getSupportAgents", "()Ljava/lang/String;");
    b->setProperty = lookUp(env, b->cls, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)V");
    b->loadAdSource = lookUp(env, b->cls, "loadAdSource", "(Ljava/util/HashMap;)V");
    b->loadAd = lookUp(env, b->cls, "loadAd", "(Ljava/util/HashMap;)V");
    b->openAd = lookUp(env, b->cls, "openAd", "(Ljava/util/HashMap;)V");
    b->closeAd = lookUp(env, b->cls, "closeAd", "(Ljava/util/HashMap;)V");
    b->checkAd = lookUp(env, b->cls, "checkAd", "(Ljava/util/HashMap;)V");
    b->getScreenSize = lookUp(env, b->cls, "getScreenSize", "()Ljava/util/HashMap;");
    const Bindings* expected = nullptr;
    // On failure the exchange writes the winner's pointer into expected. The loser then frees its
    // own unpublished table and global reference and returns the winner's.
    if (!s_bindings.compare_exchange_strong(expected, b, std::memory_order_acq_rel)) {
        env->DeleteGlobalRef(b->cls);
        delete b;
        return expected;
    }
    return b;
}

const Bindings* bindings() {
    return s_bindings.load(std::memory_order_acquire);
}

// Calls a static void method that takes one map.
void callWithMap(jmethodID Bindings::*method, const ValueMap& map) {
    JNIEnv* env = JNIHelper::getEnv();
    const Bindings* b = bindings();
    if (!env || !b || !(b->*method)) return;
    jobject javaMap = JNIHelper::map2JavaHashMap(map);
    if (!javaMap) return;
    env->CallStaticVoidMethod(b->cls, b->*method, javaMap);
    JNIHelper::clearException(env);
    // On a native thread that stays attached, local references would otherwise pile up until it
    // detaches.
    env->DeleteLocalRef(javaMap);
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    // The size test comes first because std::equal reads as many characters from b as a has. The
    // unsigned char parameters keep bytes above 127 from reaching tolower as negative values,
    // which is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

void ADManagerImplAndroid::setPluginInstaller(std::function<void()> installer) {
    pluginInstaller() = std::move(installer);
}

void ADManagerImplAndroid::init() {
    ADManagerImpl::init();
    if (pluginInstaller()) pluginInstaller()();
    JNIEnv* env = JNIHelper::getEnv();
    if (!env) return;
    const Bindings* b = bind(env);
    if (!b) return; // no Java side: no configuration, no ad
    // A missing "init" method does not stop the start: the configuration step still runs.
    if (b->init) {
        env->CallStaticVoidMethod(b->cls, b->init);
        JNIHelper::clearException(env);
    }
    // Comes after the Java "init" because this step can start loading ads straight away from a
    // saved or bundled configuration.
    initConfig();
    JNIHelper::clearException(env);
}

engine::Size ADManagerImplAndroid::getScreenSize() {
    const engine::Size fallback(640, 1136);
    JNIEnv* env = JNIHelper::getEnv();
    const Bindings* b = bindings();
    if (!env || !b || !b->getScreenSize) return fallback;
    jobject answer = env->CallStaticObjectMethod(b->cls, b->getScreenSize);
    // After an exception the returned reference has no meaning, so it is dropped and the fallback
    // is used.
    if (JNIHelper::clearException(env)) answer = nullptr;
    if (!answer) return fallback;
    ValueMap map = JNIHelper::javaHashMap2Map(answer);
    env->DeleteLocalRef(answer);
    auto width = map.find("width");
    auto height = map.find("height");
    // Both keys are required; a map with "width" alone gives 640 by 1136, not a mixture.
    if (width == map.end() || height == map.end()) return fallback;
    return engine::Size(static_cast<float>(lexical::atof(width->second.c_str())),
                        static_cast<float>(lexical::atof(height->second.c_str())));
}

void ADManagerImplAndroid::setProperty(const std::string& key, const std::string& value) {
    JNIEnv* env = JNIHelper::getEnv();
    const Bindings* b = bindings();
    if (!env || !b || !b->setProperty) return;
    jstring jkey = JNIHelper::string2jstring(env, key);
    // The value is converted only if the key was, and Java is called only with both; the cleanup
    // below copes with either being null.
    jstring jvalue = jkey ? JNIHelper::string2jstring(env, value) : nullptr;
    if (jkey && jvalue) env->CallStaticVoidMethod(b->cls, b->setProperty, jkey, jvalue);
    JNIHelper::clearException(env);
    if (jvalue) env->DeleteLocalRef(jvalue);
    if (jkey) env->DeleteLocalRef(jkey);
}

// The configuration request appends this text as "adagents" and leaves that field out when it is
// empty.
std::string ADManagerImplAndroid::getSupportAgents() {
    JNIEnv* env = JNIHelper::getEnv();
    const Bindings* b = bindings();
    if (!env || !b || !b->getSupportAgents) return "";
    auto answer = static_cast<jstring>(env->CallStaticObjectMethod(b->cls, b->getSupportAgents));
    if (JNIHelper::clearException(env)) answer = nullptr;
    std::string text = JNIHelper::jstring2string(env, answer);
    if (answer) env->DeleteLocalRef(answer);
    return text;
}

void ADManagerImplAndroid::loadAdSourceOnPlatform(ADSource* source) {
    if (!source) return;
    ValueMap map = source->getValueMap();
    // Letter case is ignored, so "tesmo" matches too. Such a source gets the default address
    // unless the channel's "api" value passes the host check; other agents get no "ApiUrl" from
    // here.
    if (equalsIgnoringCase(source->agent, "Tesmo")) {
        std::string url = ADServerSettings::tesmoDefaultUrl();
        MMChnl* chnl = MMChnlManager::getInstance()->getMMChnl();
        if (const char* api = chnl ? chnl->getValueForKey("api") : nullptr) {
            // The back end the Java side then talks to: only a host on the allow-list.
            if (ADServerSettings::isAllowedUrl(api))
                url = api;
            else
                log2(kTag, "Tesmo api refused: the host \"%s\" is not on the allow-list",
                     ADServerSettings::hostOf(api).c_str());
        }
        map["ApiUrl"] = url;
    }
    callWithMap(&Bindings::loadAdSource, map);
}

void ADManagerImplAndroid::loadAdOnPlatform(ADSourceItem* item) {
    // Any status other than 1 makes this a silent no-op.
    if (!item || item->getStatus() != 1) return;
    callWithMap(&Bindings::loadAd, item->getValueMap());
}

void ADManagerImplAndroid::openAdOnPlatform(ADSourceItem* item, int openParam, int width, int height, int x,
                                            int y) {
    // The shared openAd calls setStatusOpening just before this; an item whose status is not 6
    // never reaches Java.
    if (!item || item->getStatus() != 6) return;
    ValueMap map = item->getValueMap();
    // emplace does not overwrite: if the item's own map already holds one of these keys, the
    // item's value wins. An open without a given size or place sends "-1" for width, height, x and
    // y.
    map.emplace("openParam", std::to_string(openParam));
    map.emplace("width", std::to_string(width));
    map.emplace("height", std::to_string(height));
    map.emplace("x", std::to_string(x));
    map.emplace("y", std::to_string(y));
    callWithMap(&Bindings::openAd, map);
}

void ADManagerImplAndroid::closeAdOnPlatform(ADSourceItem* item) {
    // closeAd calls setStatusClosing first, and the item must have status 8 here. It is removed
    // from the item list only after this returns.
    if (!item || item->getStatus() != 8) return;
    callWithMap(&Bindings::closeAd, item->getValueMap());
}

// Unlike load, open and close, a check is sent whatever the item's status.
void ADManagerImplAndroid::checkAdOnPlatform(ADSourceItem* item) {
    if (!item) return;
    callWithMap(&Bindings::checkAd, item->getValueMap());
}

} // namespace ad
} // namespace kelvo
