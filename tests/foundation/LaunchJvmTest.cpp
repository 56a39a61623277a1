// The application's launch as the engine's start runs it on the packed sample game: the
// order of its steps (seen in the Java side's journal and the log), the view and the frame
// loop, the main-thread poster, the tables, the daily renewal, and the lifecycle's
// background save, also before any screen exists and across a killed process.
#include "core/FileUtils.h"
#include "core/Thread.h"
#include "foundation/AppDelegate.h"
#include "foundation/CSingleton.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigTool.h"
#include "foundation/MainLayer.h"
#include "foundation/MapsLoader.h"
#include "platform/android/Log.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/director/GLView.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/support/GameLaunch.h"

#include <atomic>
#include <thread>

namespace {

using testing_support::GameLaunchTest;
using testing_support::JavaSide;

class LaunchTest : public GameLaunchTest {
protected:
    // The index of the first log line (from `from` on) whose tag is `tag` and whose text
    // holds `text`; -1 when there is none.
    static int logIndex(const std::string& tag, const std::string& text, int from = 0) {
        std::vector<ndk::LogEntry> entries = ndk::LogSink::entries();
        for (size_t i = static_cast<size_t>(from); i < entries.size(); ++i)
            if (entries[i].tag == tag && entries[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    static std::string stored(const std::string& key) {
        return engine::UserDefault::getInstance()->getStringForKey(key, "<unset>");
    }
};

TEST_F(LaunchTest, TheEnginesStartLaunchesTheGamesDelegateWithItsViewAndFrameLoop) {
    launch();
    ASSERT_NE(dynamic_cast<AppDelegate*>(engine::Application::getInstance()), nullptr);

    AppDelegate::GLContextAttrs attrs = AppDelegate::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "qrvtn3x12");
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(view->getDesignResolutionSize().width, 640);
    EXPECT_EQ(view->getDesignResolutionSize().height, 1136);
    EXPECT_EQ(view->getFrameSize().width, 640);
    EXPECT_EQ(view->getFrameSize().height, 1136);
    EXPECT_FLOAT_EQ(view->getFrameZoomFactor(), 0.7f);
    EXPECT_NE(director->getRunningScene(), nullptr);

    // Both packages are mounted, each member readable by its name.
    kelvo::FileUtils* files = kelvo::FileUtils::getInstance();
    EXPECT_TRUE(files->isFileExist("config/ConfigTool.csv"));  // 001.zpk
    EXPECT_TRUE(files->isFileExist("TileMap/level_001.tmx"));  // 002.zpk
    // The tables are loaded before the first screen.
    EXPECT_FALSE(CSingleton<ConfigTool>::getInstance()->getTools().empty());
    EXPECT_EQ(MapsLoader::sharedLoader()->mapCount(), 61);
}

TEST_F(LaunchTest, StepsRunInTheirFixedOrder) {
    launch();
    // The log: packages, then the SDK (channel, ads, social, share, cross-promotion), then
    // the data loads, the ad service again after the channel start, push, the first scene.
    const int first = logIndex("zpFileLog", "001.zpk");
    const int second = logIndex("zpFileLog", "002.zpk");
    const int channel = logIndex("MMChannelLog", "channel request");
    const int ads = logIndex("ADLog", "loadPlugins");
    const int social = logIndex("SocialLog", "jclass_SocialManagerNative");
    const int share = logIndex("ShareLog", "jmethodID_share");
    const int xyx = logIndex("FileLog", "/XYX/");
    const int data = logIndex("AppDelegate", "initSomeThing");
    const int adsAgain = logIndex("ADLog", "loadPlugins", ads + 1);
    const int push = logIndex("PushLog", "");
    const int scene = logIndex("AppDelegate", "first scene");
    const int renewal = logIndex("AppDelegate", "daily renewal");
    std::vector<int> order = {first, second, channel, ads, social, share, xyx, data, adsAgain, push, scene, renewal};
    for (size_t i = 0; i < order.size(); ++i) EXPECT_GE(order[i], 0) << "step " << i << " is not in the log";
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1], order[i]) << "steps " << i - 1 << " and " << i;

