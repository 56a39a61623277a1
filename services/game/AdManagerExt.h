// AdManagerExt: the game's own entry to the ad service (kelvo::ad::ADManager). It adds the
// player's no-ads flag, which keeps banners and interstitials away, and a daily count of
// rewarded videos per position, kept in the engine's stored settings under
// "<position>_VIDEO_NUM" (decimal text; unset or empty: no limit).
//
//   if (AdManagerExt::isVideoReady("home_mfzs")) showVideoButton();        // loaded and allowed today
//   AdManagerExt::openVideoAd("home_mfzs", [](kelvo::ad::ADSourceItem*, int result) {
//       if (result == 0) { AdManagerExt::reduceVideoNum("home_mfzs"); grantReward(); }
//   });
//
// The launch's daily reset calls resetVideoNum("") (home_mfzs, rotary_mfzs and
// level_win_double get their position parameter "VideoLimitNum"); level_fail_mfzs is never
// reset. When the library loads, this file also fills the foundation's ad hooks
// (Services::isAdReady, Services::getVideoLimitOpenNum, DailyReset::setVideoReset).
// Main thread only.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Layer;
}
namespace kelvo {
namespace ad {
class ADSourceItem;
}
} // namespace kelvo

class AdManagerExt {
public:
    using Callback = std::function<void(kelvo::ad::ADSourceItem*, int)>;

    // One static instance; every operation is class-level.
    static AdManagerExt* getInstance();

    // Opens the position without a callback unless the player has no ads.
    static void openBannerAd(const std::string& pos);
    // Opens the position when its ad is ready and the player has ads; the result is ignored.
    static void openInterstitialAd(const std::string& pos, engine::Layer* layer);
    // Opens the position with the callback: no readiness or no-ads test.
    static void openInterstitialAd(const std::string& pos, Callback cb);
    // An ad of the position is loaded, and with `counted`, today's count is unset or above 0.
    static bool isVideoReady(std::string pos, bool counted);
    static bool isVideoReady(std::string pos);
    // Today's count := the position's "VideoLimitNum" (as it is; empty means no limit); the
    // empty name resets home_mfzs, rotary_mfzs and level_win_double.
    static void resetVideoNum(std::string pos);
    // Lowers the count by one, never below 0; nothing while it is unset.
    static void reduceVideoNum(std::string pos);
    // Opens the video when an ad of the position is loaded (the count is the caller's
    // business); otherwise nothing, and the callback is never called.
    static void openVideoAd(const std::string& pos, Callback cb);

private:
    AdManagerExt() = default;
};
