// Fixture of the platform services' JVM tests: the JVM harness (JvmTest) with the app's
// context and a device identity answered by the Java side, the engine started as the app
// starts it (the start hands the VM to the Java bridge and the class loader to the engine's
// JNI layer), the launch's main-thread poster installed, and the log sink emptied.
//
// The identity's texts hold "&", "#", "=", "+" and a blank, so a test sees that they cannot
// change a request's fields.
#pragma once

#include "core/Thread.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Application.h"
#include "tests/support/JvmTest.h"

#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace services_test {

// The identity the Java side answers.
struct Identity {
    static constexpr const char* lsn = "L&7";
    static constexpr const char* imsi = "460#01";
    static constexpr const char* appid = "A 1";
    static constexpr const char* prjid = "P=2";
    static constexpr const char* mmid = "C3";
    static constexpr const char* imei = "86+00";
    static constexpr const char* model = "Model X";
};

class ServicesJvmTest : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        char pattern[] = "/tmp/servicesjvm-XXXXXX";
        _base = ::mkdtemp(pattern);
        std::filesystem::create_directories(_base + "/assets");
        std::filesystem::create_directories(_base + "/data");
        using testing_support::JavaSide;
        JavaSide::answerContext(_base + "/assets");
        JavaSide::answerString("com/libKelvo/CoreManagerNative", "getWritablePath", _base + "/data");
        const char* utils = "com/google/extra/platform/Utils";
        JavaSide::answerString(utils, "get_lsn", Identity::lsn);
        JavaSide::answerString(utils, "get_imsi", Identity::imsi);
        JavaSide::answerString(utils, "get_appid", Identity::appid);
        JavaSide::answerString(utils, "get_prjid", Identity::prjid);
        JavaSide::answerString(utils, "get_mmid", Identity::mmid);
        JavaSide::answerString(utils, "get_imei", Identity::imei);
        ndk::LogSink::clear();
        _app = std::make_unique<StartedApp>();
        ASSERT_TRUE(engine::Application::start(testing_support::JavaVm::vm()));
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
    }
    void TearDown() override {
        std::filesystem::remove_all(_base);
        JvmTest::TearDown();
    }

    // Calls a static method of the social stand-in that takes one boolean or one map.
    void socialStandIn(const char* method, bool on) {
        jclass cls = env()->FindClass("com/libSocial/SocialManagerNative");
        env()->CallStaticVoidMethod(cls, env()->GetStaticMethodID(cls, method, "(Z)V"), on ? JNI_TRUE : JNI_FALSE);
        ASSERT_FALSE(env()->ExceptionCheck());
        env()->DeleteLocalRef(cls);
    }
    void socialStandIn(const char* method, const testing_support::JavaValue::Map& map) {
        jclass cls = env()->FindClass("com/libSocial/SocialManagerNative");
        jobject arg = testing_support::JavaValue::map(map).toJava(env());
        env()->CallStaticVoidMethod(cls, env()->GetStaticMethodID(cls, method, "(Ljava/util/HashMap;)V"), arg);
        ASSERT_FALSE(env()->ExceptionCheck());
        env()->DeleteLocalRef(arg);
        env()->DeleteLocalRef(cls);
    }

    // The texts logged under `tag`, in order.
    static std::vector<std::string> logged(const std::string& tag) {
        std::vector<std::string> out;
        for (const ndk::LogEntry& e : ndk::LogSink::entries())
            if (e.tag == tag) out.push_back(e.text);
        return out;
    }
    // Whether any log line holds `text`.
    static bool inLog(const std::string& text) { return ndk::LogSink::text().find(text) != std::string::npos; }

    const std::string& base() const { return _base; }

private:
    struct StartedApp : engine::Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };

    std::string _base;
    std::unique_ptr<StartedApp> _app;
};

} // namespace services_test
