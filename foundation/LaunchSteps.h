// LaunchSteps: the steps of the application's launch that belong to the folders above the
// foundation (the platform services, the tutorial, the screens). The delegate
// (AppDelegate) runs them in its fixed order; each folder fills its steps when the library
// is loaded, so nothing below includes the folder that does the work.
//
//   // services/game, at library load:
//   LaunchSteps::get().adInit = [] { kelvo::ad::ADManager::init(); };
//
// A step nobody filled is skipped with one log line naming it (a test or a tool that links
// only some folders still launches); without the screens' steps the first scene is empty.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine
class MainLayer;

struct LaunchSteps {
    static LaunchSteps& get();

    // --- The SDK start (platform services) ----------------------------------------------
    // kelvo::ad::ADManager::setAddGameCoinCallback with a callback that ignores its
    // arguments: coin grants reported by the ad side have no effect in this game.
    std::function<void()> adIgnoreAddGameCoin;
    // kelvo::ad::ADManager::init (run twice: in the SDK start and after the channel start).
    std::function<void()> adInit;
    // kelvo::social::SocialManager::init, then the share service's init.
    std::function<void()> socialInit;
    std::function<void()> shareInit;
    // kelvo::tj::DataTJManager::init.
    std::function<void()> tjInit;
    // kelvo::XYXManager::getInstance()->init().
    std::function<void()> xyxInit;
    // kelvo::push::PushManager::init, then its custom-action callback that ignores the map.
    std::function<void()> pushInit;
    std::function<void()> pushIgnoreCustomAction;

    // --- Data loads of other folders ----------------------------------------------------
    // FTUIManager::getInstance()->parseFile(): the tutorial's screens.
    std::function<void()> parseTutorialScreens;

    // --- The first scene (the screens) --------------------------------------------------
    // A new LoadingLayer (constructor and init), autoreleased; null when it failed.
    std::function<engine::Node*()> createLoadingScreen;
    // LoadingLayer::preloadGame(done) on a layer made by createLoadingScreen.
    std::function<void(engine::Node* loading, std::function<void()> done)> preloadGame;
    // A new HomeMain with init(false), autoreleased; null when it failed.
    std::function<MainLayer*()> createStartScreen;
    // GameScene::createScene(level) with no pre-level boosters; null when it failed.
    std::function<engine::Scene*(int level)> createLevelScene;

    // Runs `step`, or logs that `name` has no implementation in this build.
    static void run(const std::function<void()>& step, const char* name);
};
