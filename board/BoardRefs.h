// Small helpers for lists of reference-counted items that the board keeps across frames
// (the swap pair, the hints, the auto-crash rows): every entry is retained while listed, so
// a piece removed from the board by any path never leaves a dangling entry.
#pragma once

#include "platform/engine/base/Ref.h"

#include <memory>
#include <vector>

namespace BoardRefs {

template <typename T>
void retainAll(const std::vector<T*>& list) {
    for (T* p : list)
        if (p) p->retain();
}

template <typename T>
void releaseAll(std::vector<T*>& list) {
    std::vector<T*> old;
    old.swap(list);
    for (T* p : old)
        if (p) p->release();
}

// Replaces `slot` by a copy of `list` (new entries retained before old ones are released).
template <typename T>
void assign(std::vector<T*>& slot, const std::vector<T*>& list) {
    if (&slot == &list) return;
    retainAll(list);
    std::vector<T*> old = slot;
    slot = list;
    for (T* p : old)
        if (p) p->release();
}

// A reference held for as long as the closures that capture it live.
template <typename T>
std::shared_ptr<T> hold(T* ref) {
    if (!ref) return nullptr;
    ref->retain();
    return std::shared_ptr<T>(ref, [](T* r) { r->release(); });
}

// A list whose entries are retained for as long as it lives (share it among closures).
template <typename T>
struct HeldList {
    explicit HeldList(std::vector<T*> list) : items(std::move(list)) { retainAll(items); }
    ~HeldList() { releaseAll(items); }
    HeldList(const HeldList&) = delete;
    HeldList& operator=(const HeldList&) = delete;
    std::vector<T*> items;
};

} // namespace BoardRefs
