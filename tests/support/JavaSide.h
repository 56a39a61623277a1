// Typed access to the Java stand-in from C++ tests: script what an app method answers, read
// the journal of the calls the native side made, and have the Java side call a native
// method from a new Java thread.
//
//   JavaSide::answerInt("com/google/extra/platform/Utils", "get_net_state", 2);
//   JavaSide::answerThrow("com/libAD/ADManagerNative", "init", "java/lang/IllegalStateException", "no");
//   ... code under test calls Java ...
//   auto calls = JavaSide::journal("com/libAD/ADManagerNative", "loadAd");
//   EXPECT_EQ(calls.at(0).args.at(0).asMap().at("agent"), "Tesmo");
//
//   JavaSide::callOnJavaThread("com/libPH/PHManagetNative", "nativeSetCustomerAction",
//                              "(Ljava/lang/String;)V", {JavaValue::string("a=1")});
//   until(...);                          // pump frames while the Java thread runs
//   EXPECT_EQ(JavaSide::joinJavaThreads(), "");
//
// Class names are in slash form. A scripted answer holds for every later call of that
// method (and each of its overloads) until reset().
#pragma once

#include "tests/support/JavaValue.h"

#include <jni.h>

#include <string>
#include <vector>

namespace testing_support {

// One call recorded by the Java side.
struct JavaCall {
    std::string className;
    std::string method;
    std::vector<JavaValue> args;
    std::string text; // "method(1, \"a\", {k=v})", map keys sorted
};

class JavaSide {
public:
    static void answerBoolean(const std::string& cls, const std::string& method, bool value);
    static void answerInt(const std::string& cls, const std::string& method, int32_t value);
    static void answerLong(const std::string& cls, const std::string& method, int64_t value);
    static void answerDouble(const std::string& cls, const std::string& method, double value);
    static void answerString(const std::string& cls, const std::string& method, const std::string& value);
    static void answerMap(const std::string& cls, const std::string& method, const JavaValue::Map& value);
    static void answerNull(const std::string& cls, const std::string& method);
    // Any Java object (the caller keeps its own reference).
    static void answerObject(const std::string& cls, const std::string& method, jobject value);
    // The method throws a new `exceptionClass(message)`.
    static void answerThrow(const std::string& cls, const std::string& method,
                            const std::string& exceptionClass, const std::string& message);
    // CoreManagerNative.getContext answers a new context whose assets are under `assetRoot`.
    static void answerContext(const std::string& assetRoot);

    static std::vector<JavaCall> journal();
    static std::vector<JavaCall> journal(const std::string& cls);
    static std::vector<JavaCall> journal(const std::string& cls, const std::string& method);
    // The calls' texts of one class, in order.
    static std::vector<std::string> journalTexts(const std::string& cls);
    static void clearJournal();
    // Forgets the journal and every scripted answer.
    static void reset();

    // Starts `cls.method` (found by its JNI signature) on a new Java thread; false (and a
    // test failure) when there is no such method.
    static bool callOnJavaThread(const std::string& cls, const std::string& method,
                                 const std::string& signature, const std::vector<JavaValue>& args);
    // Waits for every started call; answers their failures, one line each ("" when none).
    static std::string joinJavaThreads();
};

} // namespace testing_support
