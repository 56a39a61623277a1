// Fixture of the tests that start the whole game as a phone does: the Java side has loaded
// libgame.so, the engine's start creates the game's application (AppDelegate) and launches
// it on the packed sample game, with stored files in a fresh folder and simulated time.
//
//   TEST_F(GameLaunchTest, ...) {
//       storeBool("FirstPlayGameTY_2", false);   // a second launch
//       launch();
//       EXPECT_TRUE(until([] { return runningRoot<HomeMain>() != nullptr; }));
//   }
//
// Each test case runs in its own process, so every singleton starts fresh.
//
// Built with GAME_LAUNCH_WITHOUT_JVM (the tests that run under the sanitizers), there is no
// Java side: the app's assets come from the build's assets folder directly and every Java
// call of the system does nothing; a test that needs the Java side skips itself there:
//
//   REQUIRE_JAVA_SIDE();
#pragma once

#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/events/TouchInjector.h"
#include "platform/engine/scene/Scene.h"
#ifndef GAME_LAUNCH_WITHOUT_JVM
#include "tests/support/JavaSide.h"
#endif

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class GameLaunchTest : public ::testing::Test {
protected:
    // 2026-01-01 10:00:00 local time (the simulated zone is UTC).
    static constexpr int64_t kStartMillis = 1767261600000LL;

    void SetUp() override;
    void TearDown() override;

    // The engine's start, then one frame.
    void launch();

    // Stored settings of the engine, written to disk before the launch reads them.
    static void storeBool(const std::string& key, bool value);
    static void storeText(const std::string& key, const std::string& value);
    // Drops what was set since the last flush and reads the stored file again (what a
    // killed process leaves to the next one).
    static void reloadStoredFiles();

    static void frames(int n) { engine::FrameDriver::frames(n); }
    static void seconds(double s) { engine::FrameDriver::seconds(s); }
    static bool until(const std::function<bool()>& done, int maxFrames = 600);
    static void tap(const engine::Vec2& point) { engine::TouchInjector::tap(point); }
    static void pressBack() { engine::TouchInjector::pressBack(); }

    // The running scene's first child cast to T (the screen root), or null.
    template <class T>
    static T* runningRoot() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    static std::string dump() { return engine::Director::getInstance()->dumpScene(); }

    // The log's texts under `tag`, in order.
    static std::vector<std::string> logged(const std::string& tag);
    static bool inLog(const std::string& text);

    const std::string& stateDir() const { return _state; }
    static bool hasJavaSide();

private:
    std::string _state;
};

} // namespace testing_support

#define REQUIRE_JAVA_SIDE()                                                                                      \
    do {                                                                                                         \
        if (!::testing_support::GameLaunchTest::hasJavaSide()) GTEST_SKIP() << "needs the Java side";            \
    } while (0)
