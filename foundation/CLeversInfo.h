// CLeversInfo: the player's progress per level of the main sequence (best stars, best
// score, reward state, tutorial over), one process-wide list stored as a scrambled JSON
// array under "TY_1" beside the profile. Entry i (from 0) is level i + 1.
//
//   std::vector<LeverItemInfo>& levels = *CLeversInfo::sharedLeversList();
//   levels[n - 1].star = std::max(levels[n - 1].star, stars);
//   CLeversInfo::saveLeverList();
//
// Main thread only.
#pragma once

#include <vector>

struct LeverItemInfo {
    int lever = 0;      // level number, 1 for the first level
    int star = 0;       // best stars
    int highest = 0;    // best score, never below 0
    int rewardFlag = 0; // 1: the level carries a reward; other values belong to the level map
    bool overTeach = false;
};

class CLeversInfo {
public:
    // The list, created on the first call: loaded, extended to the catalogue's number of
    // main levels, then saved.
    static std::vector<LeverItemInfo>* sharedLeversList();
    // Loads the stored list into the (existing) list; a missing or corrupted text leaves it
    // empty.
    static void init();
    // Stores the list under "TY_1" and flushes. The list must exist.
    static void saveLeverList();
    // Drops the list; the next sharedLeversList() loads it again.
    static void reset();

    // The record of level `level` (entry level - 1; the list is loaded when needed), or null
    // for 0 and for a level beyond the list.
    static LeverItemInfo* getItemByLever(unsigned int level);

    // Levels 4 to 8 and every fifth level after 8 (13, 18, ...) carry a reward.
    static bool isRewardLevel(int level);

    static std::vector<LeverItemInfo>* m_sLeversList;
};
