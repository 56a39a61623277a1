// The host's ad answers, and the ad class's calls in the log.
#include "host/HostAds.h"

#include "host/HostCallLog.h"
#include "services/ad/ADManagerImpl.h"

#include <cstdio>
#include <memory>

namespace host {

namespace {

// Set by install(); until then env() gives null and the setters report that there is no Java side.
JavaVM* s_vm = nullptr;

JNIEnv* env() {
    JNIEnv* e = nullptr;
    // GetEnv answers only for a thread already attached to the VM, and this code attaches none, so
    // calls must come from an attached thread.
    if (!s_vm || s_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8) != JNI_OK) return nullptr;
    return e;
}

// Calls a static void method of a stand-in class; false on any failure.
bool callStatic(JNIEnv* e, const char* cls, const char* method, const char* signature, const jvalue* args) {
    jclass c = e->FindClass(cls);
    jmethodID m = c ? e->GetStaticMethodID(c, method, signature) : nullptr;
    if (m) e->CallStaticVoidMethodA(c, m, args);
    // The result is taken before the exception is cleared, since clearing erases the sign of
    // failure. A missing class or method also leaves an exception pending, and most JNI calls are
    // not allowed until it is cleared.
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
    // Stops at the first agent that fails; agents handled before it keep their new answer.
    for (const std::string& agent : pos->agents) {
        // The order follows the signature: agent, type, then the answer. The member set in `last`
        // must match the signature's final letter, z for Z and i for I.
        jvalue args[3];
        args[0].l = e->NewStringUTF(agent.c_str());
        args[1].l = e->NewStringUTF(pos->type.c_str());
        args[2] = last;
        const bool ok = callStatic(e, "standin/AdAnswers", method, signature, args);
        // Freed on each pass, before the failure check, so that neither a long agent list nor an
        // early return piles up local references.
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
    // Must be stored before env(), which reads it.
    s_vm = vm;
    JNIEnv* e = env();
    if (!e) return false;
    bool ok = HostCallLog::install(vm, {"com/libAD/ADManagerNative"});
    jvalue on;
    on.z = JNI_TRUE;
    // The answers are enabled only when the call log was installed; either failure prints the
    // message and returns false.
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
    // The code goes to the Java side unchanged; no range is checked here.
    return forEachAgent(position, "setResult", "(Ljava/lang/String;Ljava/lang/String;I)V", result, error);
}

} // namespace host
