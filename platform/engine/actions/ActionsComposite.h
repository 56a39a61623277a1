// Actions made of other actions: one after another (`Sequence`), together (`Spawn`), a
// number of times (`Repeat`), endlessly (`RepeatForever`), backwards in time
// (`ReverseTime`), at another speed (`Speed`) and on another node (`TargetedAction`).
//
// Children are driven by the composite's own fraction. A child whose duration is zero (an
// instant action) runs in the frame its turn comes: a CallFunc after a MoveTo fires in the
// frame the move completes, and a sequence of instants runs whole in its first step. Work
// after a RemoveSelf in the same frame still runs; the node lives until the step returns.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/ActionCreate.h"

#include <cstddef>
#include <vector>

namespace engine {

class Node;

// Base of the actions over a list of children (`Sequence`, `Spawn`): their creation from a
// list or from arguments, and the ownership of the children.
template <typename Kind>
class ActionList : public ActionInterval {
public:
    // The list ends at its first null entry.
    static Kind* create(const std::vector<FiniteTimeAction*>& actions) {
        auto* a = new Kind();
        return created(a, a->init(actions));
    }
    // The engine's argument form, ended by nullptr: Sequence::create(a, b, nullptr).
    template <typename... Rest>
    static Kind* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, asAction(rest)...});
    }
    static Kind* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
        return one && two ? create(std::vector<FiniteTimeAction*>{one, two}) : nullptr;
    }
    ~ActionList() override { setActions({}); }

protected:
    static FiniteTimeAction* asAction(FiniteTimeAction* action) { return action; }
    static FiniteTimeAction* asAction(std::nullptr_t) { return nullptr; }
    // Keeps (retained) the list up to its first null entry.
    void setActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> _actions;
};

class Sequence : public ActionList<Sequence> {
public:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    std::vector<float> _starts; // each child's start, in seconds from the sequence's start
    size_t _next = 0;           // the first child not yet finished
    bool _nextStarted = false;
};

// Runs its children together; lasts as long as the longest.
class Spawn : public ActionList<Spawn> {
public:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    Spawn* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    std::vector<bool> _finished;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return _innerAction; }

protected:
    void finishOne();

    FiniteTimeAction* _innerAction = nullptr;
    unsigned int _times = 0;
    unsigned int _total = 0; // repetitions completed
};

// Restarts its action each time it completes, carrying the time left over into the next
// round. An action of zero duration runs once a frame.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return _innerAction; }

protected:
    ActionInterval* _innerAction = nullptr;
};

// Plays an action with its fraction running from 1 to 0.
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);
    bool initWithAction(FiniteTimeAction* action);
    ~ReverseTime() override;

    ReverseTime* clone() const override;
    // The action itself, forwards again.
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    FiniteTimeAction* _other = nullptr;
};

// Steps its action with dt multiplied by the speed.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    bool initWithAction(ActionInterval* action, float speed);
    ~Speed() override;

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _innerAction; }

protected:
    Speed() = default;
    ActionInterval* _innerAction = nullptr;
    float _speed = 1;
};

// Runs an action on another node (retained while this action exists), timed by the node
// that runs this one.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool initWithTarget(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Node* getForcedTarget() const { return _forcedTarget; }
    void setForcedTarget(Node* target);

protected:
    FiniteTimeAction* _action = nullptr;
    Node* _forcedTarget = nullptr;
    bool _instantDone = false;
};

} // namespace engine
