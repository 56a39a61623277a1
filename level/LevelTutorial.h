// LevelTutorial: every call the level screen and its popups make into the tutorial engine
// (FTUEManager, FTUIManager in level/ftue/), gathered in one place while that engine is
// being built. Until it is in, there is no tutorial: no step is ever due or shown.
//
//   if (LevelTutorial::willDoFTUE(200801)) toolTutorial = 1;
//   LevelTutorial::showFTUE(level * 100 + 200001);
#pragma once

#include "platform/engine/base/Types.h"

class LevelTutorial {
public:
    // FTUEManager::willDoFTUE(id, 0): the step is due.
    static bool willDoFTUE(int id);
    // FTUEManager::showFTUE(id, empty callback): shows the step when it is due.
    static bool showFTUE(int id);
    // FTUEManager::isDoingFTUE(): a step is being shown.
    static bool isDoingFTUE();
    // FTUEManager::finishFTUE(stop): finishes the step being shown.
    static void finishFTUE(bool stop);
    // FTUEManager::isFTUEFinished(id).
    static bool isFTUEFinished(int id);
    // The step being shown lets the player touch the piece at `cell`: true with no step or
    // no overlay; otherwise the overlay's touch map decides (the first entry closer than 0.2
    // to the cell answers its flag; no entry: true only for an empty map).
    static bool allowsTouchAt(const engine::Vec2& cell);
};
