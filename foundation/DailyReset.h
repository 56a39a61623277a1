// DailyReset: the once-a-day renewal at launch. When the stored "LastPlayDate" (no profile
// suffix) differs from today's local date, today is stored, the daily tasks are drawn anew
// and the day's video counts of the ad positions are reset. A game left running across
// midnight renews at its next launch. Nothing is flushed here; the next save writes the date.
//
//   DailyReset::setVideoReset([](const std::string& pos) { AdManagerExt::resetVideoNum(pos); });
//   DailyReset::runAtLaunch();
#pragma once

#include <functional>
#include <string>

class DailyReset {
public:
    // True when today was a new day and the renewal ran.
    static bool runAtLaunch();

    // AdManagerExt::resetVideoNum, filled in by the ad wrapper at start; called with the
    // empty position name (every counted position). Empty: nothing is reset.
    static void setVideoReset(std::function<void(const std::string& position)> reset);
};
