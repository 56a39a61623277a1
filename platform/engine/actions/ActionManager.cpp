#include "platform/engine/actions/ActionManager.h"

#include "platform/engine/actions/Action.h"
#include "platform/engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    purge();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // A target's paused state is set by its first action and kept while it has actions.
    if (getNumberOfRunningActionsInTarget(target) == 0) {
        resumeTarget(target);
        if (paused) _paused.push_back(target);
    }
    action->retain();
    target->retain();
    _entries.push_back({target, action, false});
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    for (auto& e : _entries) e.removed = true;
    purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& e : _entries)
        if (e.target == target) e.removed = true;
    purge();
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : _entries)
        if (e.action == action) e.removed = true;
    purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : _entries) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            e.removed = true;
            break;
        }
    }
    purge();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    for (auto& e : _entries)
        if (e.target == target && e.action->getTag() == tag) e.removed = true;
    purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : _entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (const auto& e : _entries)
        if (!e.removed && e.target == target) ++n;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& e : _entries)
        if (!e.removed) ++n;
    return n;
}

bool ActionManager::isPaused(const Node* target) const {
    return std::find(_paused.begin(), _paused.end(), target) != _paused.end();
}

void ActionManager::pauseTarget(Node* target) {
    if (!isPaused(target) && getNumberOfRunningActionsInTarget(target) > 0) _paused.push_back(target);
}

void ActionManager::resumeTarget(Node* target) {
    _paused.erase(std::remove(_paused.begin(), _paused.end(), target), _paused.end());
}

void ActionManager::update(float dt) {
    _eligible = _entries.size();
    ++_stepping;
    for (size_t i = 0; i < _eligible; ++i) {
        // Copy: a step may run new actions, which grows (and may move) the vector.
        Entry e = _entries[i];
        if (e.removed || isPaused(e.target)) continue;
        e.action->retain();
        e.target->retain();
        e.action->step(dt);
        if (!_entries[i].removed && e.action->isDone()) {
            e.action->stop();
            _entries[i].removed = true;
        }
        e.target->release();
        e.action->release();
    }
    --_stepping;
    purge();
}

void ActionManager::purge() {
    // Releasing may free nodes whose destructors stop their own actions: never purge re-entrantly.
    if (_stepping > 0) return;
    std::vector<Entry> dead;
    auto keep =
        std::stable_partition(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.removed; });
    dead.assign(keep, _entries.end());
    _entries.erase(keep, _entries.end());
    for (auto& e : dead) {
        Node* target = e.target;
        e.action->release();
        bool stillHas = false;
        for (auto& o : _entries)
            if (o.target == target) stillHas = true;
        if (!stillHas) _paused.erase(std::remove(_paused.begin(), _paused.end(), target), _paused.end());
        target->release();
    }
}

} // namespace engine
