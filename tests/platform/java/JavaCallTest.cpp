// Calls into the Java stand-in as the system makes them: every kind of argument and result,
// maps both ways, scripted exceptions, the context's class loader, and the checked-JNI
// warnings that fail a test.
#include "tests/support/JniCheck.h"
#include "tests/support/JvmTest.h"

namespace {

using testing_support::JavaSide;
using testing_support::javaText;
using testing_support::JavaValue;
using testing_support::LocalFrame;
using testing_support::takeJavaException;

// Drives static Java methods through JNI and checks both ends: what the caller gets back and what
// the Java side wrote down. A test scripts answers through JavaSide, makes the call with env(),
// asks for an exception, and then reads the journal, where calls are kept by class in the order
// made. The exception check after a call is part of the pattern, because checked JNI warns when
// the next call comes without it. Local references made by the helpers live until the fixture's
// frame is released in TearDown.
constexpr const char* kUtils = "com/google/extra/platform/Utils";
constexpr const char* kAd = "com/libAD/ADManagerNative";
constexpr const char* kTj = "com/libTJ/DataTJManagerNative";

class JavaCallTest : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        // Opened after the base SetUp, since it needs env(). The helpers below create references
        // and delete none, so the frame holds them for the whole test.
        frame = std::make_unique<LocalFrame>(env(), 64);
    }
    void TearDown() override {
        // Released before the base class tears down, the reverse of SetUp, while env() can still
        // be used.
        frame.reset();
        JvmTest::TearDown();
    }

    // Looks the class up anew on each use and so returns a new local reference each time.
    jclass cls(const char* name) { return env()->FindClass(name); }
    jmethodID method(const char* c, const char* name, const char* signature) {
        jmethodID m = env()->GetStaticMethodID(cls(c), name, signature);
        // A missing method is reported but does not stop the test, and the null ID is still
        // returned to the caller.
        EXPECT_NE(m, nullptr) << c << "." << name << signature;
        return m;
    }
    jstring str(const char* text) { return env()->NewStringUTF(text); }
    jobject map(const JavaValue::Map& m) { return JavaValue::map(m).toJava(env()); }
    // Fails the test when the last call left an exception.
    void expectNoException() { EXPECT_EQ(takeJavaException(env()), ""); }
    // Calls the no-argument instance method `name` of `object` answering an object.
    jobject callObject(jobject object, const char* name, const char* signature) {
        // The method is looked up on the object's runtime class, so the caller can name an
        // interface method without knowing which class implements it.
        jobject out = env()->CallObjectMethod(
            object, env()->GetMethodID(env()->GetObjectClass(object), name, signature));
        expectNoException();
        return out;
    }

    std::unique_ptr<LocalFrame> frame;
};

TEST_F(JavaCallTest, PrimitiveResultsComeFromScriptedAnswersOrDefaults) {
    jmethodID netState = method(kUtils, "get_net_state", "()I");
    EXPECT_EQ(env()->CallStaticIntMethod(cls(kUtils), netState), 0);
    expectNoException();
    JavaSide::answerInt(kUtils, "get_net_state", 2);
    EXPECT_EQ(env()->CallStaticIntMethod(cls(kUtils), netState), 2);
    expectNoException();

    // Wider than 32 bits, so an answer cut down to an int would come back as 0x34567890 and fail.
    JavaSide::answerLong(kUtils, "getElapsedRealtime", 0x1234567890LL);
    EXPECT_EQ(env()->CallStaticLongMethod(cls(kUtils), method(kUtils, "getElapsedRealtime", "()J")),
              0x1234567890LL);
    expectNoException();

    jmethodID installed = method(kUtils, "checkAppInstall", "(Ljava/lang/String;)Z");
    EXPECT_FALSE(env()->CallStaticBooleanMethod(cls(kUtils), installed, str("com.tencent.mm")));
    expectNoException();
    JavaSide::answerBoolean(kUtils, "checkAppInstall", true);
    EXPECT_TRUE(env()->CallStaticBooleanMethod(cls(kUtils), installed, str("com.tencent.mm")));
    expectNoException();

    auto calls = JavaSide::journal(kUtils);
    // Two calls of get_net_state, one of getElapsedRealtime and two of checkAppInstall. Looking up
    // methods and scripting answers leave no entries.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].method, "get_net_state");
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[4].method, "checkAppInstall");
    EXPECT_EQ(calls[4].args.at(0).asString(), "com.tencent.mm");
}

