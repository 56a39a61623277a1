// Services: what the foundation asks of the folders built above it (the popups of the
// meta-game screens, the ad and statistics wrappers) and of foundation kits that land later
// (toasts, sound). Each is one hook; the owning folder fills it in at start. An empty hook
// does nothing and answers the default written beside it, so the foundation runs alone.
//
//   Services::get().tjUse = [](const char* item, int count, double price) { ... };
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

// The popups the foundation opens (built by the meta-game screens).
enum class GiftPopup {
    NewbieGift,      // NewbieGiftLayer::create()
    SpeedShop,       // SpeedShopLayer::create(): the quick coin shop
    LimitGift,       // LimitGiftLayer, init(false)
    VideoGift,       // GiftLayer, init()
    CardReward,      // RewardLayer, init()
    VipGift,         // VipGiftLayer, init(false)
    Shop,            // UIShopLayer::create()
    ThankGivingPack, // ThankGivingPackLayer, init()
};

struct Services {
    static Services& get();

    // A new popup under the engine's reference counting (autoreleased), or null when its
    // set-up failed. `onDone` is stored in the popup where it keeps a callback (the quick
    // shop runs it); may be empty. Default: null.
    std::function<engine::Node*(GiftPopup kind, std::function<void()> onDone)> createPopup;

    // kelvo::ad::ADManager::isAdReady. Default: false.
    std::function<bool(const std::string& position)> isAdReady;
    // kelvo::ad::ADManager::getVideoLimitOpenNum. Default: -1 (no daily limit).
    std::function<int()> getVideoLimitOpenNum;

    // kelvo::tj::DataTJManager::use and ::buy. Default: nothing.
    std::function<void(const char* item, int count, double price)> tjUse;
    std::function<void(const char* item, int count, double price)> tjBuy;

    // common::Toast::makeText + show on `scene`, long (2.5 s) when `longFlag` is 1.
    // Default: the text goes to the log.
    std::function<void(engine::Scene* scene, const std::string& text, int longFlag)> showToast;
    // SoundPlayer::play of an effect file. Default: nothing.
    std::function<void(const std::string& path)> playEffect;
    // OffersHeler::getCurrentLanguage. Default: 0.
    std::function<int()> getCurrentLanguage;

    // Calls that answer the defaults above when a hook is empty.
    engine::Node* callCreatePopup(GiftPopup kind, std::function<void()> onDone = nullptr) const;
    bool callIsAdReady(const std::string& position) const;
    int callGetVideoLimitOpenNum() const;
    void callTjUse(const char* item, int count, double price) const;
    void callTjBuy(const char* item, int count, double price) const;
    // On the running scene.
    void callShowToast(const std::string& text, int longFlag) const;
    void callPlayEffect(const std::string& path) const;
    int callGetCurrentLanguage() const;
};
