// The level's scene for the screens.
#include "screens/LevelScene.h"

#include "core/Log.h"

#if SCREENS_HAVE_LEVEL
#include "level/GameScene.h"
#endif

// Passes a level number and its boosters to the game scene when SCREENS_HAVE_LEVEL is set;
// otherwise creation logs the level and returns null.
engine::Scene* LevelScene::create(int level, const std::map<int, int>& boosters) {
#if SCREENS_HAVE_LEVEL
    return GameScene::createScene(level, boosters);
#else
    (void)boosters;
    kelvo::log2("Screens", "level %d: the level screen is not in this build", level);
    return nullptr;
#endif
}

bool LevelScene::available() {
    return SCREENS_HAVE_LEVEL != 0;
}
