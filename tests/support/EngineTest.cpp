#include "tests/support/EngineTest.h"

namespace testing_support {

void EngineTest::SetUp() {
    engine::Clock::useSimulated(kStartMillis, 0);
    runNewScene();
}

// What the test created and never attached is freed, as the next frame would.
void EngineTest::TearDown() {
    engine::AutoreleasePool::getInstance()->clear();
}

engine::Scene* EngineTest::runNewScene() {
    engine::Scene* s = engine::Scene::create();
    engine::Director* d = engine::Director::getInstance();
    if (d->getRunningScene() || d->hasPendingScene())
        d->replaceScene(s);
    else
        d->runWithScene(s);
    engine::FrameDriver::step();
    _scene = s;
    return s;
}

} // namespace testing_support
