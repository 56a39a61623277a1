// LevelHooks: what the level screen asks of the meta-game screens above it (the level map,
// the reward popup). The screens fill each hook at start; the level never includes them.
// An empty hook, or one that answers null, leaves the caller where it is: the level is not
// left for a missing map, and no popup opens.
//
//   LevelHooks::get().createLevelMap = [](unsigned level, bool autoShow) {
//       LeversMain* map = LeversMain::create(-1, false, false);
//       if (map) { map->_autoShowLeverPlay = autoShow; map->setDesireLever(level); }
//       return map;
//   };
#pragma once

#include "foundation/ItemHelper.h"

#include <functional>

namespace engine {
class Node;
}
class MainLayer;

struct LevelHooks {
    static LevelHooks& get();

    // LeversMain::create(-1, false, false) with its move-to-level flag set to
    // `autoShowLeverPlay` and centred on `desiredLevel` (setDesireLever): the map's screen
    // root, autoreleased and made the current screen; null when it cannot be built.
    std::function<MainLayer*(unsigned desiredLevel, bool autoShowLeverPlay)> createLevelMap;
    // UIRewardLayer::create(item, count): the reward popup, which grants the goods when it
    // opens; autoreleased, for the caller to add. Null when it cannot be built.
    std::function<engine::Node*(E_ITEM_ID item, int count)> createRewardPopup;

    MainLayer* callCreateLevelMap(unsigned desiredLevel, bool autoShowLeverPlay) const;
    engine::Node* callCreateRewardPopup(E_ITEM_ID item, int count) const;
};
