// kelvo::ad::ADManagerImpl: the platform-neutral core of the ad service, one instance per
// process (getInstance creates the Android half, ADManagerImplAndroid). It keeps the adopted
// ad configuration (sources and positions), every ad item made, the open records, the
// banners waiting for an ad, the game's callbacks and listeners, and the day's video count.
// The game talks to it through the static facade kelvo::ad::ADManager.
//
//   ADManagerImpl::init                 the start (twice at launch); the platform half then
//                                       binds Java and runs initConfig
//   initConfig / setApiGet              the configuration: saved copy, asset, or download
//   loadAdInitial / loadAd              items made and handed to the platform to load
//   onAdSourceItemStatusChanged ...     what the platform reports, on its own thread
//   openAd / closeAd / openAdResult     the open flow: delay, show rate, agent shares
//
// Threads. The game calls on the main thread; Java threads report statuses, clicks, results
// and rewards; the manual-check thread sweeps every 3 s; a download runs on a worker. Every
// game callback runs on the main thread (kelvo::Thread::runOnAppMainThread). Two locks:
// the item list's mutex (items and the manual-check list) and the manager's lock (the
// registrations, the single callbacks, open records, waiting banners, and the adoption and
// look-ups of the configuration). Neither is ever held across a platform call, a callback
// or another manager operation, so a status report may reopen a banner that closes an ad
// that reports again, all on one thread.
//
// The instance is never destroyed: detached threads may use it while the process exits.
#pragma once

#include "platform/engine/base/Types.h"
#include "services/ad/ADCache.h"
#include "services/ad/ADPosition.h"
#include "services/ad/ADSource.h"
#include "services/ad/ADSourceItem.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kelvo {
class MMChnl;

namespace ad {

// What a position listener hears.
enum class AdPositionListenerEvent : int { Opened = 0, Closed = 1, Clicked = 2 };

class ADManagerImpl {
public:
    using OpenResultCallback = std::function<void(ADSourceItem*, int)>;
    using AddGameCoinCallback = std::function<void(ADSourceItem*, int, int, std::string)>;
    using StatusChangedCallback = std::function<void(ADSourceItem*)>;
    using ReadyChangedCallback = std::function<void(bool)>;
    using PositionListener = std::function<void(AdPositionListenerEvent)>;

    static ADManagerImpl* getInstance();
    virtual ~ADManagerImpl() = default;
    ADManagerImpl(const ADManagerImpl&) = delete;
    ADManagerImpl& operator=(const ADManagerImpl&) = delete;

    // --- The platform interface (the Android half overrides each) ---

    // The start: the start time of the position delays and the day's video count.
    virtual void init();
    virtual engine::Size getScreenSize() = 0;
    virtual void setProperty(const std::string& key, const std::string& value) = 0;
    virtual void loadAdSourceOnPlatform(ADSource* source) = 0;
    virtual void loadAdOnPlatform(ADSourceItem* item) = 0;
    // openParam and the four numbers go to the platform unchanged; -1 means not given.
    virtual void openAdOnPlatform(ADSourceItem* item, int openParam, int width, int height, int x, int y) = 0;
    virtual void closeAdOnPlatform(ADSourceItem* item) = 0;
    virtual void checkAdOnPlatform(ADSourceItem* item);
    virtual std::string getSupportAgents() = 0;

    // --- Settings, callbacks and listeners ---

    int getBannerType() const { return bannerType.load(); }
    // Also passes "BannerType" to the platform.
    void setBannerType(int type);
    // An empty function is ignored (the previous callback stays).
    void setAdStatusChangedCallback(const StatusChangedCallback& cb);
    // Replaces the reward callback; an empty function clears it.
    void setAddGameCoinCallback(const AddGameCoinCallback& cb);
    // One registration per position name: a second one under the same name is dropped.
    void addAdReadyChangedCallback(const std::string& position, const ReadyChangedCallback& cb);
    void removeAdReadyChangedCallback(const std::string& position);
    void addAdPositionListener(const std::string& position, const PositionListener& cb);
    void removeAdPositionListener(const std::string& position);

    // --- Queries ---

    // A loaded item of one of the position's agents may serve it (no rate, delay or limit).
    bool isAdReady(const std::string& position);
    // The same, and the position is of that type.
    bool isAdReady(const std::string& position, const std::string& type);
    // The position's extra parameter; "" for an unknown position or key.
    std::string getAdPositionParam(const std::string& position, const std::string& key);
    int getClickLimitNum() const { return clickLimit.load(); }
    std::shared_ptr<ADSourceItem> getSourceItemByID(int id);
    // False while a "plaque" or "video" item is on screen (status 7).
    bool isAwakenADSuitable();
    // The reward the Java side reports, handed to the reward callback on the main thread.
    void addGameCoin(ADSourceItem* item, int a, int b, const std::string& text);

    // --- Item events (called by the items when the platform reports) ---

    void setManualCheckAd(ADSourceItem* item);
    void onAdSourceItemStatusChanged(ADSourceItem* item);
    void onAdSourceItemClicked(ADSourceItem* item);

    // --- Loading ---

