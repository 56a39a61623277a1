// Natives called by the Java side from its own threads: the call arrives on a Java thread
// and hands its work to the main thread through the engine's queue, drained by the frames.
// No system native exists yet in this test, so the test binds its own implementations with
// RegisterNatives on the app classes' declarations.
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "tests/support/JniCheck.h"
#include "tests/support/JvmTest.h"

#include <gtest/gtest-spi.h>

#include <atomic>
#include <thread>

namespace {

using testing_support::JavaSide;
using testing_support::JavaValue;
using testing_support::LocalFrame;

// What the test natives saw.
struct Seen {
    // Stored by the native while it is still on the Java thread, before it posts its work, so the
    // value is in place by the time the posted work runs. The other fields are filled on the
    // thread that drains the queue.
    std::thread::id nativeThread;
    std::thread::id handlerThread;
    std::string text;
    JavaValue::Map map;
    int number = 0;
    // Set last by the posted work, after the handler's fields, so a test that reads true finds the
    // rest already filled.
    std::atomic<bool> handled{false};

    // The one Seen object is global and outlives each test. Without this, handled would still be
    // true from an earlier test and a wait for it would end at once.
    void reset() {
        nativeThread = handlerThread = std::thread::id();
        text.clear();
        map.clear();
        number = 0;
        handled = false;
    }
};
Seen seen;

// Callable from any thread: the work only enters the scheduler's queue here. It runs later, and
// the thread noted is the one that drains the queue, not the caller's.
void postToMainThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([work = std::move(work)] {
        work();
        seen.handlerThread = std::this_thread::get_id();
        seen.handled = true;
    });
}

// The text is copied out of the jstring before posting, because a JNI local reference is valid
// only on its own thread and only until the native returns. The posted lambda carries the
// std::string copy.
void JNICALL customAction(JNIEnv* env, jclass, jstring action) {
    std::string text = testing_support::javaText(env, action);
    seen.nativeThread = std::this_thread::get_id();
    postToMainThread([text] { seen.text = text; });
}

// As with customAction, the Java map becomes a C++ value on the calling thread, and only that copy
// and the plain integer cross to the main thread.
void JNICALL loginResult(JNIEnv* env, jclass, jint type, jobject result) {
    JavaValue::Map map = JavaValue::fromJava(env, result).asMap();
    seen.nativeThread = std::this_thread::get_id();
    postToMainThread([type, map] {
        seen.number = type;
        seen.map = map;
    });
}

// Name and signature must match a native declaration of the class exactly, or RegisterNatives
// fails. The frame releases the class reference on return. A failed ASSERT returns only from this
// helper, so the test goes on to its call with the failure recorded.
void registerNative(JNIEnv* env, const char* cls, const char* name, const char* signature, void* fn) {
    LocalFrame frame(env);
    JNINativeMethod method{const_cast<char*>(name), const_cast<char*>(signature), fn};
    jclass c = env->FindClass(cls);
    ASSERT_EQ(env->RegisterNatives(c, &method, 1), JNI_OK) << cls << "." << name << signature;
}

class JavaThreadTest : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        seen.reset();
    }
};

TEST_F(JavaThreadTest, ANativeCalledOnAJavaThreadReachesTheMainThread) {
    registerNative(env(), "com/libPH/PHManagetNative", "nativeSetCustomerAction", "(Ljava/lang/String;)V",
                   reinterpret_cast<void*>(&customAction));
    ASSERT_TRUE(JavaSide::callOnJavaThread("com/libPH/PHManagetNative", "nativeSetCustomerAction",
                                           "(Ljava/lang/String;)V", {JavaValue::string("a=1,b=2")}));
    // Joining first makes the next check certain: the native has returned and its work is queued,
    // but no frame has run to drain it. An empty string means that no Java thread reported a
    // failure.
    EXPECT_EQ(JavaSide::joinJavaThreads(), "");
    EXPECT_FALSE(seen.handled) << "the work waits for the main thread's next frame";

    frames(1);
    ASSERT_TRUE(seen.handled);
    EXPECT_NE(seen.nativeThread, std::this_thread::get_id());
    EXPECT_EQ(seen.handlerThread, std::this_thread::get_id());
    EXPECT_EQ(seen.text, "a=1,b=2");
}

TEST_F(JavaThreadTest, FramesRunWhileTheJavaThreadCallsWithAMap) {
    registerNative(env(), "com/libSocial/SocialManagerNative", "nativeOnLoginResult",
                   "(ILjava/util/HashMap;)V", reinterpret_cast<void*>(&loginResult));
    ASSERT_TRUE(JavaSide::callOnJavaThread("com/libSocial/SocialManagerNative", "nativeOnLoginResult",
                                           "(ILjava/util/HashMap;)V",
                                           {JavaValue::integer(4), JavaValue::map({{"openid", "o-1"}})}));
    // There is no join here, so frames run while the Java thread may still be inside its call. The
    // condition reads the atomic flag, and the other fields are looked at only after it holds.
    ASSERT_TRUE(untilAcrossThreads([] { return seen.handled.load(); }));
    EXPECT_EQ(seen.handlerThread, std::this_thread::get_id());
    EXPECT_EQ(seen.number, 4);
    EXPECT_EQ(seen.map, (JavaValue::Map{{"openid", "o-1"}}));
}

TEST_F(JavaThreadTest, ANativeWithoutImplementationFailsOnItsThread) {
    // libgame.so was loaded by the Java side; the call log's native is bound only by the host.
    ASSERT_TRUE(JavaSide::callOnJavaThread("standin/CallLog", "write", "(Ljava/lang/String;Ljava/lang/String;)V",
                                           {JavaValue::string("tag"), JavaValue::string("text")}));
    // The call itself started without trouble, so the link error shows only in the text that the
    // join collects from the thread.
    std::string failures = JavaSide::joinJavaThreads();
    EXPECT_NE(failures.find("write: java.lang.UnsatisfiedLinkError"), std::string::npos) << failures;
}

TEST_F(JavaThreadTest, AnUnknownMethodIsRefusedAtOnce) {
    // Passes only if the statement produces exactly one non-fatal failure whose message contains
    // the exception's name. The refusal comes from callOnJavaThread itself, with no join needed to
    // see it.
    EXPECT_NONFATAL_FAILURE(
        JavaSide::callOnJavaThread("com/libAD/ADManagerNative", "nativeOpenResult", "(I)V", {}),
        "NoSuchMethodException");
}

} // namespace