TEST_F(JavaCallTest, TextResultsIncludingNullAndNonAscii) {
    jmethodID imei = method(kUtils, "get_imei", "()Ljava/lang/String;");
    auto call = [&] {
        auto s = static_cast<jstring>(env()->CallStaticObjectMethod(cls(kUtils), imei));
        expectNoException();
        return s;
    };
    EXPECT_EQ(javaText(env(), call()), "");
    JavaSide::answerString(kUtils, "get_imei", "86-é-中");
    EXPECT_EQ(javaText(env(), call()), "86-é-中");
    JavaSide::answerNull(kUtils, "get_imei");
    // Compares the reference itself, which keeps a null answer apart from the empty text of the
    // unscripted call.
    EXPECT_EQ(call(), nullptr);
}

TEST_F(JavaCallTest, EveryKindOfArgumentIsRecorded) {
    // Doubles and ints alternate in this signature, so arguments that were mixed up or read at the
    // wrong width would show in the journal.
    env()->CallStaticVoidMethod(cls(kTj), method(kTj, "pay", "(DLjava/lang/String;IDI)V"), 1.5, str("gem"), 3,
                                0.25, 7);
    expectNoException();
    // The literals must be written as doubles: arguments pass through C varargs unconverted, and a
    // plain 6 would be read as the wrong type.
    env()->CallStaticVoidMethod(cls(kTj), method(kTj, "pay", "(DDI)V"), 6.0, 60.0, 2);
    expectNoException();
    env()->CallStaticVoidMethod(cls(kTj), method(kTj, "event", "(Ljava/lang/String;Ljava/lang/String;)V"),
                                str("quick_charge"), nullptr);
    expectNoException();
    jbyteArray bytes = env()->NewByteArray(3);
    // A jbyte is signed while the journal's bytes are compared as unsigned, so -2 is expected back
    // as 0xfe, that is 256 - 2 = 254.
    const jbyte content[] = {1, -2, 127};
    env()->SetByteArrayRegion(bytes, 0, 3, content);
    env()->CallStaticVoidMethod(cls(kAd), method(kAd, "copyAndInstall", "(Ljava/lang/String;[B)V"),
                                str("p.apk"), bytes);
    expectNoException();
    const char* extra = "com/google/extra/Extra";
    env()->CallStaticVoidMethod(cls(extra), method(extra, "openActivityWeb", "(Ljava/lang/String;IIII)V"),
                                str("u"), 1, -2, 3, 2147483647);
    expectNoException();

    // Both overloads of pay are listed under the one name. Text is quoted and null is not, which
    // tells a null from the text "null".
    EXPECT_EQ(JavaSide::journalTexts(kTj),
              (std::vector<std::string>{"pay(1.5, \"gem\", 3, 0.25, 7)", "pay(6.0, 60.0, 2)",
                                        "event(\"quick_charge\", null)"}));
    auto pay = JavaSide::journal(kTj, "pay").at(0);
    EXPECT_EQ(pay.args.at(0).asDouble(), 1.5);
    EXPECT_EQ(pay.args.at(2).asInt(), 3);
    EXPECT_TRUE(JavaSide::journal(kTj, "event").at(0).args.at(1).isNull());
    EXPECT_EQ(JavaSide::journal(kAd, "copyAndInstall").at(0).args.at(1).asBytes(),
              (JavaValue::Bytes{1, 0xfe, 127}));
    EXPECT_EQ(JavaSide::journalTexts(extra),
              std::vector<std::string>{"openActivityWeb(\"u\", 1, -2, 3, 2147483647)"});
}

