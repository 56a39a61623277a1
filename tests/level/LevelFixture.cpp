/*
 * Gives each level test its own stored settings, one data folder and a route for main-thread tasks
 * into the scheduler, then drops the cached user and level records at the end; two static helpers
 * find a node and the point at which to tap it.
 */
#include "tests/level/LevelFixture.h"

#include "core/Thread.h"
#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/UIHelper.h"

namespace level_test {

void LevelFixture::SetUp() {
    EngineTest::SetUp();
    _settings = std::make_unique<foundation_test::StoredSettings>();
    engine::FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR});
    kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
    });
}

void LevelFixture::TearDown() {
    // Both singletons go while the temporary settings still exist, so the next test loads its own
    // values instead of the ones cached here.
    CUserInfo::resetUserInfo();
    CLeversInfo::reset();
    EngineTest::TearDown();
    _settings.reset();
}

engine::Node* LevelFixture::findNode(const std::string& name) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running ? engine::ui::Helper::seekNodeByName(running, name) : nullptr;
}

engine::Vec2 LevelFixture::centreOf(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

} // namespace level_test
