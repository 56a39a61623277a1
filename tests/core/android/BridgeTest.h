// Fixture of the Java bridge tests: the JVM harness, the log sink emptied, and the bridge
// started on the test's thread as the engine's start does (after the test scripted the
// Java side, since the start asks it for the context).
#pragma once

#include "core/android/JNIHelper.h"
#include "platform/android/Log.h"
#include "tests/support/JniCheck.h"
#include "tests/support/JvmTest.h"

namespace coretest {

class BridgeTest : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        ndk::LogSink::clear();
    }
    static void startBridge() { kelvo::JNIHelper::setJavaVM(testing_support::JavaVm::vm()); }

    // The texts of the log's entries under `tag`, in order.
    static std::vector<std::string> logged(const std::string& tag) {
        std::vector<std::string> out;
        for (const ndk::LogEntry& e : ndk::LogSink::entries())
            if (e.tag == tag) out.push_back(e.text);
        return out;
    }
};

} // namespace coretest
