// The game's circle, bouncing-fall and throw actions (see the header).
#include "foundation/ZqActionInterval.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

// --- ZqCircularBy -----------------------------------------------------------------------

ZqCircularBy* ZqCircularBy::create(float duration, Vec2 centre) {
    auto* action = new ZqCircularBy();
    if (action->initWithDuration(duration, centre)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool ZqCircularBy::initWithDuration(float duration, Vec2 centre) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _centre = centre;
    return true;
}

void ZqCircularBy::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // Each update computes an absolute position from this point, so rounding does not build up
    // from frame to frame.
    _start = target->getPosition();
}

void ZqCircularBy::update(float fraction) {
    if (!_target) return;
    float dx = _start.x - _centre.x, dy = _start.y - _centre.y;
    // The centre only sets the radius, its distance from the start. With start (100, 100) and
    // centre (100, 50) the radius is 50: the node is at (100, 150) at fraction 0 and close to
    // (150, 100) at fraction 0.25.
    float r = std::sqrt(dx * dx + dy * dy);
    double theta = fraction * 6.28;
    _target->setPosition(_start.x + static_cast<float>(r * std::sin(theta)),
                         _start.y + static_cast<float>(r * std::cos(theta)));
}

// --- ZqFreeFallBy -----------------------------------------------------------------------

ZqFreeFallBy* ZqFreeFallBy::create(Vec2 offset, bool bounce, float gravity, float deceleration) {
    auto* action = new ZqFreeFallBy();
    // The duration is computed with the default gravity; the given one applies afterwards.
    action->_g = 30;
    action->_d = 15;
    if (!action->initWithOffset(offset, bounce)) {
        delete action;
        return nullptr;
    }
    action->_g = gravity;
    action->_d = deceleration;
    action->_phase = 0;
    action->_speed = 0;
    action->_reboundSpeed = 0;
    action->autorelease();
    return action;
}

bool ZqFreeFallBy::initWithOffset(Vec2 offset, bool bounce) {
    _bounce = bounce;
    // Only the height counts, not its sign. With the gravity of 30 set by create(), an offset of
    // -540 gives sqrt(1080 / 30) * 0.1 = 0.6 s.
    double duration = std::sqrt(std::fabs(offset.y) * 2.0 / _g) * 0.1;
    if (!ActionInterval::initWithDuration(static_cast<float>(duration))) return false;
    _t = 0;
    _offset = offset;
    return true;
}

ZqFreeFallBy* ZqFreeFallBy::reverse() const {
    // The reverse does not take over this action's bounce, gravity or deceleration.
    return create(Vec2(-_offset.x, -_offset.y), false, 30, 15);
}

bool ZqFreeFallBy::isDone() const {
    if (ActionInterval::isDone()) return true;
    return _target && !_bounce && _goal.y >= _target->getPosition().y;
}

void ZqFreeFallBy::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _goal = _start + _offset;
    // The landing height is cut to a whole number, 100.7 to 100, for the height tests; land()
    // still uses the exact goal.
    _ground = static_cast<int>(_goal.y);
}

void ZqFreeFallBy::update(float fraction) {
    if (!_target) return;
    // _t sums the fractions received since the phase began: 0.1, 0.2 and 0.3 make 0.6. fall() and
    // rise() use this sum as their time.
    _t += fraction;
    if (_phase == 0)
        fall();
    else
        rise();
}

void ZqFreeFallBy::fall() {
    // Without gravity there is no fall to model: straight onto the goal.
    if (!(_g > 0)) {
        land();
        return;
    }
    _speed = _g * _t;
    float y = _start.y - static_cast<float>(0.5 * _g * _t * _t);
    if (_ground > y) {
        // A goal above the start (a reversed fall) has no height to fall: onto the goal.
        double height = _start.y - _ground;
        if (height < 0 || !std::isfinite(height)) {
            land();
            return;
        }
        // Time needed to fall the whole height, from which the landing speed follows. A height of
        // 60 at gravity 30 gives T = sqrt(60 / 15) = 2 and a speed of 60, with which the rise
        // begins.
        double T = std::sqrt(height / (0.5 * _g));
        _t = 0;
        // The inherited elapsed time restarts with each phase, so that the timed end does not cut
        // the bounces short.
        _elapsed = 0;
        y = _goal.y;
        _phase = 1;
        _speed = _reboundSpeed = static_cast<float>(T) * _g;
    }
    _target->setPosition(_start.x, y);
}

void ZqFreeFallBy::rise() {
    // Slowing by gravity plus deceleration makes each rise lower than the fall before it. A speed
    // of 60 against 30 + 15 peaks at 60 * 60 / 90 = 40 after a fall from 60.
    float G = _g + _d;
    float h = _reboundSpeed * _t - static_cast<float>(0.5 * G * _t * _t);
    _speed = _reboundSpeed - G * _t;
    _target->setPosition(_start.x, _ground + h);
    if (_speed > 0) return;
    // Guards the division by G below.
    if (!(G > 0)) {
        land();
        return;
    }
    float tau = std::fabs(_speed) / G;
    engine::log("time %f", _t);
    engine::log("hight %f", _ground + h);
    engine::log("speed %f", _speed);
    engine::log("f__time %f", tau);
    _phase = 0;
    _t = 0;
    _elapsed = 0;
    _speed = 0;
    _start = _target->getPosition();
    _start.y = static_cast<float>(_start.y - G * 0.5 * tau * tau);
    _target->setPosition(_start);
    // Tops less than 15 above the ground end the action, which keeps the bounces from shrinking on
    // and on.
    if (_start.y - _ground < 15) land();
}

void ZqFreeFallBy::land() {
    engine::Node* node = _target;
    node->setPosition(_goal);
    // Must stay last: stopping may release this action, so callers return right after land() and
    // touch no member.
    node->stopAction(this);
}

// --- GhostMoveAction --------------------------------------------------------------------

GhostMoveAction* GhostMoveAction::create(float speed, float gravity, Vec2 from, Vec2 to) {
    auto* action = new GhostMoveAction();
    action->_start = from;
    action->_goal = to;
    action->_v = speed;
    action->_g = gravity;
    // A speed of 0 would give an endless horizontal time: the flight then takes its minimum.
    float dx = std::fabs(std::trunc(to.x - from.x));
    // The horizontal time may be shorter than the flight: 50 units at speed 200 need 0.25 s, while
    // the flight takes 0.5 s.
    action->_tx = speed > 0 ? dx / speed : 0;
    action->_t1 = action->_tx > 0.5f ? action->_tx : 0.5f;
    // Solves the height formula of update() for the upward speed that reaches the goal at _t1.
    // With a rise of 100, gravity 400 and 1 s, it is (100 + 200) / 1 = 300.
    action->_vy = (to.y - from.y + gravity * 0.5f * action->_t1 * action->_t1) / action->_t1;
    action->initWithDuration(action->_t1);
    action->autorelease();
    return action;
}

void GhostMoveAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // Replaces the start given to create(), but the goal, times and upward speed keep their
    // values. The node must therefore stand at `from` when the action starts, or the curve misses
    // the goal.
    _start = target->getPosition();
}

void GhostMoveAction::update(float fraction) {
    if (!_target) return;
    // Uses the horizontal time, not the flight time, so a flight stretched to 0.5 s spreads the
    // same distance over it.
    float s = fraction * _tx * _v;
    float x = _start.x < _goal.x ? _start.x + s : _start.x - s;
    float tau = fraction * _t1;
    float y = tau * _vy - 0.5f * _g * tau * tau + _start.y;
    _target->setPosition(x, y);
}
