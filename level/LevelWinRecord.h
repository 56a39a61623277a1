// LevelWinRecord: what a won level writes into the player's progress when the won popup
// opens: the level's best stars and score, the star task, the next level unlocked with its
// task, and the boss-level task. Both the level list and the profile are saved at once, so
// a kill while the won popup is up keeps the stars as well as the unlock.
//
//   LevelWinRecord::write(record->getNum(), record->getLevelModeType(), score, stars);
#pragma once

#include <cstddef>

class LevelWinRecord {
public:
    // Writes the win of level `levelNumber` (mode `mode`) with `score` and `stars`. The
    // level's entry of the level list is updated when the list has one (levels 1 to its
    // size); unlocking and the tasks run in any case.
    static void write(int levelNumber, int mode, int score, int stars);

    // The highest unlocked level after winning `levelNumber` with `highest` unlocked and a
    // level list of `listSize` entries: the next level when it is beyond `highest`, capped
    // at the list's size.
    static unsigned unlockedAfterWin(int levelNumber, unsigned highest, size_t listSize);
};
