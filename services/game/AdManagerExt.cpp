// The game's ad wrapper, and the foundation's ad hooks filled at library load.
#include "services/game/AdManagerExt.h"

#include "foundation/CUserInfo.h"
#include "foundation/DailyReset.h"
#include "foundation/Services.h"
#include "platform/engine/files/UserDefault.h"
#include "services/ad/ADManager.h"

#include <cstdlib>

namespace {

using kelvo::ad::ADManager;

// Resetting, checking and lowering a count all build the key here, so "home_mfzs" is stored under
// "home_mfzs_VIDEO_NUM"; a changed suffix would leave counts already on the device unread.
std::string countKey(const std::string& pos) {
    return pos + "_VIDEO_NUM";
}

bool noAds() {
    return CUserInfo::sharedUserInfo()->getIsNoAd();
}

// The lower folders reach the ad service through these hooks.
struct AdHooksRegistrar {
    // Runs during static initialization, so it only stores the lambdas; the ad service is reached
    // when a hook is called.
    AdHooksRegistrar() {
        Services& services = Services::get();
        services.isAdReady = [](const std::string& position) { return ADManager::isAdReady(position); };
        services.getVideoLimitOpenNum = [] { return ADManager::getVideoLimitOpenNum(); };
        DailyReset::setVideoReset([](const std::string& position) { AdManagerExt::resetVideoNum(position); });
    }
};
const AdHooksRegistrar registrar;

} // namespace

AdManagerExt* AdManagerExt::getInstance() {
    static AdManagerExt instance;
    return &instance;
}

void AdManagerExt::openBannerAd(const std::string& pos) {
    if (!noAds()) ADManager::openAd(pos);
}

void AdManagerExt::openInterstitialAd(const std::string& pos, engine::Layer* layer) {
    if (!ADManager::isAdReady(pos) || noAds()) return;
    // The layer is captured but never dereferenced, so it may be gone by the time the ad reports
    // back.
    ADManager::openAd(pos, [layer](kelvo::ad::ADSourceItem*, int) { (void)layer; });
}

void AdManagerExt::openInterstitialAd(const std::string& pos, Callback cb) {
    ADManager::openAd(pos, std::move(cb));
}

bool AdManagerExt::isVideoReady(std::string pos, bool counted) {
    bool ready = ADManager::isAdReady(pos);
    if (!counted) return ready;
    const std::string count = engine::UserDefault::getInstance()->getStringForKey(countKey(pos), "");
    // With an ad loaded, "2" gives true and "0" gives false; text that is not a number reads as 0
    // and also blocks, while empty text skips the test.
    if (!count.empty() && ready) ready = std::atoi(count.c_str()) > 0;
    return ready;
}

bool AdManagerExt::isVideoReady(std::string pos) {
    return isVideoReady(std::move(pos), true);
}

void AdManagerExt::resetVideoNum(std::string pos) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!pos.empty()) {
        // The parameter is stored as text without parsing, which keeps an empty value distinct
        // from "0".
        store->setStringForKey(countKey(pos), ADManager::getAdPositionParam(pos, "VideoLimitNum"));
        return;
    }
    for (const char* counted : {"home_mfzs", "rotary_mfzs", "level_win_double"})
        store->setStringForKey(countKey(counted), ADManager::getAdPositionParam(counted, "VideoLimitNum"));
}

void AdManagerExt::reduceVideoNum(std::string pos) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string count = store->getStringForKey(countKey(pos), "");
    // Writing a number here would turn a position without a limit into a blocked one.
    if (count.empty()) return;
    const int value = std::atoi(count.c_str());
    // "3" becomes "2" and "1" becomes "0"; "0" or a negative count is stored as "0".
    store->setStringForKey(countKey(pos), std::to_string(value > 0 ? value - 1 : 0));
}

void AdManagerExt::openVideoAd(const std::string& pos, Callback cb) {
    // The explicit false matters: the one-argument form would also test the count.
    if (isVideoReady(pos, false)) ADManager::openAd(pos, std::move(cb));
}
