// Small ownership helpers for reference-counted objects.
//
// The second phase of the engine's two-phase create, for init functions with arguments:
//
//   return initOrNull(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
//
// answers the object autoreleased when `init` succeeds, and frees it and answers null otherwise.
//
// A member that holds a retained reference: setRetained(_texture, texture) retains the new
// object before releasing the old one, so assigning the same object is safe.
#pragma once

namespace engine {

template <typename T, typename Init>
T* initOrNull(T* object, Init&& init) {
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

template <typename T>
void setRetained(T*& slot, T* value) {
    if (value == slot) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

} // namespace engine
