// The harness's calls into standin.Journal and standin.JavaThreads.
#include "tests/support/JavaSide.h"

#include "tests/support/JavaVm.h"
#include "tests/support/JniCheck.h"

namespace testing_support {

namespace {

// Turns typed requests from tests into JNI calls on two Java classes, one keeping scripted answers
// and recorded calls, the other running methods on Java threads. Answers pass as Java objects
// through a single static setter, and recorded calls come back as plain C++ copies that outlive
// the JNI references they were read from. The entry points open a local frame before creating Java
// objects, so the helpers may return local references without freeing them. Java exceptions become
// test failures, after which the helpers answer null.
constexpr const char* kJournal = "standin/Journal";

// Calls the static `name` of `cls` with object arguments; answers the result (a local
// reference in the caller's frame), null with a test failure on an exception.
jobject callStatic(JNIEnv* env, const char* cls, const char* name, const char* signature,
                   const std::vector<jobject>& args) {
    jclass c = env->FindClass(cls);
    // Checked after each lookup, because most JNI functions must not be called while an exception
    // is pending.
    if (failOnJavaException(env, std::string("find ") + cls)) return nullptr;
    jmethodID m = env->GetStaticMethodID(c, name, signature);
    if (failOnJavaException(env, std::string("find ") + cls + "." + name)) return nullptr;
    std::vector<jvalue> values(args.size());
    // Only the object member of each value is filled, so the signature may take no primitive
    // parameters.
    for (size_t i = 0; i < args.size(); i++) values[i].l = args[i];
    const std::string sig = signature;
    jobject result = nullptr;
    // The last character of a JNI signature is enough to tell the return type: "()V" ends in V,
    // while "()Ljava/lang/String;" ends in a semicolon. Anything but void is called as returning
    // an object, so a primitive return type must not be used here.
    if (sig.back() == 'V')
        env->CallStaticVoidMethodA(c, m, values.data());
    else
        result = env->CallStaticObjectMethodA(c, m, values.data());
    if (failOnJavaException(env, std::string(cls) + "." + name)) return nullptr;
    return result;
}

// Primitives reach the setter boxed, and a null value arrives as Java null, which is how
// answerNull scripts its answer.
void setAnswer(const std::string& cls, const std::string& method, const JavaValue& value) {
    JNIEnv* env = JavaVm::env();
    LocalFrame frame(env);
    callStatic(env, kJournal, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/Object;)V",
               {env->NewStringUTF(cls.c_str()), env->NewStringUTF(method.c_str()), value.toJava(env)});
}

// Needs a class with a constructor taking one String. The result is a local reference in the
// caller's frame, so the caller must use it before that frame closes.
jobject newObject(JNIEnv* env, const char* cls, const std::string& text) {
    jclass c = env->FindClass(cls);
    if (failOnJavaException(env, std::string("find ") + cls)) return nullptr;
    jmethodID init = env->GetMethodID(c, "<init>", "(Ljava/lang/String;)V");
    if (failOnJavaException(env, std::string(cls) + "(String)")) return nullptr;
    jobject out = env->NewObject(c, init, env->NewStringUTF(text.c_str()));
    if (failOnJavaException(env, std::string("new ") + cls)) return nullptr;
    return out;
}

// Copies one recorded call into C++ data. The field names and types looked up here must match
// those declared by the Java class, or the lookups fail.
JavaCall readCall(JNIEnv* env, jobject call) {
    LocalFrame frame(env);
    jclass cls = env->GetObjectClass(call);
    jfieldID className = env->GetFieldID(cls, "className", "Ljava/lang/String;");
    jfieldID method = env->GetFieldID(cls, "method", "Ljava/lang/String;");
    jfieldID args = env->GetFieldID(cls, "args", "[Ljava/lang/Object;");
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    JavaCall out;
    out.className = javaText(env, static_cast<jstring>(env->GetObjectField(call, className)));
    out.method = javaText(env, static_cast<jstring>(env->GetObjectField(call, method)));
    auto text = static_cast<jstring>(env->CallObjectMethod(call, toString));
    // If toString throws, the text stays empty and the arguments are still read.
    if (!failOnJavaException(env, "Call.toString")) out.text = javaText(env, text);
    auto array = static_cast<jobjectArray>(env->GetObjectField(call, args));
    for (jsize i = 0, n = env->GetArrayLength(array); i < n; i++) {
        // A frame per argument keeps the references from piling up over a long list; the converted
        // value is a C++ copy and survives it.
        LocalFrame element(env, 8);
        out.args.push_back(JavaValue::fromJava(env, env->GetObjectArrayElement(array, i)));
    }
    return out;
}

} // namespace

void JavaSide::answerBoolean(const std::string& cls, const std::string& method, bool value) {
    setAnswer(cls, method, JavaValue::boolean(value));
}
void JavaSide::answerInt(const std::string& cls, const std::string& method, int32_t value) {
    setAnswer(cls, method, JavaValue::integer(value));
}
void JavaSide::answerLong(const std::string& cls, const std::string& method, int64_t value) {
    setAnswer(cls, method, JavaValue::longValue(value));
}
void JavaSide::answerDouble(const std::string& cls, const std::string& method, double value) {
    setAnswer(cls, method, JavaValue::doubleValue(value));
}
void JavaSide::answerString(const std::string& cls, const std::string& method, const std::string& value) {
    setAnswer(cls, method, JavaValue::string(value));
}
void JavaSide::answerMap(const std::string& cls, const std::string& method, const JavaValue::Map& value) {
    setAnswer(cls, method, JavaValue::map(value));
}
void JavaSide::answerNull(const std::string& cls, const std::string& method) {
    setAnswer(cls, method, JavaValue::null());
}

