// The engine's JNI layer: environments per thread, classes through the app's class loader.
#include "platform/engine/platform/JniHelper.h"

#include "platform/engine/director/Application.h"

#include <mutex>

namespace engine {
namespace {

// The app's class loader and its loadClass, both global; written under the mutex, read
// by any thread.
std::mutex g_loaderMutex;
// A global reference, since a local one would be valid only on the thread and in the native call
// that made it.
jobject g_classLoader = nullptr;
jmethodID g_loadClass = nullptr;

// Detaches the thread at its end when this layer attached it.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// vm stays null on threads that were already attached, such as Java's own, so their end detaches
// nothing. A native thread must not exit while still attached.
thread_local ThreadAttachment t_attachment;

// On an attached native thread no return to Java frees local references; they pile up until it
// detaches, so each is deleted by hand.
void release(JNIEnv* env, jobject ref) {
    if (ref) env->DeleteLocalRef(ref);
}

} // namespace

JavaVM* JniHelper::getJavaVM() {
    return static_cast<JavaVM*>(Application::getJavaVM());
}

// Asks the VM on every call, because a JNIEnv belongs to one thread and must not be shared.
JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
    // Reached once per native thread: later calls find it attached and return at JNI_OK.
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    t_attachment.vm = vm;
    return env;
}

// Most JNI functions must not be called while an exception is pending, so the methods here call
// this after each step that may throw.
bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool JniHelper::setClassLoaderFrom(jobject context) {
    JNIEnv* env = getEnv();
    if (!env || !context) return false;
    jclass contextClass = env->GetObjectClass(context);
    jmethodID getLoader = env->GetMethodID(contextClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = nullptr;
    if (getLoader) {
        loader = env->CallObjectMethod(context, getLoader);
        if (clearException(env)) loader = nullptr;
    } else {
        // A failed GetMethodID returns null and leaves a NoSuchMethodError pending.
        clearException(env);
    }
    jmethodID loadClass = nullptr;
    if (loader) {
        jclass loaderClass = env->GetObjectClass(loader);
        loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        clearException(env);
        release(env, loaderClass);
    }
    bool kept = false;
    if (loader && loadClass) {
        // Loader and method id are replaced together, so getClassID never pairs one loader with
        // the other's method. If the new global reference cannot be made, the loader is null and
        // getClassID goes back to FindClass.
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        if (g_classLoader) env->DeleteGlobalRef(g_classLoader);
        g_classLoader = env->NewGlobalRef(loader);
        g_loadClass = loadClass;
        kept = g_classLoader != nullptr;
    }
    release(env, loader);
    release(env, contextClass);
    return kept;
}

jclass JniHelper::getClassID(const char* className) {
    JNIEnv* env = getEnv();
    if (!env || !className) return nullptr;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        // The local reference keeps the loader alive after the lock is released, even if
        // setClassLoaderFrom deletes the global one meanwhile. Java code then runs in loadClass
        // without the mutex held.
        if (g_classLoader) loader = env->NewLocalRef(g_classLoader);
        loadClass = g_loadClass;
    }
    jclass cls = nullptr;
    if (loader) {
        jstring name = env->NewStringUTF(className);
        if (name) {
            cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
            if (clearException(env)) cls = nullptr;
            release(env, name);
        } else {
            clearException(env);
        }
        release(env, loader);
    } else {
        // On an attached native thread FindClass searches the system class loader, which does not
        // know the app's own classes.
        cls = env->FindClass(className);
        if (clearException(env)) cls = nullptr;
    }
    return cls;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* paramCode) {
    info = JniMethodInfo();
    if (!methodName || !paramCode) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = getClassID(className);
    if (!cls) return false;
    jmethodID method = env->GetStaticMethodID(cls, methodName, paramCode);
    // clearException stands first so that it runs in either case. On failure the class reference
    // is deleted here, since the caller receives an empty info.
    if (clearException(env) || !method) {
        release(env, cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

} // namespace engine
