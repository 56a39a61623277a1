// kelvo::JNIHelper: the one place where the native side keeps the Java VM and reaches the
// app's Java side. Every thread gets its own environment from getEnv (threads the native
// side started are attached on first use and detached when they end); the app's context and
// class loader let findClass see the app's classes from any thread; strings and string maps
// are converted between the two sides.
//
// How every Java call of the SDK is made:
//   JNIEnv* env = kelvo::JNIHelper::getEnv();
//   if (!env) return "";                                   // the operation's default
//   jclass cls = env->FindClass("com/libKelvo/CoreManagerNative");
//   ... GetStaticMethodID, Call..., then at once kelvo::JNIHelper::clearException(env) ...
//   env->DeleteLocalRef(cls);                              // every local reference made
// A Java exception is cleared right after the call that raised it and never goes further:
// the caller sees the default result.
#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvo {

// One thread's environment. Destroyed at the thread's end, it detaches the thread when it
// was the one that attached it (a thread the VM or a Java caller attached stays attached).
class JNIEnvHandler {
public:
    JNIEnvHandler() = default;
    ~JNIEnvHandler();
    JNIEnvHandler(const JNIEnvHandler&) = delete;
    JNIEnvHandler& operator=(const JNIEnvHandler&) = delete;

    JNIEnv* getEnv();

private:
    JNIEnv* _env = nullptr;
    bool _attached = false;
};

class JNIHelper {
public:
    // Called once, on the engine's main thread, by the engine's start before the launch.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment; null when no VM is set or the thread cannot be attached.
    static JNIEnv* getEnv();
    // The app context (a global reference); null before setJavaVM.
    static jobject getContext();
    // A class by its slash name ("java/util/HashMap") through the app's class loader, as a
    // local reference; null (with nothing pending) when the loader does not know it.
    static jclass findClass(const char* className);

    static std::string jstring2string(jstring str);
    static std::string jstring2string(JNIEnv* env, jstring str);
    // A new local Java string of any native text, the one way native text goes into Java
    // (never NewStringUTF, which takes only the VM's modified UTF-8 and aborts a checked VM
    // on 4-byte UTF-8). Converted through UTF-16: UTF-8 characters as they are (4-byte ones
    // as surrogate pairs), the VM's own forms that jstring2string hands out (C0 80 for NUL,
    // surrogates as 3-byte sequences) as the characters they stand for, a NUL byte as U+0000,
    // and any byte that is not part of a character as U+FFFD. Null, with nothing pending,
    // when the VM cannot make the string.
    static jstring string2jstring(JNIEnv* env, const std::string& text);
    // The UTF-16 units string2jstring gives the VM.
    static std::u16string toUtf16(const std::string& text);

    // A new local java.util.HashMap with every pair; null without an environment or when
    // the map class or its methods are missing.
    static jobject map2JavaHashMap(const std::unordered_map<std::string, std::string>& map);
    // Every entry of a Java map whose key and value are both non-null.
    static std::unordered_map<std::string, std::string> javaHashMap2Map(const jobject& map);
    // The given keys that the Java map holds with a non-null value (the first value wins).
    static std::unordered_map<std::string, std::string> javaHashMap2Map(const jobject& map,
                                                                        const std::vector<std::string>& keys);

    // Clears a pending Java exception; answers whether there was one.
    static bool clearException(JNIEnv* env);
};

extern JavaVM* s_javaVM;
extern jobject jobject_context;
extern jobject jobject_classloader;
extern jmethodID jmethodID_classloader_loadClass;

} // namespace kelvo
