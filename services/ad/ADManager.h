// kelvo::ad::ADManager: the game's entry to the ad service. Every call forwards to the one
// ad manager of the process (ADManagerImpl); see there for the threads and the rules.
//
//   kelvo::ad::ADManager::init();                                  // at launch (twice)
//   if (kelvo::ad::ADManager::isAdReady("home_mfzs")) ...
//   kelvo::ad::ADManager::openAd("pause", [](kelvo::ad::ADSourceItem* item, int result) {
//       // main thread; result 0: shown (a video: watched to the end)
//   });
//   kelvo::ad::ADManager::closeAd("banner");
//   std::string every = kelvo::ad::ADManager::getAdPositionParam("level_win", "intervalLevel");
//
// A position that is unknown, whose delay has not passed or whose show rate says no never
// calls back; a position with nothing ready calls back with (null, 1), except a banner,
// which waits for an ad instead.
#pragma once

#include "services/ad/ADManagerImpl.h"

#include <functional>
#include <string>

namespace kelvo {
namespace ad {

class ADManager {
public:
    using OpenResultCallback = ADManagerImpl::OpenResultCallback;

    static void init();
    static int getBannerType();
    static void setBannerType(int type);
    static engine::Size getScreenSize();
    static void setAdStatusChangedCallback(const std::function<void(ADSourceItem*)>& cb);
    static void setAddGameCoinCallback(const std::function<void(ADSourceItem*, int, int, std::string)>& cb);
    static void addAdReadyChangedCallback(const std::string& position, const std::function<void(bool)>& cb);
    static void removeAdReadyChangedCallback(const std::string& position);
    static void addAdPositionListener(const std::string& position,
                                      const std::function<void(AdPositionListenerEvent)>& cb);
    static void removeAdPositionListener(const std::string& position);
    static bool isAdReady(const std::string& position);
    static bool isAdReady(const std::string& position, const std::string& type);
    static void openAd(const std::string& position);
    static void openAd(const std::string& position, int openParam);
    static void openAd(const std::string& position, std::function<void(ADSourceItem*, int)> cb);
    static void openAd(const std::string& position, int openParam, std::function<void(ADSourceItem*, int)> cb);
    static void openAd(const std::string& position, int width, int height, int x, int y);
    static void closeAd(const std::string& position);
    static std::string getAdPositionParam(const std::string& position, const std::string& key);
    static int getVideoLimitOpenNum();
};

} // namespace ad
} // namespace kelvo

// kelvo::ad::ADManager::init, for callers that bind by symbol name.
extern "C" void kelvo_ad_ADManager_init();
