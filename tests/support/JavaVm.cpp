// Creation of the test process's JVM and the capture of its console.
#include "tests/support/JavaVm.h"

#include "tests/support/JniCheck.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace testing_support {

namespace {

// Starts the process's single JVM at the first request, hands each calling thread its JNI
// environment and collects what the JVM prints. The capture hook goes in as a start-up option and
// may run on whichever thread prints, so the buffer it fills is shared with warnings() and
// clearWarnings() under one mutex. env() goes through vm(), so asking for an environment creates
// the JVM when there is none yet, and loadGameLibrary() builds on env().
std::mutex& consoleMutex() {
    static std::mutex* m = new std::mutex; // never destroyed: JVM threads may print at exit
    return *m;
}

// Left undestroyed for the same reason as the mutex; callers hold consoleMutex() for as long as
// they use the reference.
std::string& console() {
    static std::string* text = new std::string;
    return *text;
}

// The JVM's vfprintf hook: every console line goes to stderr and into the capture.
jint JNICALL captureConsole(FILE* stream, const char* format, va_list args) {
    // Formatting consumes a va_list, so the measuring pass works on a copy and leaves args for the
    // real one.
    va_list measure;
    va_copy(measure, args);
    int size = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (size < 0) return size;
    // One byte more for the terminator vsnprintf writes: "abc" needs a buffer of 4, and 3 bytes
    // are captured and printed.
    std::vector<char> text(static_cast<size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    std::lock_guard<std::mutex> guard(consoleMutex());
    console().append(text.data(), static_cast<size_t>(size));
    std::fwrite(text.data(), 1, static_cast<size_t>(size), stream ? stream : stderr);
    return size;
}

JavaVM* createVm() {
    // Held in a local because the option below keeps only a pointer into it, which must stay valid
    // until JNI_CreateJavaVM returns.
    std::string classPath = std::string("-Djava.class.path=") + GAME_JAVA_JAR;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx128m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureConsole)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the JVM does not know makes creation fail, and so aborts the process, instead of
    // being dropped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "JNI_CreateJavaVM failed\n");
        std::abort();
    }
    return vm;
}

} // namespace

JavaVM* JavaVm::vm() {
    static JavaVM* vm = createVm();
    return vm;
}

JNIEnv* JavaVm::env() {
    JavaVM* jvm = vm();
    JNIEnv* env = nullptr;
    jint status = jvm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    if (status == JNI_EDETACHED)
        status = jvm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr);
    return status == JNI_OK ? env : nullptr;
}

std::string JavaVm::warnings() {
    std::lock_guard<std::mutex> guard(consoleMutex());
    return console();
}

void JavaVm::clearWarnings() {
    std::lock_guard<std::mutex> guard(consoleMutex());
    console().clear();
}

void JavaVm::loadGameLibrary() {
    JNIEnv* e = env();
    LocalFrame frame(e);
    jclass loader = e->FindClass("standin/GameLibrary");
    if (failOnJavaException(e, "find standin/GameLibrary")) return;
    jmethodID load = e->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V");
    if (failOnJavaException(e, "find GameLibrary.load")) return;
    e->CallStaticVoidMethod(loader, load, e->NewStringUTF(GAME_LIBRARY_PATH));
    failOnJavaException(e, "load libgame.so");
}

} // namespace testing_support
