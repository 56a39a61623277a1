// The progress a won level writes.
#include "level/LevelWinRecord.h"

#include "foundation/BaseLevelInfo.h"
#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/TaskManager.h"

#include <algorithm>

// Turns a win into saved progress. The level's entry keeps the better of its old and new stars and
// score, the new unlock is worked out from the level number, the old unlock and the list size, and
// both stores are saved last, once all values are in place.
unsigned LevelWinRecord::unlockedAfterWin(int levelNumber, unsigned highest, size_t listSize) {
    // A negative level number would turn into a huge unsigned value, so it counts as 0 here and
    // leaves `highest` alone.
    unsigned next = levelNumber + 1 > 0 ? static_cast<unsigned>(levelNumber + 1) : 0;
    unsigned u = highest < next ? next : highest;
    // An empty list caps nothing: the highest level never drops to 0.
    if (listSize > 0 && u > listSize) u = static_cast<unsigned>(listSize);
    return u;
}

void LevelWinRecord::write(int levelNumber, int mode, int score, int stars) {
    TaskManager* tasks = TaskManager::getInstance();
    std::vector<LeverItemInfo>& list = *CLeversInfo::sharedLeversList();

    if (levelNumber >= 1 && static_cast<size_t>(levelNumber) <= list.size()) {
        LeverItemInfo& progress = list[levelNumber - 1];
        // Reported before the entry is raised, because the task gets only the gain: going from 1
        // star to 3 reports 2.
        if (progress.star < stars) tasks->completeTask(TASK_TYPE_GET_STAR, stars - progress.star, "", true);
        progress.star = std::max(progress.star, stars);
        progress.lever = levelNumber;
        progress.highest = std::max(progress.highest, score);
    }

    CUserInfo* profile = CUserInfo::sharedUserInfo();
    unsigned highest = profile->unlocks;
    unsigned u = unlockedAfterWin(levelNumber, highest, list.size());
    tasks->completeTask(TASK_TYPE_UNLOCK_LEVEL, static_cast<int>(u), "", true);
    // Cleared first, so that replaying an old level leaves no unlock flag from an earlier win.
    profile->setIsUnlockNewLever(false);
    if (u != highest) {
        profile->unlocks = u;
        profile->setIsUnlockNewLever(true);
    }
    if (mode == LEVEL_MODE_BOSS) tasks->completeTask(TASK_TYPE_BOSS_LEVEL, 1, "", true);

    CLeversInfo::saveLeverList();
    profile->saveUserInfo();
}
