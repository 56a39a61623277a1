// The board timings: process-wide durations in seconds, shared by every board and kept for
// later levels. Each board construction overrides them with the keys of
// "config/GameChess.cfg" (a property-list dictionary) that are present; a value that is
// not a number reads as 0.
#pragma once

#include <string>

extern float DURATION_CRASH;
extern float DURATION_TRANSFORM;
extern float DURATION_DELAY_RAINBOW;
extern float DURATION_CHANGE_COLOR;
extern float DURATION_CONVEY;
extern float DURATION_CONVEY_DELAY;
extern float DURATION_TREE;
extern float DURATION_FALL_UNIT;
extern float DURATION_ACTION_GUOZHIHU;
extern float DURATION_OIL_CAN; // no key

namespace BoardTimings {
constexpr const char* kFile = "config/GameChess.cfg";
// Reads the file (a missing file changes nothing) and hands the fall unit to the map.
void load(const std::string& file = kFile);
// The defaults again (tests).
void reset();
} // namespace BoardTimings
