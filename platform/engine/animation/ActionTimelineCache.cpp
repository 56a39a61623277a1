/*
 * Keeps one retained timeline for each file name in a single shared instance that is created on
 * first use.
 */
#include "platform/engine/animation/ActionTimelineCache.h"

#include "platform/engine/animation/ActionTimeline.h"

namespace engine {
namespace timeline {
namespace {
ActionTimelineCache* g_cache = nullptr;
} // namespace

ActionTimelineCache* ActionTimelineCache::getInstance() {
    if (!g_cache) g_cache = new ActionTimelineCache();
    return g_cache;
}

void ActionTimelineCache::destroyInstance() {
    delete g_cache;
    // Cleared so that the next `getInstance` builds a new, empty cache.
    g_cache = nullptr;
}

ActionTimelineCache::~ActionTimelineCache() {
    purge();
}

// No reference is added for the caller, who must retain the result to hold it beyond its removal
// from the cache.
ActionTimeline* ActionTimelineCache::getAction(const std::string& file) const {
    auto it = _actions.find(file);
    return it == _actions.end() ? nullptr : it->second;
}

void ActionTimelineCache::keep(const std::string& file, ActionTimeline* action) {
    if (!action) return;
    // Retained before the old entry is released, because both may be the same action with no other
    // reference.
    action->retain();
    auto it = _actions.find(file);
    if (it != _actions.end()) {
        it->second->release();
        it->second = action;
    } else {
        _actions[file] = action;
    }
}

void ActionTimelineCache::removeAction(const std::string& file) {
    auto it = _actions.find(file);
    if (it == _actions.end()) return;
    it->second->release();
    _actions.erase(it);
}

void ActionTimelineCache::purge() {
    for (auto& a : _actions) a.second->release();
    _actions.clear();
}

} // namespace timeline
} // namespace engine
