// LevelScene: how the screens start a level: the level screen's scene of a level number
// with the pre-level boosters the player takes along (GameScene::createScene of level/).
// While the level screen is not in the build, no level can start: the answer is null and
// the log says so.
//
//   if (engine::Scene* scene = LevelScene::create(level, boosters))
//       engine::Director::getInstance()->replaceScene(scene);
#pragma once

#include <map>

namespace engine {
class Scene;
}

class LevelScene {
public:
    // Booster id to count (0 bomb, 2 rainbow, 4 hammer, 6 five more moves, 7 reshuffle).
    static engine::Scene* create(int level, const std::map<int, int>& boosters);
    static bool available();
};
