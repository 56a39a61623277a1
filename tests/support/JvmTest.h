// Fixture of every JVM test: the engine's frames (EngineTest), the process's JVM with the
// Java side's journal and answers reset, and libgame.so loaded by the Java side so that
// natives bind by name. A test fails when the JVM printed a checked-JNI warning or a
// Java-thread call failed.
#pragma once

#include "tests/support/EngineTest.h"
#include "tests/support/JavaSide.h"
#include "tests/support/JavaVm.h"

namespace testing_support {

class JvmTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    JNIEnv* env() const { return _env; }

    // Steps frames until `done()` holds, letting other threads run between frames: for work
    // that a Java thread hands to the main thread. Answers whether it held within the bound.
    static bool untilAcrossThreads(const std::function<bool()>& done, int maxFrames = 100000);

private:
    JNIEnv* _env = nullptr;
};

} // namespace testing_support
