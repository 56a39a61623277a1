// The level's tutorial calls; no tutorial engine is linked yet, so nothing is ever due.
#include "level/LevelTutorial.h"

bool LevelTutorial::willDoFTUE(int) { return false; }

bool LevelTutorial::showFTUE(int) { return false; }

bool LevelTutorial::isDoingFTUE() { return false; }

void LevelTutorial::finishFTUE(bool) {}

bool LevelTutorial::isFTUEFinished(int) { return false; }

bool LevelTutorial::allowsTouchAt(const engine::Vec2&) { return true; }
