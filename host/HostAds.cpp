// The host's ad answers and the ad class's call log.
#include "host/HostAds.h"

#include "platform/android/Log.h"
#include "services/ad/ADManagerImpl.h"

#include <cstdio>
#include <memory>

namespace host {

namespace {

JavaVM* s_vm = nullptr;

JNIEnv* env() {
    JNIEnv* e = nullptr;
    if (!s_vm || s_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8) != JNI_OK) return nullptr;
    return e;
}

// standin.CallLog.write: one debug line of the Android log.
void JNICALL writeLog(JNIEnv* e, jclass, jstring tag, jstring text) {
    const char* t = tag ? e->GetStringUTFChars(tag, nullptr) : nullptr;
    const char* x = text ? e->GetStringUTFChars(text, nullptr) : nullptr;
    __android_log_write(ANDROID_LOG_DEBUG, t ? t : "java", x ? x : "");
    if (x) e->ReleaseStringUTFChars(text, x);
    if (t) e->ReleaseStringUTFChars(tag, t);
}

// Calls a static void method of a stand-in class; false on any failure.
bool callStatic(JNIEnv* e, const char* cls, const char* method, const char* signature, const jvalue* args) {
    jclass c = e->FindClass(cls);
    jmethodID m = c ? e->GetStaticMethodID(c, method, signature) : nullptr;
    if (m) e->CallStaticVoidMethodA(c, m, args);
    const bool failed = !m || e->ExceptionCheck();
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
    }
    if (c) e->DeleteLocalRef(c);
    return !failed;
}

// The position's type and agents, or an error.
std::shared_ptr<kelvo::ad::ADPosition> positionOf(const std::string& name, std::string& error) {
    auto pos = kelvo::ad::ADManagerImpl::getInstance()->getAdPosition(name);
    if (!pos)
        error = "no ad position '" + name + "' in the adopted ad configuration";
    else if (pos->agents.empty())
        error = "the ad position '" + name + "' names no agent";
    else
        return pos;
    return nullptr;
}

// Calls `method` of standin.AdAnswers for each agent of the position, with its type.
bool forEachAgent(const std::string& position, const char* method, const char* signature, jvalue last,
                  std::string& error) {
    auto pos = positionOf(position, error);
    if (!pos) return false;
    JNIEnv* e = env();
    if (!e) {
        error = "no Java side";
        return false;
    }
    for (const std::string& agent : pos->agents) {
        jvalue args[3];
        args[0].l = e->NewStringUTF(agent.c_str());
        args[1].l = e->NewStringUTF(pos->type.c_str());
        args[2] = last;
        const bool ok = callStatic(e, "standin/AdAnswers", method, signature, args);
        e->DeleteLocalRef(args[1].l);
        e->DeleteLocalRef(args[0].l);
        if (!ok) {
            error = "the Java side refused the ad answer";
            return false;
        }
    }
    return true;
}

} // namespace

bool HostAds::install(JavaVM* vm) {
    s_vm = vm;
    JNIEnv* e = env();
    if (!e) return false;
    jclass log = e->FindClass("standin/CallLog");
    JNINativeMethod write = {const_cast<char*>("write"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
                             reinterpret_cast<void*>(&writeLog)};
    bool ok = log && e->RegisterNatives(log, &write, 1) == JNI_OK;
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
    }
    if (log) e->DeleteLocalRef(log);
    jvalue adClass;
    adClass.l = e->NewStringUTF("com/libAD/ADManagerNative");
    ok = ok && callStatic(e, "standin/CallLog", "enable", "(Ljava/lang/String;)V", &adClass);
    e->DeleteLocalRef(adClass.l);
    jvalue on;
    on.z = JNI_TRUE;
    ok = ok && callStatic(e, "standin/AdAnswers", "enable", "(Z)V", &on);
    if (!ok) std::fprintf(stderr, "game-host: the Java side's ad answers could not be set up\n");
    return ok;
}

bool HostAds::setReady(const std::string& position, bool on, std::string& error) {
    jvalue ready;
    ready.z = on ? JNI_TRUE : JNI_FALSE;
    return forEachAgent(position, "setReady", "(Ljava/lang/String;Ljava/lang/String;Z)V", ready, error);
}

bool HostAds::setResult(const std::string& position, int code, std::string& error) {
    jvalue result;
    result.i = code;
    return forEachAgent(position, "setResult", "(Ljava/lang/String;Ljava/lang/String;I)V", result, error);
}

} // namespace host
