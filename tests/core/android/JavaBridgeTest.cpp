// The Java bridge on the real JVM: the start, one environment per thread (attached once,
// detached at the end only where the bridge attached it), both map conversions with a real
// java.util.HashMap, Java exceptions cleared with the default answered, and the toast.
#include "core/FileUtils.h"
#include "core/android/Toast.h"
#include "tests/core/android/BridgeTest.h"

#include <thread>

namespace {

using coretest::BridgeTest;
using kelvo::JNIHelper;
using testing_support::JavaSide;
using testing_support::JavaValue;
using testing_support::JavaVm;
using testing_support::LocalFrame;
using testing_support::takeJavaException;
using StringMap = std::unordered_map<std::string, std::string>;

// The slash-separated form is the one JNI class lookups take, and the same text is the key under
// which the test's Java side stores scripted answers and journals calls.
constexpr const char* kCore = "com/libKelvo/CoreManagerNative";

// Observes the end of a native thread after the bridge's own end-of-thread work: made
// before the thread's first getEnv, so it is destroyed after the bridge's handler. It
// records whether the thread was still attached, then detaches it if so.
struct ThreadEndProbe {
    // Stays null on a thread that never sets it, and the destructor then does nothing. Where it is
    // set, the bool must outlive the thread, which the join in the test guarantees.
    bool* attachedAtEnd = nullptr;
    ~ThreadEndProbe() {
        if (!attachedAtEnd) return;
        // GetEnv only asks and never attaches, so the probe cannot change the state it measures.
        JNIEnv* env = nullptr;
        *attachedAtEnd = JavaVm::vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK;
        // A thread that ends while still attached would leave its java.lang.Thread counted as
        // alive, and the later isAlive check would fail.
        if (*attachedAtEnd) JavaVm::vm()->DetachCurrentThread();
    }
};
thread_local ThreadEndProbe t_probe;

// Asks the Java Thread object, not the native thread, so another attached thread can still put the
// question after the worker has been joined. That requires a reference valid across threads.
bool isAlive(JNIEnv* env, jobject thread) {
    jclass cls = env->GetObjectClass(thread);
    const bool alive = env->CallBooleanMethod(thread, env->GetMethodID(cls, "isAlive", "()Z"));
    EXPECT_EQ(takeJavaException(env), "");
    env->DeleteLocalRef(cls);
    return alive;
}

// Returns a global reference that the caller must delete. A local one would be valid only on the
// thread that made it and would be gone once that thread detaches.
jobject currentJavaThread(JNIEnv* env) {
    jclass cls = env->FindClass("java/lang/Thread");
    jmethodID current = env->GetStaticMethodID(cls, "currentThread", "()Ljava/lang/Thread;");
    jobject thread = env->CallStaticObjectMethod(cls, current);
    EXPECT_EQ(takeJavaException(env), "");
    jobject global = env->NewGlobalRef(thread);
    env->DeleteLocalRef(thread);
    env->DeleteLocalRef(cls);
    return global;
}

class JavaBridgeTest : public BridgeTest {
protected:
    // A java.util.HashMap put together on the Java side, nulls included (null stands for a
    // null key or value).
    jobject javaMap(const std::vector<std::pair<const char*, const char*>>& pairs) {
        JNIEnv* e = env();
        jclass cls = e->FindClass("java/util/HashMap");
        jobject map = e->NewObject(cls, e->GetMethodID(cls, "<init>", "()V"));
        jmethodID put =
            e->GetMethodID(cls, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
        for (const auto& pair : pairs) {
            // HashMap accepts null both as key and as value, so a null pointer is passed on as a
            // Java null and not as an empty string.
            jstring key = pair.first ? e->NewStringUTF(pair.first) : nullptr;
            jstring value = pair.second ? e->NewStringUTF(pair.second) : nullptr;
            // put answers the value it replaced, or null for a new key. Releasing it with the key
            // and value keeps the number of local references flat however many pairs there are.
            jobject previous = e->CallObjectMethod(map, put, key, value);
            EXPECT_EQ(takeJavaException(e), "");
            if (previous) e->DeleteLocalRef(previous);
            if (key) e->DeleteLocalRef(key);
            if (value) e->DeleteLocalRef(value);
        }
        e->DeleteLocalRef(cls);
        // The result is a local reference owned by the caller, which is why the tests open a
        // LocalFrame before calling.
        return map;
    }
};

TEST_F(JavaBridgeTest, BeforeTheStartEveryBridgeAnswersItsDefault) {
    EXPECT_EQ(JNIHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JNIHelper::getEnv(), nullptr);
    EXPECT_EQ(JNIHelper::getContext(), nullptr);
    EXPECT_EQ(JNIHelper::findClass("java/util/HashMap"), nullptr);
    EXPECT_EQ(JNIHelper::map2JavaHashMap({{"a", "1"}}), nullptr);
    // The test's own env() works before the start, so these are real, filled Java objects. The
    // empty answers therefore come from the bridge having no VM and not from empty input.
    LocalFrame frame(env());
    EXPECT_TRUE(JNIHelper::javaHashMap2Map(javaMap({{"a", "1"}})).empty());
    EXPECT_TRUE(JNIHelper::javaHashMap2Map(javaMap({{"a", "1"}}), {"a"}).empty());
    EXPECT_EQ(JNIHelper::jstring2string(env()->NewStringUTF("text")), "");

    kelvo::Toast::makeText("no Java side yet");
    EXPECT_EQ(kelvo::FileUtils::getInstance()->getWritablePath(), "");
    EXPECT_TRUE(JavaSide::journal(kCore).empty());
    // One line out of the three that a complete toast logs: makeText gave up before reaching Java.
    EXPECT_EQ(logged("kelvo"), std::vector<std::string>{"makeText 11111111111111\n"});
}

TEST_F(JavaBridgeTest, TheStartKeepsTheVmContextAndClassLoader) {
    startBridge();
    EXPECT_EQ(logged("kelvo"), std::vector<std::string>{"setJavaVM\n"});
    EXPECT_EQ(JNIHelper::getJavaVM(), JavaVm::vm());
    EXPECT_EQ(JNIHelper::getEnv(), env());
    EXPECT_EQ(JavaSide::journalTexts(kCore), std::vector<std::string>{"getContext()"});

    LocalFrame frame(env());
    ASSERT_NE(JNIHelper::getContext(), nullptr);
    EXPECT_TRUE(env()->IsInstanceOf(JNIHelper::getContext(), env()->FindClass("android/content/Context")));
    // A local reference would die with the native call or frame that obtained it, while the
    // context has to last and serve other threads.
    EXPECT_EQ(env()->GetObjectRefType(JNIHelper::getContext()), JNIGlobalRefType);

    jclass core = JNIHelper::findClass(kCore);
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(env()->IsSameObject(core, env()->FindClass(kCore)));
    EXPECT_EQ(JNIHelper::findClass("com/libKelvo/NoSuchClass"), nullptr);
    // A failed class lookup raises a Java exception, and most JNI calls are not allowed while one
    // is pending, so findClass has to clear it before answering null.
    EXPECT_FALSE(env()->ExceptionCheck()) << "nothing is left pending";
}

TEST_F(JavaBridgeTest, ANativeThreadIsAttachedOnceAndDetachedAtItsEnd) {
    startBridge();
    struct Run {
        bool attachedElsewhere; // attached by other code before the bridge saw it
        bool attachedAtEnd;
    };
    // Both runs begin with attachedAtEnd true. The first expects false, so it passes only if the
    // probe really ran and found the thread detached.
    for (Run run : {Run{false, true}, Run{true, true}}) {
        SCOPED_TRACE(run.attachedElsewhere ? "attached elsewhere" : "attached by the bridge");
        jobject javaThread = nullptr;
        bool aliveWhileRunning = false;
        std::thread worker([&] {
            // Keep this ahead of any getEnv call: the first use of t_probe on this thread fixes
            // its place in the destruction order.
            t_probe.attachedAtEnd = &run.attachedAtEnd;
            JNIEnv* own = nullptr;
            if (run.attachedElsewhere) own = JavaVm::env();
            // Checks the starting state without altering it. If the thread were already attached
            // in the first run, the bridge's own attach would go untested.
            EXPECT_EQ(JavaVm::vm()->GetEnv(reinterpret_cast<void**>(&own), JNI_VERSION_1_4),
                      run.attachedElsewhere ? JNI_OK : JNI_EDETACHED);
            JNIEnv* first = JNIHelper::getEnv();
            ASSERT_NE(first, nullptr);
            JNIEnv* again = nullptr;
            EXPECT_EQ(JavaVm::vm()->GetEnv(reinterpret_cast<void**>(&again), JNI_VERSION_1_4), JNI_OK);
            EXPECT_EQ(again, first);
            javaThread = currentJavaThread(first);
            EXPECT_EQ(JNIHelper::getEnv(), first);
            // Equal JNIEnv pointers alone would not rule out a detach and a new attach, since an
            // address can be reused. A second attach would create a different Thread object.
            jobject sameThread = currentJavaThread(first);
            EXPECT_TRUE(first->IsSameObject(javaThread, sameThread)) << "attached only once";
            first->DeleteGlobalRef(sameThread);
            aliveWhileRunning = isAlive(first, javaThread);
        });
        // Thread-local destructors finish before join returns, so attachedAtEnd is final and can
        // be read without a lock.
        worker.join();
        EXPECT_TRUE(aliveWhileRunning);
        // The bridge detached the thread it attached, and only that one.
        EXPECT_EQ(run.attachedAtEnd, run.attachedElsewhere);
        EXPECT_FALSE(isAlive(env(), javaThread));
        env()->DeleteGlobalRef(javaThread);
    }
}

TEST_F(JavaBridgeTest, NativeMapsBecomeJavaHashMaps) {
    startBridge();
    LocalFrame frame(env());
    const StringMap native = {{"appid", "1001"}, {"name", "中文 text"}, {"", ""}, {"k=v&x", "a#b"}};
    jobject map = JNIHelper::map2JavaHashMap(native);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(env()->IsInstanceOf(map, env()->FindClass("java/util/HashMap")));
    const JavaValue::Map expected(native.begin(), native.end());
    // Read back through the test's own converter first, so that a mistake made alike in both of
    // the bridge's directions cannot cancel itself out in the round trip below.
    EXPECT_EQ(JavaValue::fromJava(env(), map).asMap(), expected);

    // An empty native map gives an empty HashMap; null is kept for failure.
    jobject empty = JNIHelper::map2JavaHashMap({});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(JavaValue::fromJava(env(), empty).asMap().empty());
    EXPECT_EQ(JNIHelper::javaHashMap2Map(map), native); // and back
}

TEST_F(JavaBridgeTest, JavaMapsLoseEntriesWithANullKeyOrValue) {
    startBridge();
    LocalFrame frame(env());
    jobject map =
        javaMap({{"kept", "yes"}, {"noValue", nullptr}, {nullptr, "noKey"}, {"中", "文"}, {"", "blank"}});
    // Of the five entries, the one with a null value and the one with a null key drop out. The
    // empty string is an ordinary key and stays.
    EXPECT_EQ(JNIHelper::javaHashMap2Map(map), (StringMap{{"kept", "yes"}, {"中", "文"}, {"", "blank"}}));
    // Five keys asked, two entries back: "missing" is not in the map, "noValue" holds null, and
    // the repeated "kept" counts once.
    EXPECT_EQ(JNIHelper::javaHashMap2Map(map, {"kept", "missing", "noValue", "kept", "中"}),
              (StringMap{{"kept", "yes"}, {"中", "文"}}));
    // An empty key list selects nothing; it does not mean the whole map.
    EXPECT_TRUE(JNIHelper::javaHashMap2Map(map, {}).empty());
    jobject nothing = nullptr;
    EXPECT_TRUE(JNIHelper::javaHashMap2Map(nothing).empty());
    EXPECT_NE(env()->GetObjectRefType(map), JNIInvalidRefType) << "the caller's reference stays";
    EXPECT_EQ(JNIHelper::jstring2string(env(), nullptr), "");
    // The cast only supplies a non-null pointer. With a null environment the function must return
    // before it touches the string.
    EXPECT_EQ(JNIHelper::jstring2string(nullptr, static_cast<jstring>(map)), "");
}

// A native thread has no Java caller whose return would free local references, so they pile up
// until it detaches. Keeping one key and one value per entry would reach 10000 here, far beyond
// the 16 that JNI guarantees.
TEST_F(JavaBridgeTest, LargeMapsConvertOnANativeThreadWithinItsLocalReferences) {
    startBridge();
    StringMap native;
    for (int i = 0; i < 5000; i++) native["key" + std::to_string(i)] = std::to_string(i * 7);
    std::vector<std::string> keys;
    // Takes the even numbers, 2500 keys ending at key4998, whose value is 34986.
    for (int i = 0; i < 5000; i += 2) keys.push_back("key" + std::to_string(i));
    StringMap back;
    StringMap picked;
    std::thread worker([&] {
        jobject map = JNIHelper::map2JavaHashMap(native);
        ASSERT_NE(map, nullptr);
        back = JNIHelper::javaHashMap2Map(map);
        picked = JNIHelper::javaHashMap2Map(map, keys);
        // Must happen on the worker, because a local reference belongs to the thread that created
        // it.
        JNIHelper::getEnv()->DeleteLocalRef(map);
    });
    worker.join();
    EXPECT_EQ(back, native);
    ASSERT_EQ(picked.size(), keys.size());
    EXPECT_EQ(picked.at("key4998"), std::to_string(4998 * 7));
    // The fixture fails the test on any checked-JNI warning (local references included).
}

TEST_F(JavaBridgeTest, AJavaExceptionIsClearedAndTheDefaultAnswered) {
    JavaSide::answerThrow(kCore, "getWritablePath", "java/lang/IllegalStateException", "no storage");
    JavaSide::answerThrow(kCore, "makeText", "java/lang/RuntimeException", "no toast");
    startBridge();
    kelvo::FileUtils* files = kelvo::FileUtils::getInstance();
    EXPECT_EQ(files->getWritablePath(), "");
    EXPECT_FALSE(env()->ExceptionCheck());
    kelvo::Toast::makeText("shown?");
    EXPECT_FALSE(env()->ExceptionCheck());
    // The last of the toast's three lines shows that makeText ran to its end despite the
    // exception.
    EXPECT_EQ(logged("kelvo").back(), "makeText 33333333333333\n");

    // An empty or failed answer is asked again next time.
    JavaSide::answerString(kCore, "getWritablePath", "/data/app/files");
    EXPECT_EQ(files->getWritablePath(), "/data/app/files/");
    // Two calls: the one that threw and the one that succeeded. The empty answer was not cached.
    EXPECT_EQ(JavaSide::journal(kCore, "getWritablePath").size(), 2u);
}

TEST_F(JavaBridgeTest, TheToastGoesToTheJavaSide) {
    startBridge();
    // Drops the line logged by the start, so the exact list below holds the toast's lines alone.
    ndk::LogSink::clear();
    kelvo::Toast::makeText("关卡 12 解锁!");
    const auto calls = JavaSide::journal(kCore, "makeText");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.at(0).asString(), "关卡 12 解锁!");
    EXPECT_EQ(logged("kelvo"),
              (std::vector<std::string>{"makeText 11111111111111\n", "makeText 222222222222222\n",
                                        "makeText 33333333333333\n"}));
}

// The characters Java holds in a string, as UTF-16 units.
std::u16string javaUnits(JNIEnv* e, jstring s) {
    // Reads UTF-16 units so that no UTF-8 conversion can hide a difference. The length is taken
    // separately because the array need not end in a NUL and may contain one.
    const jchar* chars = e->GetStringChars(s, nullptr);
    std::u16string out(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(e->GetStringLength(s)));
    e->ReleaseStringChars(s, chars);
    return out;
}

// Native text of any kind reaches Java as the characters it stands for: 4-byte UTF-8 as a
// surrogate pair, the VM's own modified UTF-8 (what jstring2string hands out) unchanged in
// meaning, and bytes that are no character as U+FFFD. The checked JVM warns of nothing.
TEST_F(JavaBridgeTest, NativeTextOfAnyKindBecomesItsCharactersInJava) {
    startBridge();
    // Both texts are string objects because some cases contain a NUL, which a plain pointer would
    // treat as the end.
    struct Case {
        const char* what;
        std::string native;
        std::u16string java;
    };
    // The VM's emoji is two 3-byte groups, ED A0 BD for D83D and ED B8 80 for DE00, which together
    // make U+1F600. The cut E4 B8 is a valid beginning and gives one U+FFFD, while C1 BF and F4 90
    // 80 80 can begin no character and give one for each byte. Literals are split before a "b"
    // because a hex escape would otherwise swallow it as another digit.
    const Case cases[] = {
        {"ASCII", "level 12", u"level 12"},
        {"two- and three-byte", "\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87", u"\u00E9t\u00E9 \u4E2D\u6587"},
        {"emoji", "ok \xF0\x9F\x98\x80!", u"ok \U0001F600!"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"the VM's emoji", "\xED\xA0\xBD\xED\xB8\x80", u"\U0001F600"},
        {"the VM's NUL", "a\xC0\x80" "b", std::u16string(u"a\0b", 3)},
        {"a NUL byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"a stray byte", "a\xFF" "b", u"a\uFFFD" "b"},
        {"a cut sequence", "\xE4\xB8", u"\uFFFD"},
        {"an overlong form", "\xC1\xBF", u"\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"empty", "", u""},
    };
    for (const Case& c : cases) {
        LocalFrame frame(env());
        jstring s = JNIHelper::string2jstring(env(), c.native);
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(javaUnits(env(), s), c.java) << c.what;
        // There and back and there again: the same characters.
        jstring again = JNIHelper::string2jstring(env(), JNIHelper::jstring2string(env(), s));
        // jstring2string gives the emoji as two 3-byte surrogates, so this pass feeds the VM's own
        // form back in.
        EXPECT_EQ(javaUnits(env(), again), c.java) << c.what;
    }
    EXPECT_EQ(JNIHelper::string2jstring(nullptr, "x"), nullptr);

    // The bridges take the same way: a toast and a map with an emoji.
    kelvo::Toast::makeText("win \xF0\x9F\x8E\x89");
    // U+1F389 is the pair D83C DF89, and each half is written as three bytes: ED A0 BC and ED BE
    // 89.
    EXPECT_EQ(JavaSide::journal(kCore, "makeText").at(0).args.at(0).asString(),
              "win \xED\xA0\xBC\xED\xBE\x89"); // as the VM hands it back
    LocalFrame frame(env());
    jobject map = JNIHelper::map2JavaHashMap({{"name", "\xF0\x9F\x98\x80"}});
    ASSERT_NE(map, nullptr);
    jclass cls = env()->GetObjectClass(map);
    // Fetches the value with Java's own get, leaving out the bridge's reverse conversion, so the
    // stored characters are compared directly. A missing key would show as null.
    jobject value = env()->CallObjectMethod(map, env()->GetMethodID(cls, "get", "(Ljava/lang/Object;)Ljava/lang/Object;"),
                                            env()->NewStringUTF("name"));
    EXPECT_EQ(takeJavaException(env()), "");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(javaUnits(env(), static_cast<jstring>(value)), u"\U0001F600");
}

} // namespace
