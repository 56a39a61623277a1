// The shops' and panels' classes in the screens' popup table, and the side mode's routes.
#include "screens/ShopPopups.h"

#include "foundation/ItemHelper.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "screens/BagLayer.h"
#include "screens/EnergyShopLayer.h"
#include "screens/LevelScene.h"
#include "screens/LeversCopyDlic.h"
#include "screens/LeversMain.h"
#include "screens/LimitGiftLayer.h"
#include "screens/LoadingLayer.h"
#include "screens/LoginLayer.h"
#include "screens/LotteryLayer.h"
#include "screens/NewbieGiftLayer.h"
#include "screens/OutMovesCpoyDlicLayer.h"
#include "screens/OutTimesCpoyDlicLayer.h"
#include "screens/PlayCopyDlicLayer.h"
#include "screens/ScreenPopups.h"
#include "screens/SideModeRoutes.h"
#include "screens/SpeedShopLayer.h"
#include "screens/UICollectLayer.h"
#include "screens/UIDailyTaskLayer.h"
#include "screens/UIHelpLayer.h"
#include "screens/UIJnhLayer.h"
#include "screens/UILevelStartLayer.h"
#include "screens/UIShopExchangeLayer.h"
#include "screens/UIShopLayer.h"
#include "screens/UIShopLbExchangeLayer.h"
#include "screens/VipGiftLayer.h"

#include <algorithm>

namespace {

using Factory = ScreenPopups::Factory;

// A popup built by its constructor and init(fromTitle), as the gift slots build it.
template <typename T>
engine::Node* offerPopup(bool fromTitle) {
    auto* popup = new T();
    // Until autorelease the popup belongs to this function alone, so a failed init deletes it
    // directly and the caller gets null with nothing to free.
    if (!popup->init(fromTitle)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// A local static is built on first use, so the list exists by the time the load-time registration
// below pushes its first name, whatever order the files are initialized in.
std::vector<std::string>& added() {
    static std::vector<std::string> names;
    return names;
}

// Registers through both tables at once, which keeps classNames() in step with what this file gave
// ScreenPopups. A class registered by calling ScreenPopups::add directly would be missing from
// that list. Names are not checked for duplicates: one added twice is listed twice.
void add(const std::string& name, Factory factory) {
    ScreenPopups::add(name, std::move(factory));
    added().push_back(name);
}

// Each factory runs only when its popup is asked for; here the table just stores it.
void addShops() {
    add("UIShopLayer", [](const PopupRequest& r) -> engine::Node* { return UIShopLayer::create(UIShopLayer::ShopTab(r.arg)); });
    add("UIShopExchangeLayer", [](const PopupRequest& r) -> engine::Node* { return UIShopExchangeLayer::create(r.arg); });
    add("UIShopLbExchangeLayer", [](const PopupRequest& r) -> engine::Node* {
        return UIShopLbExchangeLayer::create(r.arg != 0 ? r.arg : ITEM_ID_PACK_31);
    });
    add("NewbieGiftLayer", [](const PopupRequest&) -> engine::Node* { return NewbieGiftLayer::create(); });
    // The request is const, so the callback is copied and the request keeps its own.
    add("SpeedShopLayer", [](const PopupRequest& r) -> engine::Node* { return SpeedShopLayer::create(r.onDone); });
    // The two offer popups go through offerPopup because their init takes the fromTitle flag;
    // opened from this table they get false.
    add("LimitGiftLayer", [](const PopupRequest&) { return offerPopup<LimitGiftLayer>(false); });
    add("VipGiftLayer", [](const PopupRequest&) { return offerPopup<VipGiftLayer>(false); });
    add("EnergyShopLayer", [](const PopupRequest&) -> engine::Node* { return EnergyShopLayer::create(); });
}

void addPanels() {
    add("LoginLayer", [](const PopupRequest&) -> engine::Node* { return LoginLayer::create(); });
    add("LotteryLayer", [](const PopupRequest&) -> engine::Node* { return LotteryLayer::create(); });
    add("BagLayer", [](const PopupRequest&) -> engine::Node* { return BagLayer::create(); });
    add("UILevelStartLayer", [](const PopupRequest&) -> engine::Node* { return UILevelStartLayer::create(); });
    add("UIJnhLayer", [](const PopupRequest&) -> engine::Node* { return UIJnhLayer::create(); });
    add("UIDailyTaskLayer", [](const PopupRequest&) -> engine::Node* { return UIDailyTaskLayer::create(); });
    add("UIHelpLayer", [](const PopupRequest&) -> engine::Node* { return UIHelpLayer::create(); });
    add("UICollectLayer", [](const PopupRequest&) -> engine::Node* { return UICollectLayer::create(); });
}

// Besides its four popups, this fills the routes through which the side mode reaches the loading
// screen, the level and the main map, so it needs none of those classes itself.
void addSideMode() {
    add("LeversCopyDlic", [](const PopupRequest&) -> engine::Node* { return LeversCopyDlic::create(); });
    add("PlayCopyDlicLayer", [](const PopupRequest&) -> engine::Node* { return PlayCopyDlicLayer::create(); });
    add("OutTimesCpoyDlicLayer", [](const PopupRequest&) -> engine::Node* { return OutTimesCpoyDlicLayer::create(); });
    add("OutMovesCpoyDlicLayer", [](const PopupRequest&) -> engine::Node* { return OutMovesCpoyDlicLayer::create(); });

    // The routes object is a local static too, so it can be filled during library load; a route
    // assigned later under the same name replaces this one.
    SideModeRoutes& routes = SideModeRoutes::get();
    routes.createLoadingScreen = []() -> engine::Node* {
        auto* loading = new LoadingLayer();
        if (!loading->init()) {
            delete loading;
            return nullptr;
        }
        loading->autorelease();
        return loading;
    };
    routes.preload = [](engine::Node* node, const std::string& tip, std::function<void()> done) {
        // The route hands over a plain Node. Null or a node of another class fails the cast, and
        // then `done` runs at once, so a start goes on without a preload instead of hanging.
        auto* loading = dynamic_cast<LoadingLayer*>(node);
        if (!loading) {
            if (done) done();
            return;
        }
        loading->setTipSpriteFile(tip);
        loading->preloadGame(std::move(done));
    };
    // The side mode has no level content of its own (no side-mode maps in the catalogue):
    // side-mode level N plays level N of the main sequence.
    routes.startLevel = [](int level) {
        // When no scene can be made for the level, the current scene simply stays.
        if (engine::Scene* scene = LevelScene::create(level, {})) engine::Director::getInstance()->replaceScene(scene);
    };
    routes.createLevelMap = []() -> MainLayer* { return LeversMain::create(-1, false, false); };
}

// Initializing this constant is what runs the three functions at library load; the value itself
// carries nothing. The lambda lets plain calls stand in an initializer.
const bool registered = [] {
    addShops();
    addPanels();
    addSideMode();
    return true;
}();

} // namespace

// Sorts a copy, so the list behind added() keeps its order of registration.
std::vector<std::string> ShopPopups::classNames() {
    std::vector<std::string> names = added();
    std::sort(names.begin(), names.end());
    return names;
}
