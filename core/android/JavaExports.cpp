// The natives the app's Java side calls into the SDK core: the request signature
// (Utils.generateSign), the channel configuration's look-up (MmChnlManager.nativeGetValue)
// and a package member as an open file (KelvoLoaderNative.nativeGetOpenedFile). All run on
// the Java caller's thread.
#include "core/MMChnlManager.h"
#include "core/Signature.h"
#include "core/android/JNIHelper.h"
#include "core/zp/FileUtils.h"

#include <jni.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using kelvo::JNIHelper;

// Puts fd into a java.io.FileDescriptor: through its "setInt$" (Android), else through its
// descriptor field ("descriptor" on Android, "fd" on other VMs).
bool fillDescriptor(JNIEnv* env, jobject descriptor, int fd) {
    jclass cls = env->GetObjectClass(descriptor);
    if (!cls) return false;
    bool filled = false;
    if (jmethodID setInt = env->GetMethodID(cls, "setInt$", "(I)V")) {
        env->CallVoidMethod(descriptor, setInt, fd);
        filled = !JNIHelper::clearException(env);
    } else {
        JNIHelper::clearException(env);
        for (const char* field : {"descriptor", "fd"}) {
            jfieldID id = env->GetFieldID(cls, field, "I");
            if (JNIHelper::clearException(env) || !id) continue;
            env->SetIntField(descriptor, id, fd);
            filled = true;
            break;
        }
    }
    env->DeleteLocalRef(cls);
    return filled;
}

// The long field "value" of a holder object, or null.
jfieldID holderValue(JNIEnv* env, jobject holder) {
    jclass cls = env->GetObjectClass(holder);
    jfieldID id = cls ? env->GetFieldID(cls, "value", "J") : nullptr;
    if (JNIHelper::clearException(env)) id = nullptr;
    if (cls) env->DeleteLocalRef(cls);
    return id;
}

} // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_google_extra_platform_Utils_generateSign(JNIEnv* env, jclass, jstring data,
                                                                            jint n) {
    std::string sign = kelvo::utils::generateSign(kelvo::JNIHelper::jstring2string(env, data), n);
    return kelvo::JNIHelper::string2jstring(env, sign);
}

JNIEXPORT jstring JNICALL Java_com_libKelvo_MmChnlManager_nativeGetValue(JNIEnv* env, jclass, jstring key) {
    if (!key) return nullptr;
    std::string name = kelvo::JNIHelper::jstring2string(env, key);
    kelvo::MMChnl* chnl = kelvo::MMChnlManager::getInstance()->getMMChnl();
    const char* value = chnl ? chnl->getValueForKey(name.c_str()) : nullptr;
    return value ? kelvo::JNIHelper::string2jstring(env, value) : nullptr;
}

// The member as an open file. The Java side gets a descriptor of its own (a duplicate of the
// front's cached one), so closing it, as a FileInputStream does, never closes what the
// engine's audio player and later requests use. The duplicate shares the file offset:
// readers position each read (the member lies at start).
JNIEXPORT jint JNICALL Java_com_libKelvo_KelvoLoaderNative_nativeGetOpenedFile(JNIEnv* env, jclass, jstring name,
                                                                             jobject descriptor, jobject start,
                                                                             jobject length) {
    if (!name || !descriptor || !start || !length) return -1;
    const zp::OpenedFileInfo info = zp::FileUtils::getInstance()->getOpenedFile(JNIHelper::jstring2string(env, name));
    if (info.fd < 0) return -1;
    jfieldID startValue = holderValue(env, start);
    jfieldID lengthValue = holderValue(env, length);
    if (!startValue || !lengthValue) return -1;
    const int own = fcntl(info.fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) return -1;
    if (!fillDescriptor(env, descriptor, own)) {
        close(own);
        return -1;
    }
    env->SetLongField(start, startValue, info.start);
    env->SetLongField(length, lengthValue, info.length);
    return own;
}

} // extern "C"
