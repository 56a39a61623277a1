// The Android half of the device and app information.
#include "core/android/SysConfigAndroid.h"

#include "core/FileUtils.h"
#include "core/Log.h"
#include "core/PlatformInstance.h"
#include "core/android/JNIHelper.h"
#include "platform/android/SystemProperties.h"

#include <boost/property_tree/xml_parser.hpp>

#include <mutex>
#include <sstream>

namespace kelvo {

namespace {

// Collects device and app details from static Java methods, an XML file and the system properties,
// and passes later questions on to the same Java class. The registrar hands makeSysConfig to
// PlatformInstance during static initialisation, and that maker creates the object and runs init.
// init has to come first, because it fills the shared class reference and the two method IDs that
// the other calls test before use. What init reads stays in fields, while network state, installed
// apps, elapsed time and the advertising id are asked from Java on each call.
const char kUtilsClass[] = "com/google/extra/platform/Utils";
const char kTag[] = "SysConfigLog";
const char kStringResult[] = "()Ljava/lang/String;";

// Written once by init (on the main thread, before any worker asks), then only read.
jclass s_utilsClass = nullptr;
jmethodID s_getNetState = nullptr;
jmethodID s_appInstalled = nullptr;

// GetStaticMethodID raises NoSuchMethodError for a missing method, and JNI forbids most calls
// while an exception is pending. Clearing it lets init go on to the next look-up, with a null ID
// marking the gap. A null logFormat skips the log line.
jmethodID lookUp(JNIEnv* env, const char* name, const char* signature, const char* logFormat) {
    jmethodID id = env->GetStaticMethodID(s_utilsClass, name, signature);
    JNIHelper::clearException(env);
    if (logFormat) log2(kTag, logFormat, static_cast<void*>(id));
    return id;
}

// A null ID gives an empty string, so init can pass on its look-up results unchecked. The text is
// copied out before the local reference is deleted; init makes fourteen of these calls in a row,
// and their references would otherwise pile up until control returns to Java.
std::string callString(JNIEnv* env, jmethodID id) {
    if (!id) return std::string();
    auto result = static_cast<jstring>(env->CallStaticObjectMethod(s_utilsClass, id));
    JNIHelper::clearException(env);
    std::string text = JNIHelper::jstring2string(env, result);
    if (result) env->DeleteLocalRef(result);
    return text;
}

std::string property(const char* name) {
    // PROP_VALUE_MAX includes the terminating zero. The call returns the value's length, so a
    // missing property and an empty one both give an empty string.
    char value[PROP_VALUE_MAX] = {};
    return __system_property_get(name, value) > 0 ? std::string(value) : std::string();
}

// A static method looked up on each call: null without an environment or the method.
jmethodID lookUpNow(JNIEnv* env, const char* name, const char* signature) {
    // Testing env here lets callers test just the returned ID, since a non-null ID implies a
    // usable env. s_utilsClass is null until init has found the class.
    if (!env || !s_utilsClass) return nullptr;
    jmethodID id = env->GetStaticMethodID(s_utilsClass, name, signature);
    JNIHelper::clearException(env);
    return id;
}

} // namespace

namespace {

SysConfig* makeSysConfig() {
    auto* config = new SysConfigAndroid();
    config->init();
    return config;
}

struct Registrar {
    Registrar() { PlatformInstance<SysConfig>::setMaker(&makeSysConfig); }
};
const Registrar registrar;

} // namespace

// Named by the build so that every program linking this library keeps the registrar.
extern "C" void kelvo_sys_config_android_linked() {}

void SysConfigAndroid::init() {
    // _inited is set on init's last line, so a call that returned early for want of an environment
    // or the class can be repeated, while a completed one is not redone.
    if (_inited) return;
    JNIEnv* env = JNIHelper::getEnv();
    if (!env) return;
    jclass cls = env->FindClass(kUtilsClass);
    if (!cls) {
        JNIHelper::clearException(env);
        return;
    }
    // A local reference is valid on this thread alone and ends with the native call. The global
    // one works on any thread and keeps the class loaded, which the saved method IDs depend on. It
    // also spares worker threads a FindClass, which on a thread attached from native code searches
    // the system class loader and misses app classes.
    s_utilsClass = static_cast<jclass>(env->NewGlobalRef(cls));
    env->DeleteLocalRef(cls);

    s_getNetState = lookUp(env, "get_net_state", "()I", "jmethodID_get_netState = %p");
    jmethodID extPath = lookUp(env, "get_ext_path", kStringResult, "jmethodID_get_extpath = %p");
    jmethodID wrtPath = lookUp(env, "get_wrt_path", kStringResult, "jmethodID_get_wrtpath = %p");
    jmethodID imsi = lookUp(env, "get_imsi", kStringResult, "jmethodID_get_imsi = %p");
    jmethodID imei = lookUp(env, "get_imei", kStringResult, "jmethodID_get_imei = %p");
    jmethodID lsn = lookUp(env, "get_lsn", kStringResult, "jmethodID_get_lsn = %p");
    jmethodID mac = lookUp(env, "macaddress", kStringResult, "jmethodID_get_macaddress = %p");
    jmethodID mobile = lookUp(env, "get_mobile", kStringResult, "jmethodID_get_mobile = %p");
    jmethodID appid = lookUp(env, "get_appid", kStringResult, "jmethodID_get_appid = %p");
    jmethodID prjid = lookUp(env, "get_prjid", kStringResult, "jmethodID_get_prjid = %p");
    jmethodID mmid = lookUp(env, "get_mmid", kStringResult, "jmethodID_get_mmid = %p");
    jmethodID payTimes = lookUp(env, "getPayTimes", "()I", "jmethodID_get_paytimes = %p");
    jmethodID package = lookUp(env, "get_package_name", kStringResult, "jmethodID_get_package = %p");
    jmethodID appName = lookUp(env, "getAppName", kStringResult, "jmethodID_get_appname = %p");
    jmethodID version = lookUp(env, "get_app_ver", kStringResult, "jmethodID_get_version = %p");
    s_appInstalled =
        lookUp(env, "checkAppInstall", "(Ljava/lang/String;)Z", "jmethodID_get_app_installed = %p");
    jmethodID country = lookUp(env, "getCountry", kStringResult, nullptr);

    _extPath = callString(env, extPath);
    _writablePath = callString(env, wrtPath);
    _imsi = callString(env, imsi);
    _imei = callString(env, imei);
    _lsn = callString(env, lsn);
    _macaddress = callString(env, mac);
    _mobile = callString(env, mobile);
    _appid = callString(env, appid);
    _prjid = callString(env, prjid);
    _mmid = callString(env, mmid);
    _mmAppid = readChannelAppId();
    // Unlike callString, CallStaticIntMethod must not be given a null ID. Without the method
    // _payTimes keeps the value it had.
    if (payTimes) {
        _payTimes = env->CallStaticIntMethod(s_utilsClass, payTimes);
        JNIHelper::clearException(env);
    }
    _appVersion = callString(env, version);
    _package = callString(env, package);
    _appName = callString(env, appName);
    _country = callString(env, country);
    _model = property("ro.product.model");
    _systemVersion = property("ro.build.version.sdk");
    _inited = true;
}

std::string SysConfigAndroid::readChannelAppId() {
    std::string text = FileUtils::getInstance()->getFileData("feedata.xml");
    if (text.empty()) return "null";
    namespace pt = boost::property_tree;
    pt::ptree document;
    try {
        std::istringstream in(text);
        // Malformed XML makes read_xml throw, which ends in the same text "null" as an empty file.
        pt::read_xml(in, document, pt::xml_parser::no_comments);
    } catch (const std::exception&) {
        return "null";
    }
    // The dot separates levels: an appid element holding 123 inside a data element gives "123".
    const auto appid = document.get_optional<std::string>("data.appid");
    return appid ? *appid : "null";
}

int SysConfigAndroid::getNetState() {
    JNIEnv* env = JNIHelper::getEnv();
    // The ID is null before init and also when Java lacks the method; both answer 0.
    if (!env || !s_getNetState) return 0;
    int state = env->CallStaticIntMethod(s_utilsClass, s_getNetState);
    JNIHelper::clearException(env);
    return state;
}

bool SysConfigAndroid::get_app_installed(const std::string& packageName) {
    JNIEnv* env = JNIHelper::getEnv();
    if (!env || !s_appInstalled) return false;
    jstring name = JNIHelper::string2jstring(env, packageName);
    jboolean installed = env->CallStaticBooleanMethod(s_utilsClass, s_appInstalled, name);
    JNIHelper::clearException(env);
    if (name) env->DeleteLocalRef(name);
    return installed == JNI_TRUE;
}

int SysConfigAndroid::get_ElapsedRealtime() {
    JNIEnv* env = JNIHelper::getEnv();
    jmethodID id = lookUpNow(env, "getElapsedRealtime", "()J");
    if (!id) return 0;
    jlong value = env->CallStaticLongMethod(s_utilsClass, id);
    JNIHelper::clearException(env);
    // Keeps the low 32 bits of the Java long: 4294967301 comes back as 5.
    return static_cast<int>(static_cast<uint32_t>(value));
}

void SysConfigAndroid::setStringToPasterBoard(const std::string& text) {
    JNIEnv* env = JNIHelper::getEnv();
    jmethodID id = lookUpNow(env, "setStringToPasterBoard", "(Ljava/lang/String;)V");
    if (!id) return;
    jstring jtext = JNIHelper::string2jstring(env, text);
    env->CallStaticVoidMethod(s_utilsClass, id, jtext);
    JNIHelper::clearException(env);
    if (jtext) env->DeleteLocalRef(jtext);
}

std::string SysConfigAndroid::getAdvertisingId() {
    JNIEnv* env = JNIHelper::getEnv();
    jmethodID id = lookUpNow(env, "getAdvertisingId", kStringResult);
    return id ? callString(env, id) : std::string();
}

} // namespace kelvo
