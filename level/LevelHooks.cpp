// The level's hooks to the meta-game screens, with their empty defaults.
#include "level/LevelHooks.h"

LevelHooks& LevelHooks::get() {
    static LevelHooks hooks;
    return hooks;
}

MainLayer* LevelHooks::callCreateLevelMap(unsigned desiredLevel, bool autoShowLeverPlay) const {
    return createLevelMap ? createLevelMap(desiredLevel, autoShowLeverPlay) : nullptr;
}

engine::Node* LevelHooks::callCreateRewardPopup(E_ITEM_ID item, int count) const {
    return createRewardPopup ? createRewardPopup(item, count) : nullptr;
}
