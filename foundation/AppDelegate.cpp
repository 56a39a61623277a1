// The application's launch and lifecycle.
#include "foundation/AppDelegate.h"

#include "core/Log.h"
#include "core/MMChnlManager.h"
#include "core/SysConfig.h"
#include "core/Thread.h"
#include "core/android/CoreManager.h"
#include "core/zp/FileUtils.h"
#include "foundation/CSingleton.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigManage.h"
#include "foundation/ConfigTool.h"
#include "foundation/DailyReset.h"
#include "foundation/LaunchSteps.h"
#include "foundation/MainLayer.h"
#include "foundation/MainLooper.h"
#include "foundation/MapsLoader.h"
#include "foundation/PRELOAD_RES.h"
#include "foundation/SoundPlayer.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/GLView.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Scene.h"

namespace {

const char kTag[] = "AppDelegate";
constexpr int kLoadingSceneTag = 111;

AppDelegate::GLContextAttrs g_contextAttrs{0, 0, 0, 0, 0, 0};

// The engine's native start makes the game's application object.
const bool registered = [] {
    engine::Application::setFactory([] { return static_cast<engine::Application*>(new AppDelegate()); });
    return true;
}();

} // namespace

std::string AppDelegate::firstPlayGameKey() {
    return std::string("FirstPlayGame") + CUserInfo::getKEYUSERINFO();
}

AppDelegate::GLContextAttrs AppDelegate::getGLContextAttrs() {
    return g_contextAttrs;
}

void AppDelegate::initGLContextAttrs() {
    g_contextAttrs = GLContextAttrs{8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    kelvo::log2(kTag, "applicationDidFinishLaunching");
    engine::Director* director = engine::Director::getInstance();

    // 1-3. The view, the frame interval and the design resolution: 640 x 1136 stretched over
    // the whole screen (exact fit), the frame 640 x 1136 at zoom 0.7.
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create("qrvtn3x12");
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 60);
    view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::EXACT_FIT);
    view->setFrameSize(640, 1136);
    view->setFrameZoomFactor(0.7f);

    // 4. The packages, first one first: a name in both is read from "001.zpk".
    zp::FileUtils::getInstance()->addZpkFile("001.zpk");
    zp::FileUtils::getInstance()->addZpkFile("002.zpk");

    // 5. From here on any thread may hand work to the main thread: each task is copied onto
    // the engine's run-on-main-thread queue and runs at the start of the next frame.
    kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
    });
    LaunchSteps& steps = LaunchSteps::get();
    LaunchSteps::run(steps.adIgnoreAddGameCoin, "adIgnoreAddGameCoin");

    // 6. The SDK.
    kelvo::CoreManager::init();
    LaunchSteps::run(steps.adInit, "adInit");
    LaunchSteps::run(steps.socialInit, "socialInit");
    LaunchSteps::run(steps.shareInit, "shareInit");
    LaunchSteps::run(steps.tjInit, "tjInit");
    LaunchSteps::run(steps.xyxInit, "xyxInit");

    // 7. The data.
    initSomeThing();

    // 8-9. The first scene, the message loop, and the engine runs the scene.
    engine::Scene* first = createFirstScene();
    instanllAppMainLoop();
    if (first) director->runWithScene(first);

    // 10. The once-a-day renewal (only at launch: a game left running across midnight
    // renews at its next launch).
    if (DailyReset::runAtLaunch())
        kelvo::log2(kTag, "daily renewal: %s", engine::UserDefault::getInstance()->getStringForKey("LastPlayDate").c_str());
    return true;
}

void AppDelegate::initSomeThing() {
    kelvo::log2(kTag, "initSomeThing");
    LaunchSteps& steps = LaunchSteps::get();
    gg_list_res();
    LaunchSteps::run(steps.parseTutorialScreens, "parseTutorialScreens");
    CSingleton<ConfigTool>::getInstance()->loadData();
    ConfigManage::getInstance();
    MapsLoader::sharedLoader();
    SoundPlayer::getInstance(); // its effects' preloading runs on a thread of its own
    kelvo::SysConfig::getInstance()->init();
    kelvo::MMChnlManager::getInstance()->init();
    // The ad service again, now that the channel configuration has been started.
    LaunchSteps::run(steps.adInit, "adInit");
    LaunchSteps::run(steps.pushInit, "pushInit");
    LaunchSteps::run(steps.pushIgnoreCustomAction, "pushIgnoreCustomAction");
}

// The first launch goes from the loading screen straight into level 1, without the start
// screen; the flag is cleared only once loading has finished, so a launch killed while
// loading shows the loading screen and level 1 again.
engine::Scene* AppDelegate::createFirstScene() {
    const LaunchSteps& steps = LaunchSteps::get();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string key = firstPlayGameKey();

    auto levelOne = [key] {
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        settings->setBoolForKey(key, false);
        settings->flush();
        const LaunchSteps& launch = LaunchSteps::get();
        engine::Scene* level = launch.createLevelScene ? launch.createLevelScene(1) : nullptr;
        if (level) return level;
        // Without level 1 the game still starts: on its start screen.
        kelvo::log2(kTag, "first launch: level 1 cannot be built; the start screen instead");
        MainLayer* home = launch.createStartScreen ? launch.createStartScreen() : nullptr;
        return home ? MainLayer::createScene(home) : static_cast<engine::Scene*>(nullptr);
    };

    if (store->getBoolForKey(key, true)) {
        engine::Node* loading = steps.createLoadingScreen ? steps.createLoadingScreen() : nullptr;
        if (loading && steps.preloadGame) {
            kelvo::log2(kTag, "first scene: the loading screen, then level 1");
            engine::Scene* scene = MainLayer::createScene(loading, kLoadingSceneTag);
            steps.preloadGame(loading, [levelOne] {
                if (engine::Scene* level = levelOne()) engine::Director::getInstance()->replaceScene(level);
            });
            return scene;
        }
        kelvo::log2(kTag, "first launch: no loading screen in this build");
        if (engine::Scene* level = levelOne()) return level;
    }

    if (MainLayer* home = steps.createStartScreen ? steps.createStartScreen() : nullptr) {
        kelvo::log2(kTag, "first scene: the start screen");
        return MainLayer::createScene(home);
    }
    kelvo::log2(kTag, "first scene: no start screen in this build; an empty scene");
    return engine::Scene::create();
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->stopAllEffects();
    // Also before any screen exists: the profile is loaded here if nothing loaded it yet.
    CUserInfo::sharedUserInfo()->saveUserInfo();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}
