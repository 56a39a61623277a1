// The Java side's call log, bound to the Android log.
#include "host/HostCallLog.h"

#include "platform/android/Log.h"

#include <cstdio>

namespace host {

namespace {

// standin.CallLog.write: one debug line of the Android log.
void JNICALL writeLog(JNIEnv* e, jclass, jstring tag, jstring text) {
    // A null from Java is checked before GetStringUTFChars: a missing tag is logged as "java", a
    // missing text as an empty one. Characters obtained here are held until the write is done,
    // then given back to the VM.
    const char* t = tag ? e->GetStringUTFChars(tag, nullptr) : nullptr;
    const char* x = text ? e->GetStringUTFChars(text, nullptr) : nullptr;
    __android_log_write(ANDROID_LOG_DEBUG, t ? t : "java", x ? x : "");
    if (x) e->ReleaseStringUTFChars(text, x);
    if (t) e->ReleaseStringUTFChars(tag, t);
}

// Prints and clears a pending Java exception and tells whether there was one. JNI allows few calls
// while an exception is pending, so install runs this before it goes on.
bool clearFailure(JNIEnv* e) {
    if (!e->ExceptionCheck()) return false;
    e->ExceptionDescribe();
    e->ExceptionClear();
    return true;
}

} // namespace

bool HostCallLog::install(JavaVM* vm, const std::vector<std::string>& classes) {
    JNIEnv* e = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8) != JNI_OK) return false;
    jclass log = e->FindClass("standin/CallLog");
    JNINativeMethod write = {const_cast<char*>("write"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
                             reinterpret_cast<void*>(&writeLog)};
    // `write` has to be bound before any class is enabled, since a call logged without it would
    // find no native method.
    bool ok = log && e->RegisterNatives(log, &write, 1) == JNI_OK;
    if (clearFailure(e)) ok = false;
    jmethodID enable = ok ? e->GetStaticMethodID(log, "enable", "(Ljava/lang/String;)V") : nullptr;
    if (clearFailure(e) || !enable) ok = false;
    // The first class that throws ends the loop; the classes enabled before it stay enabled
    // although the answer is false.
    for (size_t i = 0; ok && i < classes.size(); ++i) {
        jstring name = e->NewStringUTF(classes[i].c_str());
        e->CallStaticVoidMethod(log, enable, name);
        ok = !clearFailure(e);
        e->DeleteLocalRef(name);
    }
    if (log) e->DeleteLocalRef(log);
    if (!ok) std::fprintf(stderr, "game-host: the Java side's call log could not be set up\n");
    return ok;
}

} // namespace host
