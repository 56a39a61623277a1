// game-host: the desktop stand-in for the app. Until the game's screens exist it runs a
// placeholder scene for a few frames and prints the scene dump.
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"

#include <cstdio>

int main(int, char**) {
    using namespace engine;
    Clock::useSimulated(Clock::wallMillis(), 0);
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(30, 30, 60, 255));
    layer->setName("placeholder");
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    FrameDriver::frames(60);
    std::fputs(Director::getInstance()->dumpScene().c_str(), stdout);
    return 0;
}