TEST_F(JavaCallTest, MapsGoToJavaAsCopies) {
    jobject item = map({{"agent", "Tesmo"}, {"id", "7"}});
    env()->CallStaticVoidMethod(cls(kAd), method(kAd, "loadAd", "(Ljava/util/HashMap;)V"), item);
    expectNoException();
    // The caller changes its map afterwards: the journal keeps what was passed.
    jclass hashMap = env()->GetObjectClass(item);
    jmethodID put =
        env()->GetMethodID(hashMap, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    // `put` returns the value it replaced, hence the call for an object result; that result is not
    // needed.
    env()->CallObjectMethod(item, put, str("id"), str("8"));
    expectNoException();

    auto calls = JavaSide::journal(kAd, "loadAd");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.at(0).asMap(), (JavaValue::Map{{"agent", "Tesmo"}, {"id", "7"}}));
    EXPECT_EQ(calls[0].text, "loadAd({agent=Tesmo, id=7})");
}

TEST_F(JavaCallTest, MapsComeBackFromJava) {
    jmethodID screenSize = method(kAd, "getScreenSize", "()Ljava/util/HashMap;");
    jobject empty = env()->CallStaticObjectMethod(cls(kAd), screenSize);
    expectNoException();
    ASSERT_NE(empty, nullptr) << "an unscripted map answer is an empty map";
    EXPECT_EQ(JavaValue::fromJava(env(), empty).asMap(), JavaValue::Map{});

    JavaSide::answerMap(kAd, "getScreenSize", {{"width", "720"}, {"height", "1280"}});
    jobject size = env()->CallStaticObjectMethod(cls(kAd), screenSize);
    expectNoException();
    // Read as the native side reads a Java map: entrySet, iterator, getKey and getValue.
    jobject it =
        callObject(callObject(size, "entrySet", "()Ljava/util/Set;"), "iterator", "()Ljava/util/Iterator;");
    jmethodID hasNext = env()->GetMethodID(env()->GetObjectClass(it), "hasNext", "()Z");
    JavaValue::Map read;
    // The answer of hasNext is stored first so that the exception check comes before the decision
    // to go on.
    while (true) {
        bool more = env()->CallBooleanMethod(it, hasNext);
        expectNoException();
        if (!more) break;
        // Each pass makes six references: the entry, key and value, and a class for each
        // callObject. They are released per pass, so the size of the map does not matter; the text
        // is copied into `read` before that.
        LocalFrame entryFrame(env(), 8);
        jobject entry = callObject(it, "next", "()Ljava/lang/Object;");
        auto key = static_cast<jstring>(callObject(entry, "getKey", "()Ljava/lang/Object;"));
        auto value = static_cast<jstring>(callObject(entry, "getValue", "()Ljava/lang/Object;"));
        read[javaText(env(), key)] = javaText(env(), value);
    }
    EXPECT_EQ(read, (JavaValue::Map{{"width", "720"}, {"height", "1280"}}));

    // Each answer is a fresh copy: a caller changing one does not change the next.
    env()->CallVoidMethod(size, env()->GetMethodID(env()->GetObjectClass(size), "clear", "()V"));
    expectNoException();
    jobject again = env()->CallStaticObjectMethod(cls(kAd), screenSize);
    expectNoException();
    // Both entries are there although the previous answer was emptied.
    EXPECT_EQ(JavaValue::fromJava(env(), again).asMap().size(), 2u);
}

