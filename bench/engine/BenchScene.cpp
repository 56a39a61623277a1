// Shared set-up of the engine benchmarks; see BenchScene.h.
#include "bench/engine/BenchScene.h"

#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/scene/Layer.h"

#include <chrono>

using namespace engine;

namespace enginebench {

// Restarting the simulated clock at the same instant gives each scene the same starting time,
// whatever ran before it in the process.
Scene* freshScene() {
    Clock::useSimulated(1767268800000LL, 0);
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    // A pending scene counts as much as a running one: runWithScene is kept for the very first
    // scene, and later calls go through replaceScene.
    if (director->getRunningScene() || director->hasPendingScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    FrameDriver::step();
    return scene;
}

// The division drops what does not fill a layer, and the layers are not in the answer: 2,000 gives
// 20 layers and 1,980 nodes, 250 gives 2 layers and 198 nodes, a count below 100 gives none.
// Callers must index by the vector's size, not by `count`.
std::vector<Node*> buildTree(Scene* scene, int count) {
    constexpr int kPerLayer = 100; // a layer and its 99 nodes
    std::vector<Node*> nodes;
    nodes.reserve(static_cast<size_t>(count));
    const int layers = count / kPerLayer, perLayer = kPerLayer - 1;
    for (int l = 0; l < layers; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < perLayer; ++i) {
            Node* n = Node::create();
            n->setContentSize(Size(40, 40));
            n->setPosition(static_cast<float>(i * 7 % 640), static_cast<float>(l * 50 % 1136));
            layer->addChild(n, i % 3);
            nodes.push_back(n);
        }
    }
    return nodes;
}

// Bodies that move a node must not carry it away over endless repeats: the move is reversed, the
// spline closes on (0, 0), and the jump is followed by Place.
Action* busyAction(int i) {
    ActionInterval* body = nullptr;
    switch (i % 5) {
    case 0: {
        MoveBy* move = MoveBy::create(0.5f, Vec2(40, 0));
        body = Sequence::create(move, DelayTime::create(0.1f), move->reverse(), CallFunc::create([] {}), nullptr);
        break;
    }
    case 1:
        body = Sequence::create(EaseSineInOut::create(ScaleTo::create(0.4f, 1.5f)),
                                EaseBackOut::create(ScaleTo::create(0.4f, 1.0f)), nullptr);
        break;
    case 2:
        body = Spawn::create(RotateBy::create(1.0f, 360), FadeTo::create(1.0f, 128), nullptr);
        break;
    case 3: {
        PointArray* points = PointArray::create(4);
        points->addControlPoint(Vec2(0, 0));
        points->addControlPoint(Vec2(30, 40));
        points->addControlPoint(Vec2(60, 0));
        points->addControlPoint(Vec2(0, 0));
        body = CardinalSplineBy::create(1.2f, points, 0);
        break;
    }
    default:
        body = Sequence::create(JumpBy::create(0.6f, Vec2(20, 0), 30, 2), TintTo::create(0.3f, 200, 100, 50),
                                TintTo::create(0.3f, 255, 255, 255), Place::create(Vec2(0, 0)), nullptr);
        break;
    }
    return RepeatForever::create(body);
}

// Measures with steady_clock because the engine's clock is simulated. `frames` must be above zero,
// as it is the divisor.
double timeFrames(int frames) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) FrameDriver::step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

} // namespace enginebench
