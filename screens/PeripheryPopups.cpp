// The boxes of the periphery by class name, registered when the library loads (see the
// header).
#include "screens/PeripheryPopups.h"

#include "foundation/MainLayer.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/PopupRegistry.h"
#include "screens/AboutLayer.h"
#include "screens/AppInfoLayer.h"
#include "screens/DhmLayer.h"
#include "screens/FreegetEnergyLayer.h"
#include "screens/GiftLayer.h"
#include "screens/GiftShopFreeLayer.h"
#include "screens/LogoutInfoLayer.h"
#include "screens/LogoutLayer.h"
#include "screens/NeedLoginLayer.h"
#include "screens/OptionLayer.h"
#include "screens/RewardBuyAllGemLayer.h"
#include "screens/RewardGemLayer.h"
#include "screens/RewardLayer.h"
#include "screens/RotaryLayer.h"
#include "screens/ScreenPopups.h"
#include "screens/ShopGemLayer.h"
#include "screens/TaskNoviceGift.h"
#include "services/game/OffersHeler.h"


#include <functional>
#include <map>

using namespace engine;

namespace {

constexpr int kGiftSlotZ = 33333;

// A box built by its constructor and init(), autoreleased; null when init fails.
template <typename T, typename... Args>
T* built(Args... args) {
    auto* box = new T();
    if (!box->init(args...)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

// How a box is built and where its would-be opener puts it.
struct Box {
    // The box, ready to add; null when it could not be built.
    std::function<Node*()> build;
    int z = 3;
    // On the running scene itself rather than on the current screen.
    bool onScene = false;
    // An opener of its own, for a box that needs a holder built first.
    std::function<Node*(Scene*)> open;
};

// The first node of kind T under `root` (the root included), or null.
template <typename T>
T* findKind(Node* root) {
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    if (!root) return nullptr;
    for (Node* child : root->getChildren())
        if (T* hit = findKind<T>(child)) return hit;
    return nullptr;
}

// The gem reveal needs its card-flip panel: the one on the scene, or a new one opened as a
// gift slot opens it; its first card is chosen and revealed as the card hook would.
Node* openGemReveal(Scene* scene) {
    RewardLayer* cards = findKind<RewardLayer>(scene);
    if (!cards) {
        cards = built<RewardLayer>();
        if (!cards) {
            log("popup RewardGemLayer: no card-flip panel could be built to hold it; nothing opened");
            return nullptr;
        }
        PeripheryPopups::holderOn(scene)->addChild(cards, kGiftSlotZ);
    }
    std::vector<ui::ImageView*> faceDown = cards->getCards();
    if (cards->getChosenCard() || faceDown.empty() || !cards->chooseCard(faceDown.front())) {
        log("popup RewardGemLayer: the card-flip panel has no card left to choose; nothing opened");
        return nullptr;
    }
    cards->displayFoward(0);
    return findKind<RewardGemLayer>(cards);
}

std::map<std::string, Box> boxes() {
    std::map<std::string, Box> table;
    // As the level map's top bar opens it: z 3, with the day's time windows.
    table["FreegetEnergyLayer"].build = []() -> Node* {
        FreegetEnergyLayer* box = built<FreegetEnergyLayer>();
        if (box) box->setFreegetSegment(OffersHeler::getTimesegment());
        return box;
    };
    // As the start screen's redeem handler adds it: z 3.
    table["DhmLayer"].build = [] { return built<DhmLayer>(); };
    // As the redeem-code box opens it: on the running scene, z 10.
    table["AppInfoLayer"] = {[] { return AppInfoLayer::create(); }, 10, true, nullptr};
    // No screen offers the wheel; it opens over the current screen at z 3.
    table["RotaryLayer"].build = [] { return built<RotaryLayer>(); };
    // The gift slots' popups: z 33333.
    table["GiftLayer"] = {[] { return built<GiftLayer>(); }, kGiftSlotZ, false, nullptr};
    table["RewardLayer"] = {[] { return built<RewardLayer>(); }, kGiftSlotZ, false, nullptr};
    table["RewardGemLayer"].open = openGemReveal;
    table["RewardBuyAllGemLayer"] = {[] { return built<RewardBuyAllGemLayer>(); }, kGiftSlotZ, false, nullptr};
    // As the start screen's free-gem handler opens it (from the title when the current
    // screen is the start screen): z 3.
    table["GiftShopFreeLayer"].build = [] {
        MainLayer* screen = MainLayer::getInstance();
        return built<GiftShopFreeLayer>(screen && screen->Tag() == 1);
    };
    // The account and settings dialogs, as the start screen would add them: z 3; the about
    // popup with its backdrop at z 333.
    table["LogoutInfoLayer"].build = [] { return built<LogoutInfoLayer>(); };
    table["LogoutLayer"].build = [] { return built<LogoutLayer>(); };
    table["NeedLoginLayer"].build = [] { return built<NeedLoginLayer>(); };
    table["OptionLayer"].build = [] { return built<OptionLayer>(); };
    table["AboutLayer"] = {[]() -> Node* {
                               auto* about = new AboutLayer();
                               about->setShowColorBack(true);
                               if (!about->init()) {
                                   delete about;
                                   return nullptr;
                               }
                               about->autorelease();
                               return about;
                           },
                           333, false, nullptr};
    table["ShopGemLayer"].build = [] { return built<ShopGemLayer>(); };
    table["TaskNoviceGift"].build = [] { return built<TaskNoviceGift>(); };
    return table;
}

Node* openBox(const std::string& name, const Box& box, Scene* scene) {
    if (box.open) return box.open(scene);
    Node* node = box.build();
    if (!node) {
        log("popup %s: its layout or set-up is missing; nothing opened", name.c_str());
        return nullptr;
    }
    (box.onScene ? scene : PeripheryPopups::holderOn(scene))->addChild(node, box.z);
    return node;
}

const bool registered = [] {
    // The screens' own table by class name, through which the start screen adds the
    // logged-out notice, the level map's top bar opens the free-energy box with the windows
    // it passes, and gift slot 4 (MainLayer::addGiftByCtrlFlag) the video gift box or the
    // card-flip reward. (Its entries also open through the engine's registry; the openers
    // below, which put each box where its opener would, replace those.)
    for (const auto& entry : boxes()) {
        const Box box = entry.second;
        if (box.build) ScreenPopups::add(entry.first, [box](const PopupRequest&) { return box.build(); });
    }
    ScreenPopups::add("FreegetEnergyLayer", [](const PopupRequest& request) -> Node* {
        FreegetEnergyLayer* box = built<FreegetEnergyLayer>();
        if (box) box->setFreegetSegment(request.text.empty() ? OffersHeler::getTimesegment() : request.text);
        return box;
    });
    for (const auto& entry : boxes()) {
        const std::string name = entry.first;
        const Box box = entry.second;
        PopupRegistry::getInstance()->add(name, [name, box](Scene* scene) { return openBox(name, box, scene); });
    }
    return true;
}();

} // namespace

std::vector<std::string> PeripheryPopups::names() {
    std::vector<std::string> out;
    for (const auto& entry : boxes()) out.push_back(entry.first);
    return out;
}

Node* PeripheryPopups::create(const std::string& className) {
    const std::map<std::string, Box> table = boxes();
    auto it = table.find(className);
    return it == table.end() || !it->second.build ? nullptr : it->second.build();
}

Node* PeripheryPopups::holderOn(Scene* scene) {
    MainLayer* screen = MainLayer::getInstance();
    for (Node* n = screen; n; n = n->getParent())
        if (n == scene) return screen;
    return scene;
}
