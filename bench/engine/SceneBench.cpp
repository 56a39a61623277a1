// Building and tearing down scenes, and a touch through a big one, each measured with its
// reference in the same run:
//  - build and teardown of 8,000 nodes against 2,000: the cost per node stays the same
//    (goal: linear), and 2,000 fit in 5 % of the frame; the same with an action and a
//    timer on every node, which the action manager and the scheduler add and remove;
//  - a touch (began and ended) dispatched through 2,000 nodes, 1,000 of them listening,
//    against a touch in a scene with one listener (goal: under 5 % of the frame).
#include "bench/engine/BenchScene.h"

#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/events/TouchInjector.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace engine;
using namespace enginebench;

namespace {

// Seconds to build `count` nodes into the running scene (each running an action and a
// timer when `busy`), then remove them all and drain the pool.
double buildAndTearDown(Scene* scene, int count, bool busy) {
    auto start = std::chrono::steady_clock::now();
    std::vector<Node*> nodes = buildTree(scene, count);
    for (size_t i = 0; busy && i < nodes.size(); ++i) {
        nodes[i]->runAction(busyAction(static_cast<int>(i)));
        nodes[i]->schedule([](float) {}, 0.25f, "tick");
    }
    scene->removeAllChildren();
    AutoreleasePool::getInstance()->clear();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void buildAndTeardown(benchmark::State& state, bool busy) {
    Scene* scene = freshScene();
    constexpr int kLarge = 4 * kNodes;
    // Alternated, so both sizes meet the same state of the allocator.
    double large = 0, small = 0;
    for (auto _ : state) {
        large += buildAndTearDown(scene, kLarge, busy);
        for (int i = 0; i < 4; ++i) small += buildAndTearDown(scene, kNodes, busy);
    }
    large /= static_cast<double>(state.iterations());
    small /= static_cast<double>(state.iterations()) * 4;
    state.counters["nodes_2000_us"] = small * 1e6;
    state.counters["nodes_8000_us"] = large * 1e6;
    // 1 is linear: the cost per node of 8,000 against that of 2,000.
    state.counters["per_node_ratio"] = (large / kLarge) / (small / kNodes);
    state.counters["budget_ratio_2000"] = small / kFrameBudgetSeconds;
}

void BM_BuildAndTeardown(benchmark::State& state) {
    buildAndTeardown(state, false);
}

void BM_BuildAndTeardownWithActionsAndTimers(benchmark::State& state) {
    buildAndTeardown(state, true);
}

double timeTaps(const Vec2& point, int taps) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < taps; ++i) TouchInjector::tap(point);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / taps;
}

EventListenerTouchOneByOne* listenerOn(Node* node, int* hits) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [node, hits](Touch* touch, Event*) {
        if (!node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation())))
            return false;
        ++*hits;
        return true;
    };
    listener->onTouchEnded = [](Touch*, Event*) {};
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

void BM_TouchThroughBigScene(benchmark::State& state) {
    int hits = 0;
    // Reference: one listening node.
    Scene* small = freshScene();
    Node* only = Node::create();
    only->setContentSize(Size(40, 40));
    small->addChild(only);
    listenerOn(only, &hits);
    const Vec2 miss(630, 1130);
    const double reference = timeTaps(miss, 2000);

    Scene* scene = freshScene();
    std::vector<Node*> nodes = buildTree(scene, kNodes);
    for (size_t i = 0; i < nodes.size(); i += 2) listenerOn(nodes[i], &hits);
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        TouchInjector::tap(miss);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perTouch = total / static_cast<double>(state.iterations());
    state.counters["touch_us"] = perTouch * 1e6;
    state.counters["one_listener_us"] = reference * 1e6;
    state.counters["ratio"] = perTouch / reference;
    state.counters["budget_ratio"] = perTouch / kFrameBudgetSeconds;
}

} // namespace

BENCHMARK(BM_BuildAndTeardown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndTeardownWithActionsAndTimers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TouchThroughBigScene)->Unit(benchmark::kMicrosecond);
