// The popup registry and the gift popups of the shops (see the header).
#include "screens/ScreenPopups.h"

#include "foundation/ItemHelper.h"
#include "platform/engine/scene/Node.h"
#include "screens/BagLayer.h"
#include "screens/EnergyShopLayer.h"
#include "screens/LimitGiftLayer.h"
#include "screens/LoginLayer.h"
#include "screens/LotteryLayer.h"
#include "screens/NewbieGiftLayer.h"
#include "screens/SpeedShopLayer.h"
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
    std::map<GiftPopup, ScreenPopups::KindFactory> kinds;
    std::map<std::string, ScreenPopups::NameFactory> names;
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
    ScreenPopups::registerKind(GiftPopup::NewbieGift, [](std::function<void()>) { return NewbieGiftLayer::create(); });
    ScreenPopups::registerKind(GiftPopup::SpeedShop,
                               [](std::function<void()> onDone) { return SpeedShopLayer::create(std::move(onDone)); });
    ScreenPopups::registerKind(GiftPopup::LimitGift, [](std::function<void()>) { return offerPopup<LimitGiftLayer>(false); });
    ScreenPopups::registerKind(GiftPopup::VipGift, [](std::function<void()>) { return offerPopup<VipGiftLayer>(false); });
    ScreenPopups::registerKind(GiftPopup::Shop, [](std::function<void()>) { return UIShopLayer::create(); });

    ScreenPopups::registerName("NewbieGiftLayer", [] { return NewbieGiftLayer::create(); });
    ScreenPopups::registerName("SpeedShopLayer", [] { return SpeedShopLayer::create(); });
    ScreenPopups::registerName("LimitGiftLayer", [] { return offerPopup<LimitGiftLayer>(false); });
    ScreenPopups::registerName("VipGiftLayer", [] { return offerPopup<VipGiftLayer>(false); });
    ScreenPopups::registerName("UIShopLayer", [] { return UIShopLayer::create(); });
    ScreenPopups::registerName("UIShopExchangeLayer", [] { return UIShopExchangeLayer::create(ITEM_ID_HAMMER); });
    ScreenPopups::registerName("UIShopLbExchangeLayer", [] { return UIShopLbExchangeLayer::create(ITEM_ID_PACK_31); });
    ScreenPopups::registerName("EnergyShopLayer", [] { return EnergyShopLayer::create(); });
}

void registerPanels() {
    ScreenPopups::registerName("LoginLayer", [] { return LoginLayer::create(); });
    ScreenPopups::registerName("LotteryLayer", [] { return LotteryLayer::create(); });
    ScreenPopups::registerName("BagLayer", [] { return BagLayer::create(); });
    ScreenPopups::registerName("UILevelStartLayer", [] { return UILevelStartLayer::create(); });
    ScreenPopups::registerName("UIJnhLayer", [] { return UIJnhLayer::create(); });
    ScreenPopups::registerName("UIDailyTaskLayer", [] { return UIDailyTaskLayer::create(); });
    ScreenPopups::registerName("UIHelpLayer", [] { return UIHelpLayer::create(); });
}

// Fills the foundation's hook when the library loads. A hook another folder set before
// keeps the kinds this registry has no popup for.
struct Installer {
    Installer() {
        registerShops();
        registerPanels();
        Services& services = Services::get();
        auto earlier = services.createPopup;
        services.createPopup = [earlier](GiftPopup kind, std::function<void()> onDone) -> engine::Node* {
            if (registry().kinds.count(kind)) return ScreenPopups::create(kind, std::move(onDone));
            return earlier ? earlier(kind, std::move(onDone)) : nullptr;
        };
    }
};
const Installer installer;

} // namespace

engine::Node* ScreenPopups::create(GiftPopup kind, std::function<void()> onDone) {
    auto it = registry().kinds.find(kind);
    return it == registry().kinds.end() ? nullptr : it->second(std::move(onDone));
}

engine::Node* ScreenPopups::createByName(const std::string& className) {
    auto it = registry().names.find(className);
    return it == registry().names.end() ? nullptr : it->second();
}

std::vector<std::string> ScreenPopups::names() {
    std::vector<std::string> out;
    for (const auto& entry : registry().names) out.push_back(entry.first);
    return out;
}

void ScreenPopups::registerKind(GiftPopup kind, KindFactory factory) {
    registry().kinds[kind] = std::move(factory);
}

void ScreenPopups::registerName(const std::string& className, NameFactory factory) {
    registry().names[className] = std::move(factory);
}
