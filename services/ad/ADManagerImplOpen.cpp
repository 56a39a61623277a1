// The open flow: a position opened after its delay and by its show rate, an item chosen by
// the agents' shares (else any ready item of the position's agents), banners waiting for an
// ad, closing, the open results on the main thread, and the day's video count.
//
// The result callback. One slot serves the whole manager: an open that carries a callback
// replaces one still waiting, and the earlier ad's result then reaches the later callback.
// An open without a callback (a banner reopened by a status report, the Java side's
// "game_awaken", a plain openAd(position)) leaves the slot alone, and its own result never
// uses the slot: otherwise such an open would wipe a pending rewarded video's callback, or
// hand a plaque's result to it.
#include "services/ad/ADManagerImpl.h"

#include "core/Log.h"
#include "core/Preferences.h"
#include "core/Thread.h"

#include <algorithm>

namespace kelvo {
namespace ad {

namespace {

constexpr const char* kTag = "ADLog";

} // namespace

void ADManagerImpl::openAd(const std::string& position) {
    openAd(position, 0, nullptr, -1, -1, -1, -1);
}

void ADManagerImpl::openAd(const std::string& position, int openParam) {
    openAd(position, openParam, nullptr, -1, -1, -1, -1);
}

void ADManagerImpl::openAd(const std::string& position, OpenResultCallback cb) {
    openAd(position, 0, std::move(cb), -1, -1, -1, -1);
}

void ADManagerImpl::openAd(const std::string& position, int openParam, OpenResultCallback cb) {
    openAd(position, openParam, std::move(cb), -1, -1, -1, -1);
}

void ADManagerImpl::openAd(const std::string& position, int width, int height, int x, int y) {
    openAd(position, 0, nullptr, width, height, x, y);
}

std::shared_ptr<ADSourceItem> ADManagerImpl::takeReady(const std::string& agent, const ADPosition& pos) {
    // Reserving as it is taken: two threads opening at once never take one item.
    while (std::shared_ptr<ADSourceItem> item = items.getSourceItemReady(agent, pos.type, pos.name)) {
        if (!item->reserved.exchange(true)) return item;
    }
    return nullptr;
}

void ADManagerImpl::openAd(const std::string& position, int openParam, OpenResultCallback cb, int width,
                           int height, int x, int y) {
    std::shared_ptr<ADPosition> pos = getAdPosition(position);
    if (!pos) return;
    const int64_t delay = static_cast<int64_t>(pos->delaytime) * 1000000000LL;
    if (nowNanos() - startTime.load() < delay) {
        log2(kTag, "time not allow, delaytime = %d", pos->delaytime);
        return;
    }
    if (drawPercent() >= pos->rate) return;
    closeAd(position);

    std::shared_ptr<ADSourceItem> item;
    const int draw = drawPercent();
    int sum = 0;
    for (size_t i = 0; i < pos->agentPercents.size(); ++i) {
        sum += pos->agentPercents[i];
        if (sum <= draw) continue;
        if (i < pos->agents.size()) {
            item = takeReady(pos->agents[i], *pos);
            log2(kTag, "open by percent, percent = %d, agent = %s, type = %s, positonname = %s", draw + 1,
                 pos->agents[i].c_str(), pos->type.c_str(), pos->name.c_str());
        }
        break;
    }
    if (!item) {
        log2(kTag, "open by percent fail, not ready");
        for (const std::string& agent : pos->agents) {
            item = takeReady(agent, *pos);
            if (item) {
                log2(kTag, "open use a ready item, agent = %s, type = %s, positonname = %s", agent.c_str(),
                     pos->type.c_str(), pos->name.c_str());
                break;
            }
        }
    }
    if (!item) {
        if (pos->type == "banner") {
            std::lock_guard<std::mutex> lock(_lock);
            waitingBanners.push_back(pos);
            waitingBanners.erase(std::unique(waitingBanners.begin(), waitingBanners.end()), waitingBanners.end());
        } else {
            log2(kTag, "OpenAd Fail, Not Find Ready Ad");
            if (cb) Thread::runOnAppMainThread([cb] { cb(nullptr, 1); });
        }
        return;
    }
    log2(kTag, "openAd Agent = %s, Type = %s", item->source->agent.c_str(), item->type().c_str());
    {
        std::lock_guard<std::mutex> lock(_lock);
        openRecords.push_back(std::make_shared<ADCache>(item, pos));
    }
    openAd(item.get(), openParam, std::move(cb), width, height, x, y);
}

void ADManagerImpl::openAd(ADSourceItem* item, int openParam, OpenResultCallback cb, int width, int height, int x,
                           int y) {
    if (!item) return;
    std::shared_ptr<ADSourceItem> keep = item->weak_from_this().lock();
    item->setStatusOpening();
    if (cb) {
        std::lock_guard<std::mutex> lock(_lock);
        openResultCallback = std::move(cb);
        _openedWithCallback.insert(item->id);
    }
    openAdOnPlatform(item, openParam, width, height, x, y);
    loadAd(item->source, item->placement);
}

void ADManagerImpl::closeAd(const std::string& position) {
    std::shared_ptr<ADSourceItem> closing;
    {
        std::lock_guard<std::mutex> lock(_lock);
        for (auto it = waitingBanners.begin(); it != waitingBanners.end(); ++it) {
            if ((*it)->name == position) {
                waitingBanners.erase(it);
                break;
            }
        }
        for (auto it = openRecords.begin(); it != openRecords.end(); ++it) {
            const ADCache& record = **it;
            if (!record.position || record.position->name != position || !record.item) continue;
            const int status = record.item->getStatus();
            if (status != 6 && status != 7) continue;
            // Taken off the records here, so that two closes never close one ad twice.
            closing = record.item;
            openRecords.erase(it);
            _openedWithCallback.erase(closing->id);
            break;
        }
    }
    if (!closing) return;
    closing->setStatusClosing();
    closeAdOnPlatform(closing.get());
    items.remove(closing);
}

void ADManagerImpl::openAdResult(ADSourceItem* item, int result) {
    if (!item) return;
    {
        std::lock_guard<std::mutex> lock(_lock);
        if (!openResultCallback || _openedWithCallback.count(item->id) == 0) return;
    }
    std::shared_ptr<ADSourceItem> keep = item->weak_from_this().lock();
    Thread::runOnAppMainThread([this, keep, item, result] {
        if (item->type() == "video" && result == 0) {
            checkVideoDay();
            const int opened = ++videosOpenedToday;
            Preferences* prefs = Preferences::getInstance();
            prefs->setValue<int>("VideoDayOpenNum", opened);
            prefs->flush();
        }
        OpenResultCallback cb;
        {
            std::lock_guard<std::mutex> lock(_lock);
            cb = std::move(openResultCallback);
            openResultCallback = nullptr;
        }
        // Taken out before the call: the callback may open the next ad with a callback.
        if (cb) cb(item, result);
    });
}

void ADManagerImpl::checkVideoDay() {
    Preferences* prefs = Preferences::getInstance();
    const int day = today();
    if (prefs->getValue<int>("VideoDay", 0) == day) return;
    videosOpenedToday.store(0);
    prefs->setValue<int>("VideoDay", day);
    prefs->setValue<int>("VideoDayOpenNum", 0);
    prefs->flush();
}

int ADManagerImpl::getVideoLimitOpenNum() {
    const int limit = videoLimit.load();
    if (limit == -1) return -1;
    checkVideoDay();
    return std::max(0, limit - videosOpenedToday.load());
}

} // namespace ad
} // namespace kelvo
