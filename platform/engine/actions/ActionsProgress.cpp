/*
 * Moves the percentage of a ProgressTimer between two values over the duration. ProgressTo reuses
 * ProgressFromTo and replaces only the starting value, once the target is known.
 */
#include "platform/engine/actions/ActionsProgress.h"

#include "platform/engine/actions/ActionCreate.h"
#include "platform/engine/scene/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* a = new ProgressFromTo();
    return created(a, a->initWithDuration(duration, fromPercentage, toPercentage));
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    _from = fromPercentage;
    _to = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return ProgressFromTo::create(_duration, _from, _to);
}
ProgressFromTo* ProgressFromTo::reverse() const {
    return ProgressFromTo::create(_duration, _to, _from);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The cast gives null for a node of another type, and `update` then leaves that node alone.
    _timer = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.5 gives 50. From t = 1 on, `_to` is set directly so rounding cannot
    // miss it.
    if (_target && _timer) _timer->setPercentage(t >= 1 ? _to : _from + (_to - _from) * t);
}

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a = new ProgressTo();
    // The 0 only fills the place of the start value until startWithTarget reads it.
    return created(a, a->initWithDuration(duration, 0, percent));
}

ProgressTo* ProgressTo::clone() const {
    return ProgressTo::create(_duration, _to);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // The base call above must run first, since it sets `_timer`.
    _from = _timer ? _timer->getPercentage() : 0;
}

} // namespace engine
