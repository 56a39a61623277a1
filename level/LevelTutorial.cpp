// The level's question to the tutorial's overlay; no overlay exists yet.
#include "level/LevelTutorial.h"

bool LevelTutorial::allowsTouchAt(const engine::Vec2&) { return true; }
