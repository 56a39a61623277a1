// Runs the actions of every target, once per frame. Actions run during a frame join in the
// next frame. A target's actions step in the order they were run; a paused target's
// actions keep their state and do not step. Targets are retained while they have actions,
// so a node that an action removes from the tree lives until the step returns.
#pragma once

#include "platform/engine/base/Ref.h"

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
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        Node* target;
        Action* action;
        bool removed = false;
    };
    bool isPaused(const Node* target) const;
    void purge();

    std::vector<Entry> _entries; // in the order actions were run
    size_t _eligible = 0;        // entries [0, _eligible) step this frame
    std::vector<Node*> _paused;
    int _stepping = 0;
};

} // namespace engine
