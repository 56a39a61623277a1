// The JVM tests' fixture.
#include "tests/support/JvmTest.h"

#include <thread>

namespace testing_support {

// Prepares the JVM before each test and checks it afterwards. Java threads are joined before the
// console is read, so a warning from a late call still counts.
void JvmTest::SetUp() {
    EngineTest::SetUp();
    _env = JavaVm::env();
    ASSERT_NE(_env, nullptr);
    JavaVm::loadGameLibrary();
    JavaSide::reset();
    // Comes last, so that output from the set-up itself does not fail the test.
    JavaVm::clearWarnings();
}

bool JvmTest::untilAcrossThreads(const std::function<bool()>& done, int maxFrames) {
    return until(
        [&done] {
            std::this_thread::yield();
            return done();
        },
        maxFrames);
}

void JvmTest::TearDown() {
    EXPECT_EQ(JavaSide::joinJavaThreads(), "") << "a call on a Java thread failed";
    EXPECT_EQ(JavaVm::warnings(), "") << "the JVM printed a warning (see above)";
    EngineTest::TearDown();
}

} // namespace testing_support
