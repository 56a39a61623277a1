/*
 * Builds actions out of other actions by passing time on to them: one after another, side by side,
 * repeated, backwards, at another rate or on another node. The wrapper is what gets started,
 * updated and stopped, and it forwards those calls to its children, turning its own fraction t
 * into each child's. A child has to be started before it is updated, and the wrappers keep track
 * of which children are running so that a finished one is not stopped twice. Children are held by
 * retained references until the wrapper is destroyed or given new ones. Clones and reversals are
 * built from copies of the children, so they share no running state with the source.
 */
#include "platform/engine/actions/ActionsComposite.h"

#include "platform/engine/actions/ActionCreate.h"
#include "platform/engine/actions/ActionsInterval.h"
#include "platform/engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Clones or reverses every child; empty when any child has no such copy.
template <typename F>
std::vector<FiniteTimeAction*> mapped(const std::vector<FiniteTimeAction*>& actions, F f) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : actions) {
        FiniteTimeAction* m = f(a);
        // One failure drops the whole result. The reverse() callers therefore compare sizes, which
        // tells a failure from a list that was empty to begin with.
        if (!m) return {};
        out.push_back(m);
    }
    return out;
}

} // namespace

// Takes the children up to the first null: {a, null, b} keeps only a. The new ones are retained
// before the old ones are released, so a child found in both lists is not destroyed in between.
template <typename Kind>
void ActionList<Kind>::setActions(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (!a) break;
        a->retain();
        kept.push_back(a);
    }
    for (FiniteTimeAction* a : _actions) a->release();
    _actions.swap(kept);
}

// setActions() is defined in this file rather than in a header, so both kinds are instantiated
// here for other files to link against.
template class ActionList<Sequence>;
template class ActionList<Spawn>;

// --- Sequence ---------------------------------------------------------------------------

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    setActions(actions);
    _starts.clear();
    float total = 0;
    for (FiniteTimeAction* a : _actions) {
        // Each child starts where the ones before it end: durations 1, 2 and 0.5 give starts 0, 1
        // and 3 and a total of 3.5. The starts are fixed here, so update() relies on the children
        // keeping their durations afterwards.
        _starts.push_back(total);
        total += effectiveDuration(a);
    }
    return ActionInterval::initWithDuration(total);
}

Sequence* Sequence::clone() const {
    return create(mapped(_actions, [](FiniteTimeAction* a) { return a->clone(); }));
}

// Both the order and each child are reversed: A then B becomes reversed B then reversed A. Null if
// a child cannot be reversed.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> backwards(_actions.rbegin(), _actions.rend());
    std::vector<FiniteTimeAction*> reversed =
        mapped(backwards, [](FiniteTimeAction* a) { return a->reverse(); });
    if (reversed.size() != _actions.size()) return nullptr;
    return create(reversed);
}

// The second test ends a sequence of instant children as soon as they have run, and an empty one
// at once, without waiting for the duration to pass.
bool Sequence::isDone() const {
    return ActionInterval::isDone() || _next >= _actions.size();
}

// No child is started here. update() starts each one when its time comes, so that it reads the
// target as the children before it left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _next = 0;
    _nextStarted = false;
}

void Sequence::stop() {
    // Only the current child can still be running: earlier ones were stopped as they ended, and
    // later ones have not been started.
    if (_nextStarted && _next < _actions.size()) _actions[_next]->stop();
    _nextStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const bool end = t >= 1;
    // With durations 1 and 2 the total is 3, so t = 0.5 gives now = 1.5: the first child is taken
    // to its end and stopped, the second is started and gets (1.5 - 1) / 2 = 0.25.
    const float now = t * _duration;
    // Time running backwards (ReverseTime) steps back into earlier children.
    while (!end && _next > 0 && now < _starts[_next - 1] + effectiveDuration(_actions[_next - 1])) {
        if (_nextStarted && _next < _actions.size()) {
            // The child being left is put back to its beginning first, so that nothing of it
            // remains when the earlier child takes over.
            _actions[_next]->update(0);
            _actions[_next]->stop();
        }
        // Re-entered where it ended: the child keeps the start it had going forwards.
        --_next;
        // Calling startWithTarget() here would make a FadeTo, for one, read the opacity it ended
        // on as the one it came from.
        _actions[_next]->setTarget(_target);
        _nextStarted = true;
    }
    // One long step may pass several children; each is started, finished and stopped in order, so
    // none is skipped.
    while (_next < _actions.size()) {
        FiniteTimeAction* child = _actions[_next];
        const float start = _starts[_next];
        const float d = effectiveDuration(child);
        // At the end neither time test applies, so rounding in the summed starts cannot leave a
        // last child unfinished.
        if (!end && now < start) break;
        if (!_nextStarted) {
            child->startWithTarget(_target);
            _nextStarted = true;
        }
        // d is above zero inside this branch, because now is at least start and still below start
        // + d.
        if (!end && now < start + d) {
            child->update((now - start) / d);
            break;
        }
        child->update(1);
        child->stop();
        _nextStarted = false;
        ++_next;
    }
}

