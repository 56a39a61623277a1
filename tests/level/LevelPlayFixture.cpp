/*
 * Prepares a level for play and lets tests change its record, wait on it and tap its popups.
 * Set-up runs the base fixture first, so the start-up loading finds the data folder and settings
 * in place, and installs the map hook last; tear-down clears the hook before the base cleans up.
 * Changes to a level's record must come before that level is opened.
 */
#include "tests/level/LevelPlayFixture.h"

#include "foundation/AllLevelInfo.h"
#include "foundation/Zq_Tool.h"
#include "level/BaseGameLayer.h"
#include "level/GameStateLayer.h"
#include "level/LevelHooks.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Scene.h"

#include <cstdlib>

namespace level_test {

void LevelPlayFixture::SetUp() {
    LevelFixture::SetUp();
    testing_support::LevelDriver::boot(false);
    Zq_Tool::sharedTool();
    srand48(7);
    LevelHooks::get().createLevelMap = [](unsigned desired, bool autoShow) -> MainLayer* {
        return MapStub::create(desired, autoShow);
    };
}

void LevelPlayFixture::TearDown() {
    // The hook table is shared by the whole process, so a hook left here would reach later tests.
    LevelHooks::get().createLevelMap = nullptr;
    LevelFixture::TearDown();
}

GameStateLayer* LevelPlayFixture::popup() {
    BaseGameLayer* s = screen();
    GameStateLayer* found = nullptr;
    // Looks at direct children only and keeps the last match, so a newer popup wins over an older
    // one.
    if (s)
        for (engine::Node* child : s->getChildren())
            if (auto* p = dynamic_cast<GameStateLayer*>(child)) found = p;
    return found;
}

MapStub* LevelPlayFixture::map() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* m = dynamic_cast<MapStub*>(child)) return m;
    return nullptr;
}

void LevelPlayFixture::tapWidget(const std::string& name) {
    seconds(0.6);
    engine::Node* widget = findNode(name);
    ASSERT_NE(widget, nullptr) << name;
    tap(centreOf(widget));
}

void LevelPlayFixture::setSteps(int level, int steps) {
    AllLevelInfo::getInstance()->getBaseLevelInfoByNum(level)->setStep(steps);
}

void LevelPlayFixture::setGoalCounts(int level, const std::vector<int>& counts) {
    auto* order = dynamic_cast<OrderLevelInfo*>(AllLevelInfo::getInstance()->getBaseLevelInfoByNum(level));
    ASSERT_NE(order, nullptr);
    order->setTargetCounts(counts);
}

bool LevelPlayFixture::within(double seconds, const std::function<bool()>& done) {
    // At 60 frames a second, 2 s gives 121 frames; the extra one covers the cast's rounding down.
    return until(done, static_cast<int>(seconds * 60) + 1);
}

} // namespace level_test
