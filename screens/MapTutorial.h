// MapTutorial: every call the meta-game screens make into the tutorial engine (FTUEManager
// of level/ftue), in one place. While the tutorial engine is not in the build there is no
// tutorial: no step has data, none is due or shown, and each step counts as finished.
//
//   if (MapTutorial::hasStep(1001) && !MapTutorial::isFinished(1001)) MapTutorial::show(1001, nullptr);
#pragma once

#include <functional>

class MapTutorial {
public:
    // FTUEManager::getFTUEData(id) is not null.
    static bool hasStep(int id);
    // FTUEManager::isFTUEFinished(id).
    static bool isFinished(int id);
    // FTUEManager::willDoFTUEInside(id): the step would show now.
    static bool isDue(int id);
    // FTUEManager::isDoingFTUE().
    static bool isDoing();
    // FTUEManager::finishFTUE(false): the map and its popups finish the step being shown.
    static void finishShown();
    // FTUEManager::showFTUE(id, callback): shows the step when the tutorial's rules allow it;
    // `done` (may be empty) runs when it finishes. False when it was not shown.
    static bool show(int id, std::function<void()> done);
    // Whether the tutorial engine is in this build.
    static bool available();
};