TEST_F(JavaCallTest, AMapWithANullValueCanBeScripted) {
    const char* social = "com/libSocial/SocialManagerNative";
    jobject info = map({{"nickname", "cat"}});
    jmethodID put = env()->GetMethodID(env()->GetObjectClass(info), "put",
                                       "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    env()->CallObjectMethod(info, put, str("head"), nullptr);
    expectNoException();
    // The Java map itself is handed over as the answer, with the null put in by hand above.
    JavaSide::answerObject(social, "getUserInfo", info);
    jobject answer = env()->CallStaticObjectMethod(
        cls(social), method(social, "getUserInfo", "(I)Ljava/util/HashMap;"), 1);
    expectNoException();
    jmethodID size = env()->GetMethodID(env()->GetObjectClass(answer), "size", "()I");
    EXPECT_EQ(env()->CallIntMethod(answer, size), 2);
    expectNoException();
    // The Java map has two entries, as its size shows, but the conversion leaves out the one whose
    // value is null.
    EXPECT_EQ(JavaValue::fromJava(env(), answer).asMap(), (JavaValue::Map{{"nickname", "cat"}}));
    EXPECT_EQ(JavaSide::journalTexts(social), std::vector<std::string>{"getUserInfo(1)"});
}

TEST_F(JavaCallTest, ScriptedExceptionsReachTheCallerAndAreCleared) {
    jmethodID init = method(kAd, "init", "()V");
    JavaSide::answerThrow(kAd, "init", "java/lang/IllegalStateException", "no ad service");
    env()->CallStaticVoidMethod(cls(kAd), init);
    ASSERT_TRUE(env()->ExceptionCheck());
    EXPECT_EQ(takeJavaException(env()), "java.lang.IllegalStateException: no ad service");

    // A checked exception too, from a method that declares none.
    JavaSide::answerThrow(kUtils, "get_net_state", "java/io/IOException", "offline");
    // The result is ignored, as it means nothing while an exception is pending.
    env()->CallStaticIntMethod(cls(kUtils), method(kUtils, "get_net_state", "()I"));
    EXPECT_EQ(takeJavaException(env()), "java.io.IOException: offline");

    // The call was recorded; after the clear, Java is called as usual.
    EXPECT_EQ(JavaSide::journal(kAd, "init").size(), 1u);
    // Drops both the scripted exception and the journal: the next init returns normally, and the
    // count is 1 again instead of 2.
    JavaSide::reset();
    env()->CallStaticVoidMethod(cls(kAd), init);
    expectNoException();
    EXPECT_EQ(JavaSide::journal(kAd, "init").size(), 1u);
}

TEST_F(JavaCallTest, AnUncheckedExceptionIsAJniWarning) {
    env()->CallStaticIntMethod(cls(kUtils), method(kUtils, "get_net_state", "()I"));
    // Nothing was thrown by the call above. The warning comes from making another JNI call without
    // asking.
    env()->FindClass("java/lang/String"); // without asking whether the call threw
    std::string warnings = testing_support::JavaVm::warnings();
    EXPECT_NE(warnings.find("WARNING"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("without checking exceptions"), std::string::npos) << warnings;
    // These warnings were provoked on purpose and are removed, since any left over would fail the
    // test.
    testing_support::JavaVm::clearWarnings();
}

TEST_F(JavaCallTest, TheContextLoaderTakesSlashNames) {
    const char* core = "com/libKelvo/CoreManagerNative";
    jobject context =
        env()->CallStaticObjectMethod(cls(core), method(core, "getContext", "()Landroid/content/Context;"));
    expectNoException();
    ASSERT_NE(context, nullptr);
    jobject loader = callObject(context, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jmethodID loadClass = env()->GetMethodID(env()->GetObjectClass(loader), "loadClass",
                                             "(Ljava/lang/String;)Ljava/lang/Class;");
    // Java's own loaders expect dots in loadClass; this one has to accept both spellings.
    for (const char* name : {"java/util/HashMap", "com/libAD/ADManagerNative", "com.libAD.ADManagerNative"}) {
        jobject loaded = env()->CallObjectMethod(loader, loadClass, str(name));
        expectNoException();
        // FindClass takes only slashes, so the dotted name is converted before the two classes are
        // compared.
        std::string slashName = name;
        for (char& c : slashName)
            if (c == '.') c = '/';
        // Two references to one class need not be equal as pointers, so JNI is asked whether they
        // are the same object.
        EXPECT_TRUE(env()->IsSameObject(loaded, cls(slashName.c_str()))) << name;
    }
    env()->CallObjectMethod(loader, loadClass, str("com/libAD/Missing"));
    // Asked for with slashes but reported with dots: the name was converted before the search
    // failed.
    EXPECT_EQ(takeJavaException(env()), "java.lang.ClassNotFoundException: com.libAD.Missing");
}

} // namespace