// --- Spawn ------------------------------------------------------------------------------

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    setActions(actions);
    _finished.assign(_actions.size(), false);
    float longest = 0;
    for (FiniteTimeAction* a : _actions) longest = std::max(longest, effectiveDuration(a));
    return ActionInterval::initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    return create(mapped(_actions, [](FiniteTimeAction* a) { return a->clone(); }));
}

// With children of 1 and 3 seconds, the reversal of the first becomes a sequence of a 2 second
// delay and the 1 second reversal, so both end together.
Spawn* Spawn::reverse() const {
    // Played backwards, a shorter child starts late: its reversal waits for the difference.
    const float longest = _actions.empty() ? 0 : _duration;
    std::vector<FiniteTimeAction*> reversed =
        mapped(_actions, [longest](FiniteTimeAction* a) -> FiniteTimeAction* {
            FiniteTimeAction* r = a->reverse();
            float d = effectiveDuration(a);
            // A null goes back as it is, which makes mapped() give up on the whole list.
            if (!r || d >= longest) return r;
            return Sequence::create(DelayTime::create(longest - d), r);
        });
    if (reversed.size() != _actions.size()) return nullptr;
    return create(reversed);
}

// Instant children all finish in the first update, so a spawn of nothing else ends there; an empty
// one is done from the start.
bool Spawn::isDone() const {
    return ActionInterval::isDone() ||
           std::all_of(_finished.begin(), _finished.end(), [](bool f) { return f; });
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    // All children start together, so each reads the target before any of them has been updated.
    for (FiniteTimeAction* a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    // Finished children were already stopped in update().
    for (size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) _actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        FiniteTimeAction* child = _actions[i];
        const float d = effectiveDuration(child);
        if (_finished[i]) {
            if (t >= 1 || now >= d) continue;
            // Time running backwards (ReverseTime) takes a finished child back from its end.
            child->setTarget(_target);
            _finished[i] = false;
        }
        // With durations 1 and 2, t = 0.75 gives now = 1.5: the first child is finished, the
        // second gets 0.75. Testing t as well makes the last update finish every child, whatever
        // the rounding.
        if (t < 1 && now < d) {
            child->update(now / d);
            continue;
        }
        // Marked before the child runs, so that a stop() reached from inside its work passes it
        // over; the call below is the one that stops it.
        _finished[i] = true;
        child->update(1);
        child->stop();
    }
}

// --- Repeat -----------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* a = new Repeat();
    return created(a, a->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    setRetained(_innerAction, action);
    _times = times;
    _total = 0;
    // The duration covers all the runs: a 2 second action repeated 3 times takes 6 seconds, which
    // lets update() find the current run from t alone.
    return ActionInterval::initWithDuration(effectiveDuration(action) * static_cast<float>(times));
}

Repeat::~Repeat() {
    safeRelease(_innerAction);
}

Repeat* Repeat::clone() const {
    return Repeat::create(_innerAction->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = _innerAction->reverse();
    return r ? Repeat::create(r, _times) : nullptr;
}

bool Repeat::isDone() const {
    return ActionInterval::isDone() || _total >= _times;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _total = 0;
    _innerAction->startWithTarget(target);
}

void Repeat::stop() {
    // After the last repetition finishOne() has already stopped the inner action and not started
    // it again.
    if (_total < _times) _innerAction->stop();
    ActionInterval::stop();
}

// Restarting makes the inner action read the target anew, so relative changes add up: a TintBy of
// +10 red run 3 times from 100 ends on 130. The count goes up before the test, so nothing is
// started after the last run.
void Repeat::finishOne() {
    _innerAction->update(1);
    _innerAction->stop();
    ++_total;
    if (_total < _times) _innerAction->startWithTarget(_target);
}

void Repeat::update(float t) {
    if (effectiveDuration(_innerAction) == 0) {
        // No time to share out: every repetition runs now.
        while (_total < _times) finishOne();
        return;
    }
    // Measured in runs: 3 times at t = 0.5 is 1.5, so one run is finished and the next gets 0.5.
    // At the end the count is used directly, so a rounded product cannot fall short of the last
    // run.
    const float runs = t >= 1 ? static_cast<float>(_times) : t * static_cast<float>(_times);
    while (_total < _times && runs >= static_cast<float>(_total + 1)) finishOne();
    if (_total < _times) _innerAction->update(std::min(1.0f, runs - static_cast<float>(_total)));
}

// --- RepeatForever ----------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* a = new RepeatForever();
    return created(a, a->initWithAction(action));
}

// No duration is set, because step() hands the frame time straight to the inner action instead of
// going through a fraction.
bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) return false;
    setRetained(_innerAction, action);
    return true;
}

