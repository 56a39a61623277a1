// GameScene: the factory of a level's scene. It is never made itself; its builders look the
// level up in the catalogue, build the level screen of its mode and wrap it in a scene
// tagged 3 (the screen is tagged 3 too).
//
//   if (engine::Scene* s = GameScene::createScene(12, {{0, 1}})) director->replaceScene(s);
#pragma once

#include "foundation/MainLayer.h"

#include <map>

namespace engine {
class Scene;
}

class GameScene : public MainLayer {
public:
    // The scene of level number `level` with the pre-level boosters (tool id to count);
    // null when the catalogue has no such level or its screen cannot be built.
    static engine::Scene* createScene(int level, std::map<int, int> tools);
    static engine::Scene* createScene(int level);

    int Tag() override { return 1230; }
    void handleMessage(int, int, int, void*) override {}
    bool init() override { return true; }

private:
    GameScene() = delete;
};
