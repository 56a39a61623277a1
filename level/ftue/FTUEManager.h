// FTUEManager: the tutorial engine. Steps ("ftue/ftue.xml") are grouped into sequences; a
// screen asks whether a step is due and, if so, shows it; the manager keeps the step being
// shown, hands it to its UI delegate (FTUIManager) for the overlay, finishes it when the
// player does what it asks, chains to the next step of the group, and keeps each group's
// progress in the stored settings under "FTUE_KEY_<group id>" (absent: never started; the
// last finished step's id: in progress; 0: complete). Each shown and finished step is
// reported to statistics ("new_guide", "show_<id>" / "finish_<id>"). Main thread only.
//
//   auto* ftue = FTUEManager::getInstance();          // parses the file on first use
//   if (ftue->showFTUE(200101, nullptr)) { ... }       // shown when due
//   ftue->finishFTUE(false);                           // the player did it: next step chains
//   if (!ftue->isFTUEFinished(3001)) ftue->showFTUE(3001, nullptr);
//
// The 0-ended list forms (willDoFTUE(int, ...), showFTUE(callback, int, ...),
// canHandle(int, ...)) are called through the typed forms below, which append the ending 0
// themselves, so no caller can forget it:
//   ftue->willDoAnyFTUE(200801);                       // == willDoFTUE(200801, 0)
//   ftue->showFirstFTUE(callback, 1001, 4001);         // == showFTUE(callback, 1001, 4001, 0)
//   ftue->canHandleAny(200101, 200102);                // == canHandle(2, 200101, 200102, 0)
#pragma once

#include "level/ftue/FTUEData.h"

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class FTUEUIDalegate;

class FTUEManager {
public:
    using Callback = std::function<void(FTUEData*)>;

    // The one manager, built on first use: parses "ftue/ftue.xml" and loads the progress.
    static FTUEManager* getInstance();

    // The step's record, or null.
    FTUEData* getFTUEData(int id);

    // Whether the step is due: it exists, its group is not complete, and the group's
    // progress stands right before it.
    bool willDoFTUEInside(int id);
    // A list of step ids ended by 0: whether any of them is due.
    bool willDoFTUE(int id, ...);

    // Shows the step when it is due (the callback runs when it finishes); false otherwise,
    // leaving the step being shown and its callback as they were.
    bool showFTUE(int id, Callback callback = nullptr);
    // Tries each id of a 0-ended list in order until one is shown.
    bool showFTUE(Callback callback, int id, ...);

    // Finishes the step being shown if it has this id: the progress moves to it, the overlay
    // goes, its callback runs, and the group's next step is shown at once unless `stop` is
    // set or there is none (then the group is stored complete).
    void finishFTUE(int id, bool stillInFTUE, bool stop);
    // Finishes the step being shown whatever its id; with none shown, only asks the
    // delegate to take down any overlay.
    void finishFTUE(bool stop);

    bool isDoingFTUE();
    bool isDoingFTUE(int id);
    // Whether the group's progress has reached this step (its own id or one of the steps
    // after it in the group); the callers pass first steps.
    bool isFTUEFinished(int id);

    // Sets the still-in-tutorial flag; only while no step is shown.
    void setStillInFTUE(bool still);
    // With no step shown: true unless the still-in-tutorial flag is set. Otherwise whether
    // one of the `count` ids (a 0 ends the list) is the step being shown.
    bool canHandle(int count, ...);

    // Marks every group complete in the stored settings.
    void resetAllLocalProgress();
    // Forgets every group's stored progress, as for a new player, and loads again (the
    // host's "ftue reset"). A step being shown is dropped without finishing.
    void clearAllLocalProgress();
    // Deletes every record and forgets the step being shown.
    void clearFTUEData();
    // Nothing.
    void releaseMap();

    // The UI delegate (FTUIManager sets itself); null shows steps without an overlay.
    void setDelegate(FTUEUIDalegate* delegate) { _delegate = delegate; }
    FTUEUIDalegate* getDelegate() const { return _delegate; }
    // The step being shown, or null.
    FTUEData* getCurrentFTUEData() const { return _current; }

    // Forgets everything and loads again as at a new start: the file, then the progress
    // from the stored settings as they are now (for a restart in tests and the host).
    void reload();

    // --- The 0-ended list forms with their 0 appended (see the top of the file).
    template <class... Ids>
    bool willDoAnyFTUE(int id, Ids... ids) {
        return withEndedList([this](auto... list) { return willDoFTUE(list...); }, id, ids...);
    }
    template <class... Ids>
    bool showFirstFTUE(Callback callback, int id, Ids... ids) {
        return withEndedList([this, &callback](auto... list) { return showFTUE(std::move(callback), list...); },
                             id, ids...);
    }
    template <class... Ids>
    bool canHandleAny(Ids... ids) {
        return withEndedList([this](auto... list) { return canHandle(int(sizeof...(Ids)), list...); }, ids...);
    }

    // The stored-settings key of a group: "FTUE_KEY_%d".
    static std::string progressKey(int groupId);

private:
    FTUEManager();
    ~FTUEManager();
    FTUEManager(const FTUEManager&) = delete;
    FTUEManager& operator=(const FTUEManager&) = delete;

    // The one place a 0-ended list is built: `call` receives the ids, then the ending 0.
    template <class Call, class... Ids>
    static bool withEndedList(Call&& call, Ids... ids) {
        static_assert((std::is_convertible_v<Ids, int> && ...), "tutorial step ids are ints");
        return call(static_cast<int>(ids)..., 0);
    }

    void parseFile();
    void loadProgress();
    int progressOf(int groupId) const;
    bool willDoAny(const std::vector<int>& ids);
    bool showFirst(Callback callback, const std::vector<int>& ids);
    bool canHandleOf(int count, const std::vector<int>& ids);

    std::map<int, FTUEData*> _steps;
    std::map<int, int> _progress; // group id -> last finished step (0 or absent: none)
    FTUEData* _current = nullptr;
    bool _stillInFTUE = false;
    Callback _callback;
    FTUEUIDalegate* _delegate = nullptr;
};