RepeatForever::~RepeatForever() {
    safeRelease(_innerAction);
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(_innerAction->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = _innerAction->reverse();
    return r ? RepeatForever::create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _innerAction->startWithTarget(target);
}

void RepeatForever::stop() {
    _innerAction->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    _innerAction->step(dt);
    if (!_innerAction->isDone()) return;
    const float d = effectiveDuration(_innerAction);
    // Taken before the restart, while both values still belong to the round that ended. A 1 second
    // action at 1.3 seconds leaves 0.3.
    float over = _innerAction->getElapsed() - _innerAction->getDuration();
    _innerAction->stop();
    _innerAction->startWithTarget(_target);
    // Without this return fmod below could be asked to divide by zero. An overshoot longer than a
    // round keeps only its remainder: 2.3 over a 1 second round becomes 0.3, and the whole rounds
    // between are not played.
    if (d == 0) return; // runs again in the next frame
    // Start the next round at once, already advanced by the time the last one overshot.
    if (over > d) over = std::fmod(over, d);
    // The zero step opens the new round, and the overshoot is then added as a step of its own.
    _innerAction->step(0);
    _innerAction->step(std::max(0.0f, over));
}

// --- ReverseTime ------------------------------------------------------------------------

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    auto* a = new ReverseTime();
    return created(a, a->initWithAction(action));
}

bool ReverseTime::initWithAction(FiniteTimeAction* action) {
    if (!action) return false;
    setRetained(_other, action);
    return ActionInterval::initWithDuration(action->getDuration());
}

ReverseTime::~ReverseTime() {
    safeRelease(_other);
}

ReverseTime* ReverseTime::clone() const {
    return ReverseTime::create(_other->clone());
}
// The reverse of playing backwards is playing forwards, so this is a plain copy of the inner
// action without a wrapper.
ActionInterval* ReverseTime::reverse() const {
    FiniteTimeAction* copy = _other->clone();
    if (!copy) return nullptr;
    if (auto* interval = dynamic_cast<ActionInterval*>(copy)) return interval;
    return Sequence::create(copy); // an instant action, as a timed one
}

// The inner action is started the normal way, so it records the target's present state as its
// beginning, and that is the state it arrives at when this action ends.
void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _other->startWithTarget(target);
}

void ReverseTime::stop() {
    _other->stop();
    ActionInterval::stop();
}

// The inner action begins at its end and runs down to 0: a FadeTo from 255 to 0 gets 0.75 at t =
// 0.25 and sets 63. A Sequence given 1 first runs its children through to their ends and is then
// walked back through them.
void ReverseTime::update(float t) {
    _other->update(1 - t);
}

// --- Speed ------------------------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) {
    auto* a = new Speed();
    return created(a, a->initWithAction(action, speed));
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) return false;
    setRetained(_innerAction, action);
    _speed = speed;
    return true;
}

Speed::~Speed() {
    safeRelease(_innerAction);
}

Speed* Speed::clone() const {
    return Speed::create(_innerAction->clone(), _speed);
}

Speed* Speed::reverse() const {
    ActionInterval* r = _innerAction->reverse();
    return r ? Speed::create(r, _speed) : nullptr;
}

// Speed keeps no time of its own, so the inner action alone decides when it is over.
bool Speed::isDone() const {
    return _innerAction->isDone();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _innerAction->startWithTarget(target);
}

void Speed::stop() {
    _innerAction->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // Scaling the frame time changes the pace but not the path: at speed 2 a step of 0.1 counts as
    // 0.2, so a 1 second action ends after half a second.
    _innerAction->step(dt * _speed);
}

// --- TargetedAction ---------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    auto* a = new TargetedAction();
    return created(a, a->initWithTarget(target, action));
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
    if (!target || !action) return false;
    setForcedTarget(target);
    setRetained(_action, action);
    return ActionInterval::initWithDuration(action->getDuration());
}

TargetedAction::~TargetedAction() {
    safeRelease(_action);
    safeRelease(_forcedTarget);
}

// The manager retains only the node an action is run on, so this other node needs a reference held
// here.
void TargetedAction::setForcedTarget(Node* target) {
    setRetained(_forcedTarget, target);
}

TargetedAction* TargetedAction::clone() const {
    return TargetedAction::create(_forcedTarget, _action->clone());
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* r = _action->reverse();
    return r ? TargetedAction::create(_forcedTarget, r) : nullptr;
}

bool TargetedAction::isDone() const {
    return ActionInterval::isDone() || _instantDone;
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _instantDone = false;
    // The inner action reads and changes the forced target; the node passed in is only the one
    // this wrapper itself runs on.
    _action->startWithTarget(_forcedTarget);
}

void TargetedAction::stop() {
    _action->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    // An instant action gets 1 rather than t, since the first t may be 0. The flag keeps later
    // updates from repeating the work, lets isDone() end the action early, and is cleared on the
    // next start.
    if (effectiveDuration(_action) == 0) {
        // Instant work runs once, in the first update.
        if (!_instantDone) _action->update(1);
        _instantDone = true;
        return;
    }
    _action->update(t);
}

} // namespace engine
