// kelvo::ad::ADSourceItem: one ad loaded (or being loaded) from one placement of one source.
// Its id names it to the Java side, which reports back by id; its status moves from new
// through loading and loaded to opening, opened, closing and closed. Every change is
// reported at once, on the reporting thread, to the ad manager (ADManagerImpl).
// kelvo::ad::ADSourceItemList holds every item the manager made, under one mutex.
//
//   auto item = std::make_shared<kelvo::ad::ADSourceItem>(source, placement);   // id 1, 2, ...
//   item->setStatusLoadSuccess();    // 1 or 4 -> 3, reported; from any other status nothing
//   items.getSourceItemReady("netA", "video", "home_mfzs");   // the oldest ready match
//
// Status values: 0 new, 1 loading, 3 loaded, 4 load failed, 6 opening, 7 opened,
// 8 closing, 9 closed (2 and 5 have no name). status, reserved and resultReported are
// atomic: Java threads, the manual-check thread and the main thread all read and write them.
// Items are always owned by shared pointers (tasks posted for an item keep it alive).
#pragma once

#include "services/ad/ADSource.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kelvo {
namespace ad {

class ADSourceItem : public std::enable_shared_from_this<ADSourceItem> {
public:
    ADSourceItem(std::shared_ptr<ADSource> source, std::shared_ptr<ADSource::placement> placement);
    ADSourceItem(const ADSourceItem&) = delete;
    ADSourceItem& operator=(const ADSourceItem&) = delete;

    int getStatus() const { return status.load(); }
    // Stores any value (the platform's report) and reports, also when unchanged.
    void setStatus(int s);
    // The guarded setters: store and report only from the allowed statuses.
    void setStatusLoading();     // from any status; reports also when unchanged
    void setStatusLoadSuccess(); // from 1 or 4
    void setStatusLoadFail();    // from 1 or 3
    void setStatusOpening();     // from any status; reports also when unchanged
    void setStatusOpened();      // from 3 or 6
    void setStatusClosing();     // from 6 or 7
    void setStatusClosed();      // from any status but 9

    // Asks the manager to check this item on the platform every few seconds.
    void setManualCheckStatus();
    void onClicked();
    // 0: shown successfully; anything else a failure.
    void openResult(int result);
    // Result 0, the first time only.
    void openResultSuccess();
    // Result 1, unless a success was reported.
    void openResultFail();

    // The placement's map plus "agent", "id" and "status" (a key already present keeps its
    // value): how the item is named to the Java side.
    ValueMap getValueMap() const;

    const int id; // 1 for the first item of the process
    std::atomic<bool> reserved{false};
    const std::shared_ptr<ADSource> source;
    const std::shared_ptr<ADSource::placement> placement;
    std::atomic<int> status{0};
    std::atomic<bool> resultReported{false};

    // The placement's type ("" without a placement).
    const std::string& type() const;

private:
    // Moves to `to` when the status is one the mask allows (bit n: status n); true if it did.
    bool moveFrom(unsigned allowedMask, int to);
    void report();
};

class ADSourceItemList {
public:
    void append(std::shared_ptr<ADSourceItem> item);
    // The oldest item that is not reserved, is loaded (3), belongs to the agent, delivers
    // the type and may serve the position (an empty limit serves every position); or null.
    std::shared_ptr<ADSourceItem> getSourceItemReady(const std::string& agent, const std::string& type,
                                                     const std::string& position) const;
    // Removes the first entry holding the item.
    void remove(std::shared_ptr<ADSourceItem> item);
    // The first item with that id, or null.
    std::shared_ptr<ADSourceItem> getById(int id) const;
    // The list entry holding this item, or null.
    std::shared_ptr<ADSourceItem> find(const ADSourceItem* item) const;
    std::vector<std::shared_ptr<ADSourceItem>> snapshot() const;

    // Every access takes `mutex`; it also guards the manager's manual-check list.
    std::vector<std::shared_ptr<ADSourceItem>> items; // creation order
    mutable std::mutex mutex;
};

} // namespace ad
} // namespace kelvo
