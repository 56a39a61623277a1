// The level scene's builders.
#include "level/GameScene.h"

#include "core/Log.h"
#include "foundation/AllLevelInfo.h"
#include "level/BaseGameLayer.h"

engine::Scene* GameScene::createScene(int level, std::map<int, int> tools) {
    BaseLevelInfo* record = AllLevelInfo::getInstance()->getBaseLevelInfoByNum(level);
    if (!record) {
        kelvo::log("level %d is not in the catalogue", level);
        return nullptr;
    }
    BaseGameLayer* screen = BaseGameLayer::create(record, std::move(tools), record->getTaskTarget());
    if (!screen) {
        kelvo::log("level %d: its screen could not be built", level);
        return nullptr;
    }
    return MainLayer::createScene(screen, 3);
}

engine::Scene* GameScene::createScene(int level) { return createScene(level, {}); }
