// Fixture of the profile, level list and message-loop tests: simulated time, a running
// scene, and a fresh temporary folder that is both the stored settings' writable folder and
// the file service's only search path (so tests write the tables they need into it).
#pragma once

#include "core/Thread.h"
#include "tests/foundation/TableFiles.h"
#include "tests/support/EngineTest.h"

#include <json/json.h>

#include <string>

namespace foundation_test {

class ProfileFixture : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A simulated restart: the profile and the level list are dropped and the stored
    // settings are read again from their file, losing what was never flushed.
    static void restart();
    // The JSON stored (scrambled) under `key`, parsed; null when absent or not JSON.
    static Json::Value storedJson(const std::string& key);
    // Scrambles and stores `text` under `key`, then flushes.
    static void storeScrambled(const std::string& key, const std::string& text);
    // The main-thread poster as the start-up installs it: the engine's run-on-main-thread
    // queue. SetUp installs it; `after` (if any) runs after each task.
    static void installMainThreadPoster(std::function<void()> after = nullptr);

    TableFiles files;
};

} // namespace foundation_test
