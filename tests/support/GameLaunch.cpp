// The whole game's launch for the tests.
#include "tests/support/GameLaunch.h"

#include "platform/android/Log.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#ifdef GAME_LAUNCH_WITHOUT_JVM
#include "core/FileUtils.h"
#include "core/android/FileUtilsAndroid.h"
#include "platform/android/AssetManager.h"
#else
#include "tests/support/JavaVm.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace testing_support {

// Builds a disposable world around each launch test: simulated time, a temporary folder holding
// separate writable paths for the engine and the SDK, and an asset source chosen at compile time.
// Stored values go in through the store helpers, then launch starts the application, and the
// waiting and log helpers observe what follows. SetUp has to finish before launch, because the
// start reads the folders and answers prepared here.
void GameLaunchTest::SetUp() {
    engine::Clock::useSimulated(kStartMillis, 0);
    // A writable array, not a string literal, because mkdtemp replaces the six X characters in
    // place with the name it picked.
    char pattern[] = "/tmp/gamelaunch-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    _state = pattern;
    std::filesystem::create_directories(_state + "/engine");
    std::filesystem::create_directories(_state + "/sdk");
    engine::FileUtils::getInstance()->setWritablePath(_state + "/engine");
    // Comes after the path change, so the settings are read from the fresh folder and not from the
    // one used before.
    engine::UserDefault::reloadForTesting();

#ifdef GAME_LAUNCH_WITHOUT_JVM
    // No Java side: the file service reads the assets folder itself.
    kelvo::FileUtils::getInstance()->setWritablePath(_state + "/sdk/");
    kelvo::FileUtilsAndroid::setAssetManager(ndk::assetManagerForFolder(GAME_ASSETS_DIR));
#else
    ASSERT_NE(JavaVm::env(), nullptr);
    JavaVm::loadGameLibrary();
    // The reset precedes the answers below, since it forgets every scripted answer.
    JavaSide::reset();
    JavaSide::answerContext(GAME_ASSETS_DIR);
    JavaSide::answerString("com/libKelvo/CoreManagerNative", "getWritablePath", _state + "/sdk");
    JavaVm::clearWarnings();
#endif
    ndk::LogSink::clear();
}

void GameLaunchTest::TearDown() {
#ifndef GAME_LAUNCH_WITHOUT_JVM
    // Joined first, so that warnings from those threads are counted below and none still runs when
    // the folder goes.
    EXPECT_EQ(JavaSide::joinJavaThreads(), "") << "a call on a Java thread failed";
    EXPECT_EQ(JavaVm::warnings(), "") << "the JVM printed a warning (see above)";
#endif
    std::error_code ec;
    // With an error code passed in, a failed removal neither throws nor fails the test.
    std::filesystem::remove_all(_state, ec);
}

bool GameLaunchTest::hasJavaSide() {
#ifdef GAME_LAUNCH_WITHOUT_JVM
    return false;
#else
    return true;
#endif
}

void GameLaunchTest::launch() {
#ifdef GAME_LAUNCH_WITHOUT_JVM
    ASSERT_TRUE(engine::Application::start(nullptr));
#else
    // A failed assertion leaves only this method: the first frame is skipped, but the calling test
    // goes on.
    ASSERT_TRUE(engine::Application::start(JavaVm::vm()));
#endif
    engine::FrameDriver::step();
}

void GameLaunchTest::storeBool(const std::string& key, bool value) {
    engine::UserDefault::getInstance()->setBoolForKey(key, value);
    // Without the flush, the value would be lost in reloadStoredFiles, which keeps only what is on
    // disk.
    engine::UserDefault::getInstance()->flush();
}

void GameLaunchTest::storeText(const std::string& key, const std::string& value) {
    engine::UserDefault::getInstance()->setStringForKey(key, value);
    engine::UserDefault::getInstance()->flush();
}

void GameLaunchTest::reloadStoredFiles() {
    engine::UserDefault::reloadForTesting();
}

// Other threads (the Java side's, the SDK's workers) get their turn between frames.
bool GameLaunchTest::until(const std::function<bool()>& done, int maxFrames) {
    return engine::FrameDriver::until(
        [&done] {
            std::this_thread::yield();
            return done();
        },
        maxFrames);
}

std::vector<std::string> GameLaunchTest::logged(const std::string& tag) {
    std::vector<std::string> out;
    for (const ndk::LogEntry& e : ndk::LogSink::entries())
        if (e.tag == tag) out.push_back(e.text);
    return out;
}

bool GameLaunchTest::inLog(const std::string& text) {
    return ndk::LogSink::text().find(text) != std::string::npos;
}

} // namespace testing_support