    // Once per process: every source set up, then the first items of each position type.
    void loadAdInitial();
    void loadAd(std::shared_ptr<ADSource> source);
    void loadAd(std::shared_ptr<ADSource> source, std::string type);
    void loadAd(std::shared_ptr<ADSource> source, std::shared_ptr<ADSource::placement> placement);

    // --- Configuration (ADManagerImplConfig.cpp) ---

    // Reads one document into the lists and the limit; true when it had both an "adsources"
    // and an "adpositions" element. "Debug" and "clickLimitNum" go straight into the manager.
    bool parseAdConfigXml(const std::string& text, ADSourceList& sources, ADPositionList& positions,
                          int& videoLimit);
    // One "adsources" / "adpositions" element (a boost property-tree node). Both answer true.
    bool parseAdSourcesXml(void* node, ADSourceList& sources);
    bool parseAdPositions(void* node, ADPositionList& positions);
    // The saved copy, else the asset, then the initial loads; and one more channel listener.
    void initConfig();
    void onMMChnlChanged(MMChnl* configuration);
    // Keeps the address and starts one download of the configuration from it.
    void setApiGet(const std::string& url);

    // --- The open flow (ADManagerImplOpen.cpp) ---

    void openAd(const std::string& position);
    void openAd(const std::string& position, int openParam);
    void openAd(const std::string& position, OpenResultCallback cb);
    void openAd(const std::string& position, int openParam, OpenResultCallback cb);
    void openAd(const std::string& position, int width, int height, int x, int y);
    void openAd(const std::string& position, int openParam, OpenResultCallback cb, int width, int height, int x,
                int y);
    void openAd(ADSourceItem* item, int openParam, OpenResultCallback cb, int width, int height, int x, int y);
    // Forgets a waiting banner of the position and closes at most one of its ads.
    void closeAd(const std::string& position);
    void openAdResult(ADSourceItem* item, int result);
    // Videos still allowed today; -1 until a configuration is adopted.
    int getVideoLimitOpenNum();

    // --- Read by the host and the tests ---

    bool isConfigAdopted() const { return configAdopted.load(); }
    int getDebug() const { return debug.load(); }
    std::shared_ptr<ADPosition> getAdPosition(const std::string& name);
    std::vector<std::shared_ptr<ADPosition>> getAdPositions();
    std::vector<std::shared_ptr<ADSource>> getAdSources();
    std::vector<std::shared_ptr<ADSourceItem>> getSourceItems() const { return items.snapshot(); }
    std::vector<std::string> getWaitingBannerNames();
    std::string getApiGetUrl();

    // The seam of the two draws of an open: a source of numbers like lrand48's (the open
    // takes each modulo 100); empty restores the real draws.
    static void setRandomSource(std::function<long()> source);

protected:
    ADManagerImpl();

private:
    // The one draw site of the open flow: 0..99.
    int drawPercent();
    int64_t nowNanos() const;
    // Today's date as the number of kelvo::utils::getDate.
    static int today();
    // A new day restarts the stored count (main thread).
    void checkVideoDay();
    // Replaces the lists and limit with a copy that was read (main thread).
    void adopt(ADSourceList&& sources, ADPositionList&& positions, int videoLimit);
    // What the main thread does with a downloaded reply.
    void onApiGetReply(const std::string& body);
    // The reading of a document; the last "Debug" and "clickLimitNum" met, if any.
    static bool readDocument(const std::string& text, ADSourceList& sources, ADPositionList& positions,
                             int& videoLimit, std::optional<int>& debugMet, std::optional<int>& clickLimitMet);
    // A loaded item of the agent for the position, reserved for this open; or null.
    std::shared_ptr<ADSourceItem> takeReady(const std::string& agent, const ADPosition& position);
    void startManualCheck();
    void manualCheckSweep();

    // Fields, in the order of the service's description.
    OpenResultCallback openResultCallback;
    AddGameCoinCallback addGameCoinCallback;
    StatusChangedCallback adStatusChangedCallback;
    std::map<std::string, ReadyChangedCallback> readyChangedCallbacks;
    std::map<std::string, PositionListener> positionListeners;
    std::atomic<int> debug{0};
    std::atomic<bool> configAdopted{false};
    std::atomic<int64_t> startTime{0};
    std::string apiGetUrl;
    ADSourceList sources;
    ADSourceItemList items;
    std::vector<std::shared_ptr<ADSourceItem>> manualCheckItems; // under items.mutex
    ADPositionList positions;
    std::vector<std::shared_ptr<ADCache>> openRecords;
    std::vector<std::shared_ptr<ADPosition>> waitingBanners;
    std::atomic<int> bannerType{0};
    std::atomic<int> videoLimit{-1};
    std::atomic<int> videosOpenedToday{0};
    std::atomic<int> clickLimit{0};
    std::once_flag initialLoadOnce;
    std::once_flag manualCheckOnce;

    // The manager's lock (see the top of the file).
    std::mutex _lock;
    // Items whose open carried a result callback: only their results may use the stored one.
    std::set<int> _openedWithCallback;
    // The draws: the main thread draws from the game's lrand48 sequence; other threads from
    // a sequence of the manager's own, so that no two threads ever share one.
    std::mutex _drawLock;
    std::atomic<std::thread::id> _mainThread{};
    unsigned short _otherThreadDraws[3] = {0, 0, 0};
};

} // namespace ad
} // namespace kelvo
