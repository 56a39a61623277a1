// One frame of a busy scene: 2,000 nodes, 1,000 of them running endless actions of the
// usual kinds (moves in sequences, eased scales, spawns, fades, splines), measured against
// the 16.7 ms budget of a 60 Hz frame.
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace engine;

namespace {

constexpr int kNodes = 2000;
constexpr int kAnimated = 1000;
constexpr double kBudgetSeconds = 1.0 / 60.0;

ActionInterval* busyAction(int i) {
    switch (i % 5) {
    case 0: {
        MoveBy* move = MoveBy::create(0.5f, Vec2(40, 0));
        return Sequence::create(move, DelayTime::create(0.1f), move->reverse(), CallFunc::create([] {}),
                                nullptr);
    }
    case 1:
        return Sequence::create(EaseSineInOut::create(ScaleTo::create(0.4f, 1.5f)),
                                EaseBackOut::create(ScaleTo::create(0.4f, 1.0f)), nullptr);
    case 2:
        return Spawn::create(RotateBy::create(1.0f, 360), FadeTo::create(1.0f, 128), nullptr);
    case 3: {
        PointArray* points = PointArray::create(4);
        points->addControlPoint(Vec2(0, 0));
        points->addControlPoint(Vec2(30, 40));
        points->addControlPoint(Vec2(60, 0));
        points->addControlPoint(Vec2(0, 0));
        return CardinalSplineBy::create(1.2f, points, 0);
    }
    default:
        return Sequence::create(JumpBy::create(0.6f, Vec2(20, 0), 30, 2), TintTo::create(0.3f, 200, 100, 50),
                                TintTo::create(0.3f, 255, 255, 255), Place::create(Vec2(0, 0)), nullptr);
    }
}

void BM_FrameWithThousandActions(benchmark::State& state) {
    Clock::useSimulated(1767268800000LL, 0);
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    if (director->getRunningScene() || director->hasPendingScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    FrameDriver::step();

    // 20 layers of 99 nodes each: 2,000 nodes with the layers; 1,000 of them, spread
    // evenly, run an endless action.
    std::vector<Node*> nodes;
    for (int l = 0; l < 20; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < kNodes / 20 - 1; ++i) {
            Node* n = Node::create();
            n->setPosition(static_cast<float>(i * 7), static_cast<float>(l * 50));
            layer->addChild(n, i % 3);
            nodes.push_back(n);
        }
    }
    for (int k = 0; k < kAnimated; ++k)
        nodes[static_cast<size_t>(k) * nodes.size() / kAnimated]->runAction(
            RepeatForever::create(busyAction(k)));
    FrameDriver::frames(2);
    state.counters["running_actions"] =
        static_cast<double>(director->getActionManager()->getNumberOfRunningActions());

    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        FrameDriver::step();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perFrame = total / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = perFrame * 1000;
    // Below 1 the frame fits the budget: 0.05 means 5 % of it.
    state.counters["budget_ratio"] = perFrame / kBudgetSeconds;
    scene->removeAllChildren();
}

} // namespace

BENCHMARK(BM_FrameWithThousandActions)->Unit(benchmark::kMicrosecond);
