// Helpers for writing composite action kinds.
#pragma once

#include "platform/engine/base/Ref.h"

#include <cfloat>

namespace engine {

// The time a child really takes inside a composite: durations at the epsilon floor count as
// none, so that instant work in a sequence or spawn runs in the frame it is reached.
template <typename A>
float effectiveDuration(const A* action) {
    float d = action->getDuration();
    return d <= FLT_EPSILON ? 0.0f : d;
}

} // namespace engine
