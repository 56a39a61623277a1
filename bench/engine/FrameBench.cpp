// Frames of a busy scene, each measured with its reference in the same run:
//  - steady: 2,000 nodes walked (visited, transforms made), 1,000 endless actions; against
//    an empty frame and the 16.7 ms budget (goal: under 5 % of it);
//  - churn: 1,000 actions end and 1,000 start in every frame; against the steady frame
//    (goal: within 3x);
//  - paused: 2,000 off-stage targets with an action and a timer each; against the empty
//    frame (goal: close to it, and under 5 % of the budget).
#include "bench/engine/BenchScene.h"

#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/director/Scheduler.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace engine;
using namespace enginebench;

namespace {

// Times the frames of the benchmark loop; answers seconds per frame.
double timedLoop(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        FrameDriver::step();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return total / static_cast<double>(state.iterations());
}

double emptyFrame(int frames) {
    freshScene();
    return timeFrames(frames);
}

// The steady scene: every other node below the layers runs one endless action.
Scene* steadyScene() {
    Scene* scene = freshScene();
    std::vector<Node*> nodes = buildTree(scene, kNodes);
    for (int k = 0; k < kActions; ++k)
        nodes[static_cast<size_t>(k) * nodes.size() / kActions]->runAction(busyAction(k));
    FrameDriver::frames(2);
    return scene;
}

void report(benchmark::State& state, double perFrame, const char* referenceName, double reference) {
    state.counters["frame_us"] = perFrame * 1e6;
    state.counters[referenceName] = reference * 1e6;
    state.counters["ratio"] = perFrame / reference;
    // Below 1 the frame fits the budget: 0.05 means 5 % of it.
    state.counters["budget_ratio"] = perFrame / kFrameBudgetSeconds;
}

void BM_SteadyFrame(benchmark::State& state) {
    steadyScene();
    state.counters["running_actions"] =
        static_cast<double>(Director::getInstance()->getActionManager()->getNumberOfRunningActions());
    state.counters["visited_nodes"] = static_cast<double>(Director::getInstance()->getVisitedNodeCount());
    const double perFrame = timedLoop(state);
    const double empty = emptyFrame(static_cast<int>(state.iterations()));
    report(state, perFrame, "empty_frame_us", empty);
}

// 1,000 nodes start a short move in every frame, alternately the first and the second
// thousand: a move lives two steps, so every frame 1,000 end and 1,000 start, all through
// the action manager's add and remove.
void BM_ChurnFrame(benchmark::State& state) {
    const int frames = 400;
    steadyScene();
    const double steady = timeFrames(frames);

    Scene* scene = freshScene();
    std::vector<Node*> nodes = buildTree(scene, kNodes);
    Node* driver = Node::create();
    scene->addChild(driver);
    unsigned int parity = 0;
    driver->schedule(
        [&](float) {
            const size_t half = nodes.size() / 2;
            const size_t from = (parity++ % 2) * half;
            for (size_t i = 0; i < static_cast<size_t>(kActions) && from + i < nodes.size(); ++i)
                nodes[from + i]->runAction(MoveBy::create(1.0f / 120, Vec2(1, 0)));
        },
        "churn");
    FrameDriver::frames(4);
    state.counters["running_actions"] =
        static_cast<double>(Director::getInstance()->getActionManager()->getNumberOfRunningActions());
    const double perFrame = timedLoop(state);
    driver->unschedule("churn");
    report(state, perFrame, "steady_frame_us", steady);
}

// Targets that are not on the stage keep their actions and timers, paused.
void BM_PausedTargetsFrame(benchmark::State& state) {
    const double empty = emptyFrame(400);
    freshScene();
    std::vector<Node*> offStage;
    for (int i = 0; i < kNodes; ++i) {
        Node* n = Node::create();
        n->retain();
        n->runAction(busyAction(i));
        n->schedule([](float) {}, 0.5f, "tick");
        offStage.push_back(n);
    }
    FrameDriver::frames(2);
    state.counters["paused_targets"] = static_cast<double>(offStage.size());
    const double perFrame = timedLoop(state);
    for (Node* n : offStage) {
        n->cleanup(); // the action manager holds a target while it has actions
        n->release();
    }
    report(state, perFrame, "empty_frame_us", empty);
}

} // namespace

BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChurnFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PausedTargetsFrame)->Unit(benchmark::kMicrosecond);
