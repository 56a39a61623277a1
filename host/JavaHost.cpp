#include "host/JavaHost.h"

#include <cstdio>
#include <vector>

namespace host {

JavaVM* JavaHost::create(const std::string& jarPath, const std::string& assetsRoot) {
    // The options hold bare pointers into these two strings, so both must live until
    // JNI_CreateJavaVM has returned.
    std::string classPath = "-Djava.class.path=" + jarPath;
    std::string assets = "-Dgame.assets=" + assetsRoot;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>(assets.c_str()), nullptr},
        {const_cast<char*>("-Xmx256m"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // With JNI_FALSE an option the VM does not know makes the creation fail instead of being
    // skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "game-host: the Java VM could not be created\n");
        return nullptr;
    }
    return vm;
}

bool JavaHost::loadLibrary(JavaVM* vm, const std::string& path) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) return false;
    jclass cls = env->FindClass("standin/GameLibrary");
    jmethodID load = cls ? env->GetStaticMethodID(cls, "load", "(Ljava/lang/String;)V") : nullptr;
    if (load) {
        jstring jpath = env->NewStringUTF(path.c_str());
        env->CallStaticVoidMethod(cls, load, jpath);
        env->DeleteLocalRef(jpath);
    }
    // Noted before ExceptionClear below, which would wipe out the sign of failure. A missing class
    // or method counts as well.
    bool failed = !load || env->ExceptionCheck();
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    if (cls) env->DeleteLocalRef(cls);
    if (failed) std::fprintf(stderr, "game-host: the Java side could not load %s\n", path.c_str());
    return !failed;
}

bool JavaHost::answerText(JavaVM* vm, const std::string& className, const std::string& method,
                          const std::string& text) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) return false;
    jclass cls = env->FindClass("standin/Journal");
    // The signature must match the Java declaration exactly. Its last parameter is an Object,
    // which lets the text be passed as a plain string.
    jmethodID set = cls ? env->GetStaticMethodID(cls, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/Object;)V")
                        : nullptr;
    if (set) {
        jstring a = env->NewStringUTF(className.c_str());
        jstring b = env->NewStringUTF(method.c_str());
        jstring c = env->NewStringUTF(text.c_str());
        env->CallStaticVoidMethod(cls, set, a, b, c);
        env->DeleteLocalRef(a);
        env->DeleteLocalRef(b);
        env->DeleteLocalRef(c);
    }
    bool failed = !set || env->ExceptionCheck();
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    if (cls) env->DeleteLocalRef(cls);
    return !failed;
}

} // namespace host
