// Helpers for writing action kinds.
//
// `created` is the second half of an action's two-phase create: it hands a freshly built
// action to the autorelease pool when its init succeeded and frees it otherwise.
//
//   auto* a = new MoveBy();
//   return created(a, a->initWithDuration(d, delta));
#pragma once

#include "platform/engine/Ref.h"

#include <cfloat>

namespace engine {

template <typename T>
T* created(T* action, bool ok) {
    if (action && ok) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

// Stores `value` in an owning slot: the new one retained, the old one released.
template <typename T>
void setRetained(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// The time a child really takes inside a composite: durations at the epsilon floor count as
// none, so that instant work in a sequence or spawn runs in the frame it is reached.
template <typename A>
float effectiveDuration(const A* action) {
    float d = action->getDuration();
    return d <= FLT_EPSILON ? 0.0f : d;
}

} // namespace engine