    // The Java side: the ad service starts twice, the social login between the two.
    std::vector<std::string> starts;
    for (const auto& call : JavaSide::journal())
        if (call.method == "init") starts.push_back(call.className);
    EXPECT_EQ(starts, (std::vector<std::string>{"com/libAD/ADManagerNative", "com/libSocial/SocialManagerNative",
                                               "com/libAD/ADManagerNative"}));
    // The device information is read before the ad service starts.
    const auto journal = JavaSide::journal();
    size_t deviceCall = journal.size(), adStart = journal.size();
    for (size_t i = 0; i < journal.size(); ++i) {
        if (deviceCall == journal.size() && journal[i].className == "com/google/extra/platform/Utils") deviceCall = i;
        if (adStart == journal.size() && journal[i].className == "com/libAD/ADManagerNative") adStart = i;
    }
    EXPECT_LT(deviceCall, adStart);
}

// After the launch any thread may hand work to the main thread: the task runs once, on the
// main thread, at the next frame.
TEST_F(LaunchTest, ThePosterRunsOtherThreadsTasksOnTheMainThreadAtTheNextFrame) {
    launch();
    std::atomic<int> runs{0};
    std::thread::id ranOn;
    std::thread worker([&] {
        kelvo::Thread::runOnAppMainThread([&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
    });
    worker.join();
    EXPECT_EQ(runs.load(), 0);
    frames(1);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    frames(3);
    EXPECT_EQ(runs.load(), 1);
}

// Background saves the profile even though no screen root exists yet; what it saved is
// what a killed process leaves to the next launch.
TEST_F(LaunchTest, BackgroundStopsTheLoopAndSavesTheProfileBeforeAnyScreen) {
    launch();
    EXPECT_EQ(MainLayer::getInstance(), nullptr);
    CUserInfo::sharedUserInfo()->setStars(17); // a plain value: nothing saves it by itself
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->clearCalls();

    engine::Application::getInstance()->enterBackground();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(audio->getCalls("pauseBackgroundMusic").size(), 1u);
    EXPECT_EQ(audio->getCalls("stopAllEffects").size(), 1u);
    const unsigned framesBefore = director->getTotalFrames();
    frames(5);
    EXPECT_EQ(director->getTotalFrames(), framesBefore); // the loop is stopped

    engine::Application::getInstance()->enterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(audio->getCalls("resumeBackgroundMusic").size(), 1u);
    EXPECT_EQ(audio->getCalls("resumeAllEffects").size(), 1u);
    frames(1);
    EXPECT_GT(director->getTotalFrames(), framesBefore);

    // Killed: only what was flushed survives.
    reloadStoredFiles();
    CUserInfo::resetUserInfo();
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getStars(), 17u);
}

TEST_F(LaunchTest, WithoutBackgroundAKilledProcessLosesWhatWasNotSaved) {
    launch();
    CUserInfo::sharedUserInfo()->setStars(17);
    reloadStoredFiles();
    CUserInfo::resetUserInfo();
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getStars(), 0u);
}

// The stored "LastPlayDate" against today's local date (2026-01-01): anything but today's
// eight digits is a new day, which renews the daily tasks and the day's video counts.
struct RenewalCase {
    const char* name;
    const char* stored; // nullptr: never stored
    bool renews;
};

class DailyRenewalTest : public LaunchTest, public ::testing::WithParamInterface<RenewalCase> {};

TEST_P(DailyRenewalTest, RunsOnceADayAtLaunch) {
    const RenewalCase& c = GetParam();
    if (c.stored) storeText("LastPlayDate", c.stored);
    storeText("home_mfzs_VIDEO_NUM", "1");
    storeText("TASK_DAILY_TASK_STRING", "{400,401,402,403,404}");
    launch();
    EXPECT_EQ(stored("LastPlayDate"), "20260101");
    EXPECT_EQ(stored("home_mfzs_VIDEO_NUM"), c.renews ? "5" : "1");
    EXPECT_EQ(inLog("daily renewal: 20260101"), c.renews);
    if (!c.renews) {
        EXPECT_EQ(stored("TASK_DAILY_TASK_STRING"), "{400,401,402,403,404}");
    }
}

INSTANTIATE_TEST_SUITE_P(StoredDates, DailyRenewalTest,
                         ::testing::Values(RenewalCase{"Unset", nullptr, true}, RenewalCase{"Empty", "", true},
                                           RenewalCase{"Yesterday", "20251231", true},
                                           RenewalCase{"Today", "20260101", false},
                                           RenewalCase{"TodayDashed", "2026-01-01", true},
                                           RenewalCase{"NineDigits", "202601011", true}),
                         [](const ::testing::TestParamInfo<RenewalCase>& info) { return std::string(info.param.name); });

} // namespace
