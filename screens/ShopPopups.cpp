// The popup registry and the gift popups of the shops (see the header).
#include "screens/ShopPopups.h"

#include "foundation/ItemHelper.h"
#include "foundation/MainLayer.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/PopupRegistry.h"
#include "screens/BagLayer.h"
#include "screens/EnergyShopLayer.h"
#include "screens/LimitGiftLayer.h"
#include "screens/LoginLayer.h"
#include "screens/LotteryLayer.h"
#include "screens/NewbieGiftLayer.h"
#include "screens/OutMovesCpoyDlicLayer.h"
#include "screens/OutTimesCpoyDlicLayer.h"
#include "screens/PlayCopyDlicLayer.h"
#include "screens/ScreenPopups.h"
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

#include <map>

namespace {

struct Registry {
    std::map<GiftPopup, ShopPopups::KindFactory> kinds;
    std::map<std::string, ShopPopups::NameFactory> names;
};

Registry& registry() {
    static Registry r;
    return r;
}

// A popup built by its constructor and init(fromTitle), as the gift slots build it.
template <typename T>
engine::Node* offerPopup(bool fromTitle) {
    auto* popup = new T();
    if (!popup->init(fromTitle)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

void registerShops() {
    ShopPopups::registerKind(GiftPopup::NewbieGift, [](std::function<void()>) { return NewbieGiftLayer::create(); });
    ShopPopups::registerKind(GiftPopup::SpeedShop,
                               [](std::function<void()> onDone) { return SpeedShopLayer::create(std::move(onDone)); });
    ShopPopups::registerKind(GiftPopup::LimitGift, [](std::function<void()>) { return offerPopup<LimitGiftLayer>(false); });
    ShopPopups::registerKind(GiftPopup::VipGift, [](std::function<void()>) { return offerPopup<VipGiftLayer>(false); });
    ShopPopups::registerKind(GiftPopup::Shop, [](std::function<void()>) { return UIShopLayer::create(); });

    ShopPopups::registerName("NewbieGiftLayer", [] { return NewbieGiftLayer::create(); });
    ShopPopups::registerName("SpeedShopLayer", [] { return SpeedShopLayer::create(); }, 33333, 101);
    ShopPopups::registerName("LimitGiftLayer", [] { return offerPopup<LimitGiftLayer>(false); });
    ShopPopups::registerName("VipGiftLayer", [] { return offerPopup<VipGiftLayer>(false); });
    ShopPopups::registerName("UIShopLayer", [] { return UIShopLayer::create(); }, 33333, 100);
    ShopPopups::registerName("UIShopExchangeLayer", [] { return UIShopExchangeLayer::create(ITEM_ID_HAMMER); }, 223);
    ShopPopups::registerName("UIShopLbExchangeLayer", [] { return UIShopLbExchangeLayer::create(ITEM_ID_PACK_31); }, 22);
    ShopPopups::registerName("EnergyShopLayer", [] { return EnergyShopLayer::create(); }, 33333, 104);
}

void registerPanels() {
    ShopPopups::registerName("LoginLayer", [] { return LoginLayer::create(); }, 555, 106);
    ShopPopups::registerName("LotteryLayer", [] { return LotteryLayer::create(); }, 2, 107);
    ShopPopups::registerName("BagLayer", [] { return BagLayer::create(); });
    ShopPopups::registerName("UILevelStartLayer", [] { return UILevelStartLayer::create(); });
    ShopPopups::registerName("UIJnhLayer", [] { return UIJnhLayer::create(); });
    ShopPopups::registerName("UIDailyTaskLayer", [] { return UIDailyTaskLayer::create(); });
    ShopPopups::registerName("UIHelpLayer", [] { return UIHelpLayer::create(); });
    ShopPopups::registerName("UICollectLayer", [] { return UICollectLayer::create(); }, 20);
    ShopPopups::registerName("PlayCopyDlicLayer", [] { return PlayCopyDlicLayer::create(); }, 333);
    ShopPopups::registerName("OutTimesCpoyDlicLayer", [] { return OutTimesCpoyDlicLayer::create(); }, 333);
    ShopPopups::registerName("OutMovesCpoyDlicLayer", [] { return OutMovesCpoyDlicLayer::create(); });
}

// Fills the foundation's hook when the library loads, as the screens' own hooks fill it: a
// gift slot's popup is the screens' popup of its class name, so the shops' popups (added to
// that table by registerKind and registerName) and every other folder's go the same way,
// whichever of the two hooks is installed last.
struct Installer {
    Installer() {
        registerShops();
        registerPanels();
        Services::get().createPopup = [](GiftPopup kind, std::function<void()> onDone) -> engine::Node* {
            PopupRequest request;
            request.onDone = std::move(onDone);
            return ScreenPopups::create(ShopPopups::className(kind), request);
        };
    }
};
const Installer installer;

} // namespace

engine::Node* ShopPopups::create(GiftPopup kind, std::function<void()> onDone) {
    auto it = registry().kinds.find(kind);
    return it == registry().kinds.end() ? nullptr : it->second(std::move(onDone));
}

engine::Node* ShopPopups::createByName(const std::string& className) {
    auto it = registry().names.find(className);
    return it == registry().names.end() ? nullptr : it->second();
}

std::vector<std::string> ShopPopups::names() {
    std::vector<std::string> out;
    for (const auto& entry : registry().names) out.push_back(entry.first);
    return out;
}

const char* ShopPopups::className(GiftPopup kind) {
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

void ShopPopups::registerKind(GiftPopup kind, KindFactory factory) {
    registry().kinds[kind] = factory;
    // The screens' table by class name, with the opener's callback.
    ScreenPopups::add(className(kind), [factory](const PopupRequest& request) { return factory(request.onDone); });
}

void ShopPopups::registerName(const std::string& className, NameFactory factory, int z, int tag) {
    registry().names[className] = factory;
    // The screens' table by class name, unless the class is a gift slot's kind registered with
    // its callback.
    bool isKind = false;
    for (const auto& entry : registry().kinds) isKind = isKind || className == ShopPopups::className(entry.first);
    if (!isKind) ScreenPopups::add(className, [factory](const PopupRequest&) { return factory(); });
    engine::PopupRegistry::getInstance()->add(className, [factory, z, tag](engine::Scene* scene) -> engine::Node* {
        engine::Node* popup = factory();
        if (!popup) return nullptr;
        // Where the game opens it: on the current screen of the running scene.
        MainLayer* screen = MainLayer::getInstance();
        engine::Node* parent = screen && screen->getScene() == scene ? static_cast<engine::Node*>(screen) : scene;
        parent->addChild(popup, z, tag);
        return popup;
    });
}
