// What the screens give the folders below them, filled when the library is loaded: the
// launch's first scene (the loading screen, the start screen, level 1) and its tutorial
// screens' load, the gift slots' popups by kind, the popups of this folder by class name,
// and the level screen's way back to the map and its reward popup. The parts of the level
// folder are filled once they are in the tree (screens/CMakeLists.txt).
#include "foundation/LaunchSteps.h"
#include "foundation/MainLayer.h"
#include "foundation/Services.h"
#include "screens/EndLayer.h"
#include "screens/ExitLayer.h"
#include "screens/HomeMain.h"
#include "screens/LevelScene.h"
#include "screens/LeversMain.h"
#include "screens/LoadingLayer.h"
#include "screens/LockedLayer.h"
#include "screens/LoginExitLayer.h"
#include "screens/ScreenPopups.h"
#include "screens/ThankGivingPackLayer.h"
#include "screens/UIRewardLayer.h"

#if SCREENS_HAVE_LEVEL_HOOKS
#include "level/LevelHooks.h"
#endif
#if SCREENS_HAVE_TUTORIAL_SCREENS
#include "level/ftue/FTUIManager.h"
#endif

namespace {

// The popup class of each gift slot's kind.
const char* classOf(GiftPopup kind) {
    switch (kind) {
    case GiftPopup::NewbieGift: return "NewbieGiftLayer";
    case GiftPopup::SpeedShop: return "SpeedShopLayer";
    case GiftPopup::LimitGift: return "LimitGiftLayer";
    case GiftPopup::VideoGift: return "GiftLayer";
    case GiftPopup::CardReward: return "RewardLayer";
    case GiftPopup::VipGift: return "VipGiftLayer";
    case GiftPopup::Shop: return "UIShopLayer";
    case GiftPopup::ThankGivingPack: return "ThankGivingPackLayer";
    }
    return "";
}

LoadingLayer* newLoadingLayer() {
    auto* loading = new LoadingLayer();
    if (!loading->init()) {
        delete loading;
        return nullptr;
    }
    loading->autorelease();
    return loading;
}

// The map the level screen returns to, centred on `level`, opening its pre-level popup by
// itself when asked.
LeversMain* levelMap(unsigned level, bool autoShowLeverPlay) {
    LeversMain* map = LeversMain::create(-1, false, false);
    if (!map) return nullptr;
    map->_autoShowLeverPlay = autoShowLeverPlay;
    map->setDesireLever(level);
    return map;
}

const bool registered = [] {
    LaunchSteps& launch = LaunchSteps::get();
    launch.createLoadingScreen = []() -> engine::Node* { return newLoadingLayer(); };
    launch.preloadGame = [](engine::Node* node, std::function<void()> done) {
        if (auto* loading = dynamic_cast<LoadingLayer*>(node)) loading->preloadGame(std::move(done));
    };
    launch.createStartScreen = []() -> MainLayer* {
        auto* home = new HomeMain();
        if (!home->init(false)) {
            delete home;
            return nullptr;
        }
        home->autorelease();
        return home;
    };
    launch.createLevelScene = [](int level) { return LevelScene::create(level, {}); };
#if SCREENS_HAVE_TUTORIAL_SCREENS
    launch.parseTutorialScreens = [] { FTUIManager::getInstance()->parseFile(); };
#endif

    Services::get().createPopup = [](GiftPopup kind, std::function<void()> onDone) {
        PopupRequest request;
        request.onDone = std::move(onDone);
        return ScreenPopups::create(classOf(kind), request);
    };

    ScreenPopups::add("UIRewardLayer", [](const PopupRequest& r) -> engine::Node* {
        return UIRewardLayer::create(E_ITEM_ID(r.arg), 1);
    });
    ScreenPopups::add("LoadingLayer", [](const PopupRequest&) -> engine::Node* { return newLoadingLayer(); });
    ScreenPopups::add("LockedLayer", [](const PopupRequest&) -> engine::Node* { return LockedLayer::create(); });
    ScreenPopups::add("EndLayer", [](const PopupRequest&) -> engine::Node* { return EndLayer::create(); });
    ScreenPopups::add("ExitLayer", [](const PopupRequest&) -> engine::Node* { return ExitLayer::create(); });
    ScreenPopups::add("ThankGivingPackLayer",
                      [](const PopupRequest&) -> engine::Node* { return ThankGivingPackLayer::create(); });
    ScreenPopups::add("LoginExitLayer", [](const PopupRequest&) -> engine::Node* { return LoginExitLayer::create(); });

#if SCREENS_HAVE_LEVEL_HOOKS
    LevelHooks& level = LevelHooks::get();
    level.createLevelMap = [](unsigned desired, bool autoShow) -> MainLayer* { return levelMap(desired, autoShow); };
    level.createRewardPopup = [](E_ITEM_ID item, int count) -> engine::Node* { return UIRewardLayer::create(item, count); };
#else
    (void)&levelMap;
#endif
    return true;
}();

} // namespace
