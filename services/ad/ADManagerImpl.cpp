// The ad manager: the instance, the start, the registrations, the queries, the item events,
// the loads and the manual check. The configuration is in ADManagerImplConfig.cpp, the
// open flow in ADManagerImplOpen.cpp.
#include "services/ad/ADManagerImpl.h"

#include "core/Log.h"
#include "core/Preferences.h"
#include "core/Thread.h"
#include "core/Utils.h"
#include "core/Worker.h"
#include "platform/engine/base/Clock.h"
#include "services/ad/ADManagerImplAndroid.h"

#include <algorithm>
#include <cstdlib>

namespace kelvo {
namespace ad {

namespace {

// Runs the ad service's bookkeeping: registrations, item loads, status reports and the periodic
// manual check. A load makes an ADSourceItem, lists it and hands it to the platform half; the
// platform's report comes back through onAdSourceItemStatusChanged, which passes it to the
// matching registrations or reopens a waiting banner. _lock guards the configuration and the
// callbacks, items.mutex the items and the manual-check list. Reports and loads copy what they
// need under a lock and release it before calling out, so the called code may enter the manager
// again.
constexpr const char* kTag = "ADLog";
constexpr std::chrono::seconds kManualCheckInterval(3);

// Allocated on first use and never freed, so a thread that still draws while the process exits
// does not meet a destroyed mutex.
std::mutex& randomSourceLock() {
    static std::mutex* m = new std::mutex;
    return *m;
}
// Read and replaced only under randomSourceLock; an empty function means that no source is set.
std::function<long()>& randomSource() {
    static auto* source = new std::function<long()>;
    return *source;
}

} // namespace

ADManagerImpl* ADManagerImpl::getInstance() {
    static std::once_flag once;
    // Never destroyed: the manual-check thread, downloads and Java threads use it to the end.
    static ADManagerImpl* instance = nullptr;
    // Concurrent first callers wait here until the one construction ends. The constructors must
    // not call getInstance themselves, since entering the same flag again would deadlock.
    std::call_once(once, [] { instance = new ADManagerImplAndroid(); });
    return instance;
}

ADManagerImpl::ADManagerImpl() {
    // The other threads' draws: a sequence of their own, seeded from the clock.
    const int64_t seed = engine::Clock::wallMillis();
    // The layout is that of srand48: a fixed low word, then the low 32 bits of the seed. A seed of
    // 0x12345678 puts 0x5678 in element 1 and 0x1234 in element 2.
    _otherThreadDraws[0] = 0x330E;
    _otherThreadDraws[1] = static_cast<unsigned short>(seed & 0xFFFF);
    _otherThreadDraws[2] = static_cast<unsigned short>((seed >> 16) & 0xFFFF);
}

int64_t ADManagerImpl::nowNanos() const {
    // The unit is nanoseconds but the step stays one millisecond: 1500 ms becomes 1500000000. The
    // monotonic clock keeps a change of the device's time from shifting measured delays.
    return engine::Clock::monotonicMillis() * 1000000;
}

int ADManagerImpl::today() {
    // atoi stops at the first character that is not a digit, so days compare correctly only while
    // getDate writes the whole date as digits.
    return std::atoi(utils::getDate().c_str());
}

void ADManagerImpl::init() {
    // drawPercent compares against this id to choose its sequence, so init has to run on the main
    // thread.
    _mainThread.store(std::this_thread::get_id());
    startTime.store(nowNanos());
    Preferences* prefs = Preferences::getInstance();
    const int day = today();
    // The stored count belongs to the stored day. Any difference, even a clock set back, restarts
    // it at 0, while a second start on the same day reads the kept count.
    if (prefs->getValue<int>("VideoDay", 0) != day) {
        prefs->setValue<int>("VideoDay", day);
        prefs->setValue<int>("VideoDayOpenNum", 0);
        prefs->flush();
    }
    videosOpenedToday.store(prefs->getValue<int>("VideoDayOpenNum", 0));
}

void ADManagerImpl::checkAdOnPlatform(ADSourceItem*) {}

// --- Settings, callbacks and listeners ---

void ADManagerImpl::setBannerType(int type) {
    // Stored before the platform is told, so code that reads getBannerType during setProperty sees
    // the new value.
    bannerType.store(type);
    setProperty("BannerType", std::to_string(type));
}

void ADManagerImpl::setAdStatusChangedCallback(const StatusChangedCallback& cb) {
    if (!cb) return;
    std::lock_guard<std::mutex> lock(_lock);
    adStatusChangedCallback = cb;
}

void ADManagerImpl::setAddGameCoinCallback(const AddGameCoinCallback& cb) {
    std::lock_guard<std::mutex> lock(_lock);
    addGameCoinCallback = cb;
}

void ADManagerImpl::addAdReadyChangedCallback(const std::string& position, const ReadyChangedCallback& cb) {
    std::lock_guard<std::mutex> lock(_lock);
    // emplace leaves an existing entry as it is, so replacing a callback means removing it first.
    readyChangedCallbacks.emplace(position, cb);
}

// Calls already queued for the main thread hold their own copy of the function, so one may still
// arrive after the removal.
void ADManagerImpl::removeAdReadyChangedCallback(const std::string& position) {
    std::lock_guard<std::mutex> lock(_lock);
    readyChangedCallbacks.erase(position);
}

void ADManagerImpl::addAdPositionListener(const std::string& position, const PositionListener& cb) {
    std::lock_guard<std::mutex> lock(_lock);
    positionListeners.emplace(position, cb);
}

void ADManagerImpl::removeAdPositionListener(const std::string& position) {
    std::lock_guard<std::mutex> lock(_lock);
    positionListeners.erase(position);
}

// --- Queries ---

std::shared_ptr<ADPosition> ADManagerImpl::getAdPosition(const std::string& name) {
    std::lock_guard<std::mutex> lock(_lock);
    return positions.getAdPosition(name);
}

// The caller gets a copy of the list and can walk it without the lock while an adoption replaces
// the original; the positions themselves are shared.
std::vector<std::shared_ptr<ADPosition>> ADManagerImpl::getAdPositions() {
    std::lock_guard<std::mutex> lock(_lock);
    return positions.list;
}

std::vector<std::shared_ptr<ADSource>> ADManagerImpl::getAdSources() {
    std::lock_guard<std::mutex> lock(_lock);
    return sources.list;
}

std::vector<std::string> ADManagerImpl::getWaitingBannerNames() {
    std::lock_guard<std::mutex> lock(_lock);
    std::vector<std::string> names;
    for (const auto& pos : waitingBanners) names.push_back(pos->name);
    return names;
}

std::string ADManagerImpl::getApiGetUrl() {
    std::lock_guard<std::mutex> lock(_lock);
    return apiGetUrl;
}

bool ADManagerImpl::isAdReady(const std::string& position) {
    // The look-up releases _lock before the item list is asked, so the two locks are not nested
    // here.
    std::shared_ptr<ADPosition> pos = getAdPosition(position);
    if (!pos) return false;
    for (const std::string& agent : pos->agents)
        if (items.getSourceItemReady(agent, pos->type, pos->name)) return true;
    return false;
}

bool ADManagerImpl::isAdReady(const std::string& position, const std::string& type) {
    std::shared_ptr<ADPosition> pos = getAdPosition(position);
    return pos && pos->type == type && isAdReady(position);
}

std::string ADManagerImpl::getAdPositionParam(const std::string& position, const std::string& key) {
    std::shared_ptr<ADPosition> pos = getAdPosition(position);
    return pos ? pos->getValue(key) : std::string();
}

std::shared_ptr<ADSourceItem> ADManagerImpl::getSourceItemByID(int id) {
    return items.getById(id);
}

bool ADManagerImpl::isAwakenADSuitable() {
    std::lock_guard<std::mutex> lock(items.mutex);
    for (const auto& item : items.items) {
        if (item->status.load() != 7) continue;
        const std::string& type = item->type();
        // Other types on screen, such as a banner, do not count.
        if (type == "plaque" || type == "video") return false;
    }
    return true;
}

void ADManagerImpl::addGameCoin(ADSourceItem* item, int a, int b, const std::string& text) {
    AddGameCoinCallback cb;
    {
        std::lock_guard<std::mutex> lock(_lock);
        cb = addGameCoinCallback;
    }
    if (!cb) return;
    // Captured beside the raw pointer so that the item lives until the queued call has run. A null
    // item is passed on as null.
    std::shared_ptr<ADSourceItem> keep = item ? item->weak_from_this().lock() : nullptr;
    Thread::runOnAppMainThread([cb, keep, item, a, b, text] { cb(item, a, b, text); });
}

// --- Item events ---

void ADManagerImpl::onAdSourceItemStatusChanged(ADSourceItem* item) {
    if (!item) return;
    std::shared_ptr<ADSourceItem> keep = item->weak_from_this().lock();
    const std::string type = item->type();
    const int status = item->getStatus();

    // Copies of the matching registrations, taken under the lock and called without it.
    std::vector<PositionListener> listeners;
    std::vector<std::pair<std::string, ReadyChangedCallback>> readies;
    std::shared_ptr<ADPosition> reopen;
    StatusChangedCallback statusCallback;
    {
        std::lock_guard<std::mutex> lock(_lock);
        if (status == 7 || status == 9) {
            // Matching goes by the position's name and the item's type, so listeners of two
            // positions of one type both hear about the same item.
            for (const auto& entry : positionListeners)
                for (const auto& pos : positions.list)
                    if (pos->name == entry.first && pos->type == type) listeners.push_back(entry.second);
        }
        for (const auto& entry : readyChangedCallbacks)
            for (const auto& pos : positions.list)
                if (pos->name == entry.first && pos->type == type) readies.emplace_back(entry.first, entry.second);
        // At most one waiting banner of this type is taken, the first in the list. It leaves the
        // list before openAd runs; otherwise a status reported during that open would find it
        // again and reopen it in a loop.
        for (auto it = waitingBanners.begin(); it != waitingBanners.end(); ++it) {
            if ((*it)->type == type) {
                reopen = *it;
                waitingBanners.erase(it);
                break;
            }
        }
        statusCallback = adStatusChangedCallback;
    }

    for (const PositionListener& listener : listeners) {
        Thread::runOnAppMainThread([listener, keep, item] {
            if (!listener) return;
            // The status is read again when the call runs, so the listener hears the current
            // state. An item that has left both 7 and 9 by then gives no event.
            const int now = item->getStatus();
            if (now == 7) listener(AdPositionListenerEvent::Opened);
            else if (now == 9) listener(AdPositionListenerEvent::Closed);
        });
    }
    for (const auto& ready : readies) {
        const std::string name = ready.first;
        const ReadyChangedCallback cb = ready.second;
        Thread::runOnAppMainThread([this, name, cb, keep] {
            // The value covers all the position's agents, not just this item, and is worked out
            // when the call runs. The callback may therefore get the same value twice in a row.
            if (cb) cb(isAdReady(name));
        });
    }
    // The reopening runs at once on the reporting thread. This report then skips the status
    // callback, while the listener and ready calls are already queued.
    if (reopen) {
        log2(kTag, "new Ready, Open PrePositon");
        openAd(reopen->name);
        return;
    }
    if (statusCallback) Thread::runOnAppMainThread([statusCallback, keep, item] { statusCallback(item); });
}

void ADManagerImpl::onAdSourceItemClicked(ADSourceItem* item) {
    if (!item) return;
    std::shared_ptr<ADSourceItem> keep = item->weak_from_this().lock();
    const std::string type = item->type();
    std::vector<PositionListener> listeners;
    {
        std::lock_guard<std::mutex> lock(_lock);
        for (const auto& entry : positionListeners)
            for (const auto& pos : positions.list)
                if (pos->name == entry.first && pos->type == type) listeners.push_back(entry.second);
    }
    // The event is fixed, so unlike a status report the item is not read again when the call runs.
    for (const PositionListener& listener : listeners) {
        Thread::runOnAppMainThread([listener, keep] {
            if (listener) listener(AdPositionListenerEvent::Clicked);
        });
    }
}

// --- Manual check ---

void ADManagerImpl::setManualCheckAd(ADSourceItem* item) {
    // The thread starts with the first registration. The search below turns the raw pointer into a
    // shared owner; an item missing from the list is not registered, and one registered twice is
    // checked twice per sweep.
    std::call_once(manualCheckOnce, [this] { startManualCheck(); });
    std::lock_guard<std::mutex> lock(items.mutex);
    for (const auto& entry : items.items) {
        if (entry.get() == item) {
            manualCheckItems.push_back(entry);
            return;
        }
    }
}

void ADManagerImpl::startManualCheck() {
    // Never ends while the process runs; at exit its wait is cut short and it stops.
    Worker::start([this] {
        // The wait comes first, so the first sweep runs about 3 s after the start.
        while (Worker::sleepFor(kManualCheckInterval)) {
            Worker::Section section;
            if (!section) return;
            manualCheckSweep();
        }
    });
}

void ADManagerImpl::manualCheckSweep() {
    std::vector<std::shared_ptr<ADSourceItem>> toCheck;
    {
        std::lock_guard<std::mutex> lock(items.mutex);
        // Only statuses 1 to 5 stay under check: of items at 2, 7 and 5, the one at 7 is dropped
        // and needs a new registration to return.
        auto kept = std::remove_if(manualCheckItems.begin(), manualCheckItems.end(),
                                   [](const std::shared_ptr<ADSourceItem>& item) {
                                       const int s = item->status.load();
                                       return s < 1 || s > 5;
                                   });
        manualCheckItems.erase(kept, manualCheckItems.end());
        // The copy lets the platform checks run without items.mutex, which a status reported from
        // inside a check may need, and it keeps the items alive meanwhile.
        toCheck = manualCheckItems;
    }
    for (const auto& item : toCheck) checkAdOnPlatform(item.get());
}

// --- Loading ---

void ADManagerImpl::loadAdInitial() {
    // The first call uses up the flag even when the lists are empty, so a configuration must be in
    // place before it. Everything below runs inside call_once, so a platform load must not call
    // loadAdInitial on this thread.
    std::call_once(initialLoadOnce, [this] {
        std::vector<std::shared_ptr<ADSource>> allSources;
        std::vector<std::shared_ptr<ADPosition>> allPositions;
        ADSourceList sourceList;
        {
            std::lock_guard<std::mutex> lock(_lock);
            allSources = sources.list;
            allPositions = positions.list;
            sourceList = sources;
        }
        log2(kTag, "loadAdInitial SourceListSize = %lu, PositionListSize = %lu",
             static_cast<unsigned long>(allSources.size()), static_cast<unsigned long>(allPositions.size()));
        for (const auto& source : allSources) {
            log2(kTag, "loadAdInitial loadAdSource Agent = %s", source->agent.c_str());
            loadAdSourceOnPlatform(source.get());
        }
        std::vector<std::string> types;
        for (const auto& pos : allPositions) types.push_back(pos->type);
        // unique removes only neighbouring duplicates, hence the sort: banner, plaque, banner
        // becomes banner, plaque.
        std::sort(types.begin(), types.end());
        types.erase(std::unique(types.begin(), types.end()), types.end());
        for (const std::string& type : types) {
            std::vector<std::shared_ptr<ADSource>> serving = sourceList.getSourceList(type).list;
            // Fewer sources load more each. One source gets three rounds for plaque, two for
            // banner and one otherwise; two sources share three rounds for plaque (2 + 1) and two
            // for other types. From three sources on, each gets one round, and with none nothing
            // loads.
            if (serving.size() == 1) {
                const int times = type == "plaque" ? 3 : type == "banner" ? 2 : 1;
                // A round makes one item per matching placement, so a lone source with two plaque
                // placements makes 3 x 2 = 6 items.
                for (int i = 0; i < times; ++i) loadAd(serving[0], type);
            } else if (serving.size() == 2) {
                loadAd(serving[0], type);
                if (type == "plaque") loadAd(serving[0], type);
                loadAd(serving[1], type);
            } else {
                for (const auto& source : serving) loadAd(source, type);
            }
        }
    });
}

void ADManagerImpl::loadAd(std::shared_ptr<ADSource> source) {
    if (!source) return;
    for (const auto& p : source->placements) loadAd(source, p);
}

void ADManagerImpl::loadAd(std::shared_ptr<ADSource> source, std::string type) {
    if (!source) return;
    for (const auto& p : source->placements)
        if (p->type == type) loadAd(source, p);
}

void ADManagerImpl::loadAd(std::shared_ptr<ADSource> source, std::shared_ptr<ADSource::placement> placement) {
    if (!source || !placement) return;
    log2(kTag, "loadAd Agent = %s, Type = %s", source->agent.c_str(), placement->type.c_str());
    auto item = std::make_shared<ADSourceItem>(source, placement);
    // Listed before the platform sees it, so a report that comes at once can find the item by id.
    items.append(item);
    // Set before the platform call; afterwards it could overwrite a status that the platform had
    // already reported.
    item->setStatusLoading();
    loadAdOnPlatform(item.get());
}

// --- Draws ---

void ADManagerImpl::setRandomSource(std::function<long()> source) {
    std::lock_guard<std::mutex> lock(randomSourceLock());
    randomSource() = std::move(source);
}

int ADManagerImpl::drawPercent() {
    {
        std::lock_guard<std::mutex> lock(randomSourceLock());
        // A set source serves every thread and must return non-negative numbers: 250 gives 50. It
        // runs under its lock, so it must not call setRandomSource.
        if (randomSource()) return static_cast<int>(randomSource()() % 100);
    }
    std::lock_guard<std::mutex> lock(_drawLock);
    const std::thread::id main = _mainThread.load();
    // Until init has recorded a thread, the stored id is the default one and every caller draws
    // from lrand48.
    if (main == std::thread::id() || main == std::this_thread::get_id()) return static_cast<int>(lrand48() % 100);
    // nrand48 advances the array it is given, and all other threads share this one, so _drawLock
    // must be held.
    return static_cast<int>(nrand48(_otherThreadDraws) % 100);
}

} // namespace ad
} // namespace kelvo