// Frees only the two name strings made here; the value belongs to the caller's frame and stays
// usable afterwards.
void JavaSide::answerObject(const std::string& cls, const std::string& method, jobject value) {
    JNIEnv* env = JavaVm::env();
    LocalFrame frame(env);
    callStatic(env, kJournal, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/Object;)V",
               {env->NewStringUTF(cls.c_str()), env->NewStringUTF(method.c_str()), value});
}

void JavaSide::answerThrow(const std::string& cls, const std::string& method,
                           const std::string& exceptionClass, const std::string& message) {
    JNIEnv* env = JavaVm::env();
    LocalFrame frame(env);
    // The exception object is stored through the same setter as an ordinary answer. If it can't be
    // constructed, newObject has already failed the test and the method keeps whatever answer it
    // had.
    if (jobject thrown = newObject(env, exceptionClass.c_str(), message)) answerObject(cls, method, thrown);
}

void JavaSide::answerContext(const std::string& assetRoot) {
    JNIEnv* env = JavaVm::env();
    LocalFrame frame(env);
    if (jobject context = newObject(env, "android/content/Context", assetRoot))
        answerObject("com/libKelvo/CoreManagerNative", "getContext", context);
}

std::vector<JavaCall> JavaSide::journal() {
    JNIEnv* env = JavaVm::env();
    LocalFrame frame(env);
    auto calls =
        static_cast<jobjectArray>(callStatic(env, kJournal, "calls", "()[Lstandin/Journal$Call;", {}));
    std::vector<JavaCall> out;
    // Null here means the Java call threw; the test failure is already recorded, and the caller
    // sees an empty journal.
    if (!calls) return out;
    for (jsize i = 0, n = env->GetArrayLength(calls); i < n; i++) {
        jobject call = env->GetObjectArrayElement(calls, i);
        out.push_back(readCall(env, call));
        // readCall cleans up after itself, so this is the one reference left per round; a long
        // journal would otherwise fill the frame.
        env->DeleteLocalRef(call);
    }
    return out;
}

std::vector<JavaCall> JavaSide::journal(const std::string& cls) {
    std::vector<JavaCall> out;
    // The loop keeps the temporary list alive until it ends, so matching entries can be moved out
    // instead of copied.
    for (JavaCall& c : journal())
        if (c.className == cls) out.push_back(std::move(c));
    return out;
}

std::vector<JavaCall> JavaSide::journal(const std::string& cls, const std::string& method) {
    std::vector<JavaCall> out;
    for (JavaCall& c : journal(cls))
        if (c.method == method) out.push_back(std::move(c));
    return out;
}

std::vector<std::string> JavaSide::journalTexts(const std::string& cls) {
    std::vector<std::string> out;
    for (const JavaCall& c : journal(cls)) out.push_back(c.text);
    return out;
}

void JavaSide::clearJournal() {
    JNIEnv* env = JavaVm::env();
    LocalFrame frame(env);
    callStatic(env, kJournal, "clearCalls", "()V", {});
}

void JavaSide::reset() {
    JNIEnv* env = JavaVm::env();
    LocalFrame frame(env);
    callStatic(env, kJournal, "reset", "()V", {});
}

// True means the thread was started, not that the method has finished or succeeded; failures
// during the run are collected by joinJavaThreads.
bool JavaSide::callOnJavaThread(const std::string& cls, const std::string& method,
                                const std::string& signature, const std::vector<JavaValue>& args) {
    JNIEnv* env = JavaVm::env();
    // Room for one reference per argument plus 16 for the classes, the array and the names: two
    // arguments ask for 18.
    LocalFrame frame(env, static_cast<jint>(args.size()) + 16);
    jclass objectClass = env->FindClass("java/lang/Object");
    jobjectArray boxed = env->NewObjectArray(static_cast<jsize>(args.size()), objectClass, nullptr);
    for (size_t i = 0; i < args.size(); i++) {
        jobject value = args[i].toJava(env);
        // The array holds objects, so primitives are boxed, and a null value leaves a null
        // element.
        env->SetObjectArrayElement(boxed, static_cast<jsize>(i), value);
        // The array now keeps the object alive, so the local reference can go.
        env->DeleteLocalRef(value);
    }
    jclass threads = env->FindClass("standin/JavaThreads");
    jmethodID start = env->GetStaticMethodID(
        threads, "start", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/Object;)V");
    env->CallStaticVoidMethod(threads, start, env->NewStringUTF(cls.c_str()),
                              env->NewStringUTF(method.c_str()), env->NewStringUTF(signature.c_str()), boxed);
    return !failOnJavaException(env, "start " + cls + "." + method + signature + " on a Java thread");
}

std::string JavaSide::joinJavaThreads() {
    JNIEnv* env = JavaVm::env();
    LocalFrame frame(env);
    auto failures =
        static_cast<jstring>(callStatic(env, "standin/JavaThreads", "joinAll", "()Ljava/lang/String;", {}));
    // If joinAll itself throws, callStatic records the failure and the null result reads as an
    // empty text.
    return javaText(env, failures);
}

} // namespace testing_support
