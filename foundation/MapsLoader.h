// MapsLoader: the level map's start-up loader. Its first sharedLoader() loads the level
// catalogue and the board's sprite sheets; it then answers how many main levels and boss
// levels there are.
#pragma once

#include <vector>

class MapsLoader {
public:
    static MapsLoader* sharedLoader();
    static void destroyInstance();

    // The number of main-sequence (class 1) levels.
    int mapCount() const;
    // Number - 1 of each main-sequence boss level, in catalogue order.
    std::vector<int> allBossMapIndexes() const;
    int bossCount() const;
    // Side-mode maps: none.
    int mapCopyDlicCount() const { return 0; }

    // The board's sprite sheets, in loading order.
    static const std::vector<const char*>& spriteSheets();

private:
    MapsLoader() = default;
    void initData();
    static MapsLoader* mInstance;
};
