// engine::JniHelper: the engine's thin layer over JNI for the game's own Java calls. It
// takes the Java VM from the engine's start (Application::start), gives each thread its
// environment (attaching a native thread on first use and detaching it when the thread
// ends), and finds classes through the app's class loader once the platform has handed the
// app's context over (setClassLoaderFrom); before that it falls back to the environment's
// FindClass.
//
//   engine::JniMethodInfo t;
//   if (engine::JniHelper::getStaticMethodInfo(t, "com/pn/gamedemo/OffersCall", "showToast",
//                                              "(Ljava/lang/String;)V")) {
//       jstring text = t.env->NewStringUTF("hi");
//       t.env->CallStaticVoidMethod(t.classID, t.methodID, text);
//       engine::JniHelper::clearException(t.env);
//       t.env->DeleteLocalRef(text);
//       t.env->DeleteLocalRef(t.classID);
//   }
#pragma once

#include <jni.h>

namespace engine {

// A static method found for the calling thread. classID is a local reference of that
// thread: the caller deletes it after the call.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // The VM the engine started with; null before the start.
    static JavaVM* getJavaVM();
    // The calling thread's environment; null without a VM or when the thread cannot attach.
    static JNIEnv* getEnv();

    // Keeps the class loader of the app context `context` (an android.content.Context), so
    // that classes are found as the app sees them from any thread. Answers whether it was
    // kept; a null context or one without a class loader keeps the earlier loader.
    static bool setClassLoaderFrom(jobject context);

    // The class by its slash name, a local reference; null (nothing pending) when unknown.
    static jclass getClassID(const char* className);
    // Fills `info` for the static method; false (info left empty, nothing pending) when the
    // environment, the class or the method is missing.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* paramCode);

    // Clears a pending Java exception; answers whether there was one.
    static bool clearException(JNIEnv* env);
};

} // namespace engine
