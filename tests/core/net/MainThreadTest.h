// Fixture of the tests whose work comes back to the main thread: the engine's frames
// (EngineTest) with the game's poster installed, as the launch installs it, so that
// kelvo::Thread::runOnAppMainThread from a worker queues the task for a later frame.
#pragma once

#include "core/Thread.h"
#include "tests/support/EngineTest.h"

#include <chrono>
#include <thread>

namespace nettest {

class MainThreadTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mainThread = std::this_thread::get_id();
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
    }

    // Runs frames until `done()` holds, giving the workers a moment between frames; false
    // when it did not hold within about ten seconds.
    static bool pumpUntil(const std::function<bool()>& done) {
        return until(
            [&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            10000);
    }

    std::thread::id mainThread;
};

} // namespace nettest
