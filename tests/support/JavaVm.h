// The one JVM of a test process: created on first use with the stand-in jar on its class
// path and -Xcheck:jni. Everything the JVM prints on its console (the checked-JNI warnings)
// is captured; a JVM test fails when any was printed (see JvmTest).
//
//   JNIEnv* env = testing_support::JavaVm::env();
//   testing_support::JavaVm::loadGameLibrary();   // the Java side loads libgame.so
#pragma once

#include <jni.h>

#include <string>

namespace testing_support {

class JavaVm {
public:
    // The VM, created at the first call; the calling thread stays attached as "main".
    static JavaVM* vm();
    // The calling thread's environment; a thread not yet attached is attached as a daemon.
    static JNIEnv* env();

    // The JVM's console output since the last clear (empty on a clean run).
    static std::string warnings();
    static void clearWarnings();

    // Has the Java side System.load libgame.so, so natives bind by their Java_... names.
    static void loadGameLibrary();

    static const char* jarPath() { return GAME_JAVA_JAR; }
    static const char* gameLibraryPath() { return GAME_LIBRARY_PATH; }
};

} // namespace testing_support
