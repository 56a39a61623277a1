// Shared set-up of the engine benchmarks: a fresh running scene, a busy tree of 2,000 nodes
// in 20 layers, the mix of endless actions a screen runs, and a timer of plain frames for
// the references each benchmark measures in the same run.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"

#include <vector>

namespace enginebench {

constexpr int kNodes = 2000;
constexpr int kActions = 1000;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// A new empty scene made the running one (one frame runs for it to enter).
engine::Scene* freshScene();

// `count` nodes in layers of 100 in the running scene (each layer and its 99 nodes, in
// three z levels); answers the nodes below the layers, in order.
std::vector<engine::Node*> buildTree(engine::Scene* scene, int count);

// An endless action of the usual kinds (moves in sequences, eased scales, spawns, fades,
// splines, jumps and tints), varied by `i`.
engine::Action* busyAction(int i);

// Seconds per frame over `frames` frames.
double timeFrames(int frames);

} // namespace enginebench
