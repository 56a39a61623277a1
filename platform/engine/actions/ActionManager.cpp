// The action manager: entries by target, stepping, and the deferred sweep of what was
// removed; see ActionManager.h.
#include "platform/engine/actions/ActionManager.h"

#include "platform/engine/actions/Action.h"
#include "platform/engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {
// Holes in the arrival order are closed once they are this many and outnumber the targets.
constexpr size_t kOrderHolesBeforeCompaction = 32;
} // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    sweep();
    for (auto& [target, entry] : _targets) delete entry; // parked ones
}

ActionManager::Target* ActionManager::find(const Node* target) const {
    auto it = _targets.find(target);
    return it == _targets.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Target* entry = find(target);
    if (!entry) {
        entry = new Target();
        entry->target = target;
        entry->parked = true;
        _targets.emplace(target, entry);
    }
    if (entry->parked) {
        entry->parked = false;
        entry->order = _order.size();
        _order.push_back(entry);
        target->retain();
    }
    if (entry->live == 0) entry->paused = paused;
    action->retain();
    // Stamped with the present update count: it first steps in the next update.
    entry->slots.push_back({action, _generation});
    ++entry->live;
    ++_runningActions;
    action->startWithTarget(target);
}

void ActionManager::markDirty(Target* entry) {
    if (entry->queued) return;
    entry->queued = true;
    _dirty.push_back(entry);
}

void ActionManager::removeSlot(Target* entry, size_t index) {
    Slot& slot = entry->slots[index];
    if (!slot.action) return;
    _releasedActions.push_back(slot.action);
    slot.action = nullptr;
    --entry->live;
    --_runningActions;
    markDirty(entry);
}

void ActionManager::removeAllActions() {
    for (Target* entry : _order) {
        if (!entry) continue;
        for (size_t i = 0; i < entry->slots.size(); ++i) removeSlot(entry, i);
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Target* entry = find(target);
    if (!entry) return;
    if (entry->parked) {
        // Also what a node's destructor calls: the entry goes with it.
        _targets.erase(target);
        delete entry;
        return;
    }
    for (size_t i = 0; i < entry->slots.size(); ++i) removeSlot(entry, i);
    sweep();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto removeFrom = [&](Target* entry) {
        for (size_t i = 0; entry && i < entry->slots.size(); ++i) {
            if (entry->slots[i].action != action) continue;
            removeSlot(entry, i);
            return true;
        }
        return false;
    };
    // An action runs on the target it was started with; one never started is looked for.
    if (!removeFrom(find(action->getOriginalTarget())))
        for (Target* entry : _order)
            if (entry && removeFrom(entry)) break;
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Target* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        Action* a = entry->slots[i].action;
        if (a && a->getTag() == tag) {
            removeSlot(entry, i);
            break;
        }
    }
    sweep();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Target* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        Action* a = entry->slots[i].action;
        if (a && a->getTag() == tag) removeSlot(entry, i);
    }
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Target* entry = find(target);
    if (!entry) return nullptr;
    for (const Slot& slot : entry->slots)
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Target* entry = find(target);
    return entry ? entry->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Target* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Target* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Target* entry = find(target);
    return entry && !entry->parked && entry->paused;
}

void ActionManager::update(float dt) {
    const uint64_t now = ++_generation;
    ++_stepping;
    // Targets that arrive during the steps are appended and have nothing to step yet.
    const size_t count = _order.size();
    for (size_t i = 0; i < count; ++i) {
        Target* entry = _order[i];
        if (!entry) continue;
        // By index: a step may run new actions on this target, which grows (and may move)
        // the list; entries themselves are only freed by the sweep after the steps.
        for (size_t k = 0; k < entry->slots.size() && !entry->paused; ++k) {
            Action* action = entry->slots[k].action;
            if (!action || entry->slots[k].generation >= now) continue;
            action->retain();
            action->step(dt);
            if (entry->slots[k].action == action && action->isDone()) {
                action->stop();
                removeSlot(entry, k);
            }
            action->release();
        }
    }
    --_stepping;
    sweep();
}

void ActionManager::sweep() {
    // Releasing may free nodes and actions whose destructors come back here: they only
    // queue more work, which this loop takes up.
    if (_stepping > 0 || _sweeping) return;
    _sweeping = true;
    while (!_dirty.empty() || !_releasedActions.empty() || !_releasedTargets.empty()) {
        std::vector<Target*> dirty;
        dirty.swap(_dirty);
        for (Target* entry : dirty) {
            entry->queued = false;
            auto& slots = entry->slots;
            slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.action; }),
                        slots.end());
            if (entry->live > 0 || entry->parked) continue;
            entry->parked = true;
            entry->paused = false;
            _order[entry->order] = nullptr;
            ++_orderHoles;
            _releasedTargets.push_back(entry->target);
        }
        if (_orderHoles >= kOrderHolesBeforeCompaction && _orderHoles * 2 > _order.size()) {
            _order.erase(std::remove(_order.begin(), _order.end(), nullptr), _order.end());
            for (size_t i = 0; i < _order.size(); ++i) _order[i]->order = i;
            _orderHoles = 0;
        }
        std::vector<Action*> actions;
        actions.swap(_releasedActions);
        for (Action* a : actions) a->release();
        std::vector<Node*> targets;
        targets.swap(_releasedTargets);
        for (Node* t : targets) t->release();
    }
    _sweeping = false;
}

} // namespace engine
