// The ad item, its guarded status changes and reports, and the item list's ready rule.
#include "services/ad/ADSourceItem.h"

#include "core/Utils.h"
#include "services/ad/ADManagerImpl.h"

namespace kelvo {
namespace ad {

namespace {

// Moves ads through numbered statuses, tells the ad manager about changes, and keeps the items in
// a mutex-guarded list. The guarded setters go through moveFrom, so a late report cannot pull an
// item back from a status outside their mask. Reports follow the store and run on the calling
// thread. List lookups return shared pointers, which keep an item alive after its removal.
std::atomic<int> s_lastId{0};

constexpr unsigned bit(int status) {
    return 1u << status;
}
} // namespace

ADSourceItem::ADSourceItem(std::shared_ptr<ADSource> source, std::shared_ptr<ADSource::placement> placement)
    : id(++s_lastId), source(std::move(source)), placement(std::move(placement)) {}

const std::string& ADSourceItem::type() const {
    // The shared empty string outlives the call, so returning a reference to it is valid.
    static const std::string none;
    return placement ? placement->type : none;
}

void ADSourceItem::report() {
    ADManagerImpl::getInstance()->onAdSourceItemStatusChanged(this);
}

bool ADSourceItem::moveFrom(unsigned allowedMask, int to) {
    // A value the platform reported outside 0..31 is never an allowed one.
    int current = status.load();
    // A failed exchange reloads current, so the mask is tested again against what another thread
    // stored. For mask bit(1) | bit(4) = 18, status 6 gives 18 & 64 = 0 and nothing is stored. The
    // range test comes first because a shift outside 0..31 is undefined.
    while (current >= 0 && current < 32 && (allowedMask & bit(current))) {
        if (status.compare_exchange_weak(current, to)) return true;
    }
    return false;
}

void ADSourceItem::setStatus(int s) {
    status.store(s);
    report();
}

void ADSourceItem::setStatusLoading() {
    status.store(1);
    report();
}

void ADSourceItem::setStatusLoadSuccess() {
    if (moveFrom(bit(1) | bit(4), 3)) report();
}

void ADSourceItem::setStatusLoadFail() {
    if (moveFrom(bit(1) | bit(3), 4)) report();
}

void ADSourceItem::setStatusOpening() {
    status.store(6);
    report();
}

void ADSourceItem::setStatusOpened() {
    if (moveFrom(bit(3) | bit(6), 7)) report();
}

void ADSourceItem::setStatusClosing() {
    if (moveFrom(bit(6) | bit(7), 8)) report();
}

void ADSourceItem::setStatusClosed() {
    int current = status.load();
    while (current != 9) {
        // When several threads close the item together, one exchange succeeds; the others reload 9
        // and leave without a report.
        if (status.compare_exchange_weak(current, 9)) {
            report();
            return;
        }
    }
}

void ADSourceItem::setManualCheckStatus() {
    ADManagerImpl::getInstance()->setManualCheckAd(this);
}

void ADSourceItem::onClicked() {
    ADManagerImpl::getInstance()->onAdSourceItemClicked(this);
}

void ADSourceItem::openResult(int result) {
    ADManagerImpl::getInstance()->openAdResult(this, result);
}

void ADSourceItem::openResultSuccess() {
    // exchange returns the old flag, so of several concurrent callers just the first sees false
    // and reports.
    if (!resultReported.exchange(true)) openResult(0);
}

void ADSourceItem::openResultFail() {
    // The flag is read but not set, so a failure can be reported repeatedly and a later success
    // still goes out.
    if (!resultReported.load()) openResult(1);
}

ValueMap ADSourceItem::getValueMap() const {
    ValueMap map = placement ? placement->getValueMap() : ValueMap();
    map.emplace("agent", source ? source->agent : std::string());
    map.emplace("id", std::to_string(id));
    map.emplace("status", std::to_string(status.load()));
    return map;
}

void ADSourceItemList::append(std::shared_ptr<ADSourceItem> item) {
    std::lock_guard<std::mutex> lock(mutex);
    items.push_back(std::move(item));
}

std::shared_ptr<ADSourceItem> ADSourceItemList::getSourceItemReady(const std::string& agent,
                                                                   const std::string& type,
                                                                   const std::string& position) const {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& item : items) {
        if (item->reserved.load() || item->status.load() != 3) continue;
        if (!item->source || !item->placement) continue;
        if (item->source->agent != agent || item->placement->type != type) continue;
        // Names are compared whole: the limit "home,shop" serves "shop" but not "shop2".
        std::vector<std::string> names = utils::splitString(item->placement->limitname, ",");
        if (names.empty()) return item;
        for (const std::string& name : names)
            if (name == position) return item;
    }
    return nullptr;
}

void ADSourceItemList::remove(std::shared_ptr<ADSourceItem> item) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (*it == item) {
            // erase invalidates the iterator, so the loop must end here.
            items.erase(it);
            return;
        }
    }
}

std::shared_ptr<ADSourceItem> ADSourceItemList::getById(int id) const {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& item : items)
        if (item->id == id) return item;
    return nullptr;
}

std::shared_ptr<ADSourceItem> ADSourceItemList::find(const ADSourceItem* item) const {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& entry : items)
        if (entry.get() == item) return entry;
    return nullptr;
}

std::vector<std::shared_ptr<ADSourceItem>> ADSourceItemList::snapshot() const {
    std::lock_guard<std::mutex> lock(mutex);
    // The copy is made under the lock, so callers can walk it without holding the mutex.
    return items;
}

} // namespace ad
} // namespace kelvo
