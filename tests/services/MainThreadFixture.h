// Fixture of the services' tests whose results come back to the main thread: the engine's
// frames with the launch's main-thread poster installed, and a bounded pump that lets the
// workers run between frames.
#pragma once

#include "core/Thread.h"
#include "tests/support/EngineTest.h"

#include <chrono>
#include <thread>

namespace services_test {

class MainThreadFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
    }

    // Frames until `done()` holds (about ten seconds at most).
    static bool pumpUntil(const std::function<bool()>& done) {
        return until(
            [&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            10000);
    }
};

} // namespace services_test
