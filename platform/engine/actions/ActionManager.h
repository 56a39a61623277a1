// Runs the actions of every target, once per frame.
//
//  - Targets step in the order they got their first action; a target's actions step in
//    the order they were run.
//  - Actions run during a frame join in the next frame.
//  - A paused target's actions keep their state and do not step; a target's paused state
//    is set by its first action and kept while it has actions.
//  - Targets are retained while they have actions, so a node that an action removes from
//    the tree lives until the step returns.
//  - Any action may be removed from inside any step, its own included: a removed action
//    never steps again and is released only after the frame's steps.
//
// Entries are keyed by target in a hash map holding the paused flag and the ordered list,
// so adding, removing, pausing and counting are O(1) for a target with a few actions;
// removed slots are swept once the frame's steps are over, in time proportional to what
// was removed (amortized O(1)), never by a scan of every target. A target whose actions
// all ended keeps its entry, parked (neither retained nor stepped), until it runs an action
// again or is destroyed: nodes that start and end actions all the time allocate nothing.
#pragma once

#include "platform/engine/base/Ref.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const { return _runningActions; }

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Slot {
        Action* action;      // null once removed
        uint64_t generation; // the update count when it was added: it steps from the next one
    };
    struct Target {
        Node* target = nullptr; // retained while it has actions
        bool paused = false;
        bool queued = false; // in _dirty: has removed slots to sweep
        bool parked = false; // no actions: not retained, not in _order, kept for reuse
        size_t order = 0;    // index in _order
        size_t live = 0;     // slots with an action
        std::vector<Slot> slots;
    };

    Target* find(const Node* target) const;
    // Empties a slot: the action is released in the next sweep.
    void removeSlot(Target* entry, size_t index);
    void markDirty(Target* entry);
    // Sweeps removed slots and targets left without actions, then releases what they held.
    // Deferred while actions step, and never re-entered from the releases it makes.
    void sweep();

    std::unordered_map<const Node*, Target*> _targets;
    std::vector<Target*> _order; // targets by arrival; null where one left
    size_t _orderHoles = 0;
    std::vector<Target*> _dirty;
    std::vector<Action*> _releasedActions;
    std::vector<Node*> _releasedTargets;
    size_t _runningActions = 0;
    uint64_t _generation = 0;
    int _stepping = 0;
    bool _sweeping = false;
};

} // namespace engine
