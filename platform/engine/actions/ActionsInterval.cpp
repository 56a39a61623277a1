/*
 * Turns a fraction of the duration into a position, scale or rotation on the target. Parameters
 * are stored at creation, the node's starting state is read in `startWithTarget`, and `update`
 * works from both, so the start has to come before the updates. The "To" position actions reuse
 * their "By" base by working out the offset at start, then override the last step to land on the
 * stored end. Position changes go through `placeAt` and `placeAtEnd`, which share the bookkeeping
 * of outside moves; scale and rotation are simply overwritten.
 */
#include "platform/engine/actions/ActionsInterval.h"

#include "platform/engine/actions/ActionCreate.h"
#include "platform/engine/scene/Node.h"

#include <cmath>

namespace engine {

// --- OffsetAction -----------------------------------------------------------------------

void OffsetAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = _origin = target->getPosition();
}

void OffsetAction::followOthers() {
    // A gap between where the node is and where this action last put it comes from someone else.
    // With a start of 10 and a last placement at 15, a node found at 18 shifts the start to 13, so
    // an offset of 7 then gives 20.
    _startPosition += _target->getPosition() - _previousPosition;
}

void OffsetAction::placeAt(const Vec2& offset) {
    if (!_target) return;
    followOthers();
    // Has to be recorded with each placement: otherwise the next update would take this action's
    // own movement for an outside move and add it again.
    _previousPosition = _startPosition + offset;
    _target->setPosition(_previousPosition);
}

// `_origin` stays fixed after the start, so `_startPosition - _origin` is the sum of the outside
// moves: an end of 100 with 5 units of them gives 105.
void OffsetAction::placeAtEnd(const Vec2& end) {
    if (!_target) return;
    followOthers();
    // Without moves by others the shift is exactly zero, so the end is exact.
    _previousPosition = end + (_startPosition - _origin);
    _target->setPosition(_previousPosition);
}

// --- MoveBy, MoveTo ---------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    return created(a, a->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    _positionDelta = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(_duration, _positionDelta);
}
MoveBy* MoveBy::reverse() const {
    return MoveBy::create(_duration, -_positionDelta);
}
void MoveBy::update(float t) {
    placeAt(_positionDelta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    return created(a, a->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    _endPosition = position;
    return ActionInterval::initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(_duration, _endPosition);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out at each start from the unchanged `_endPosition`, so the same action can be run
    // again from another place.
    _positionDelta = _endPosition - target->getPosition();
}

void MoveTo::update(float t) {
    if (t >= 1)
        placeAtEnd(_endPosition);
    else
        MoveBy::update(t);
}

// --- JumpBy, JumpTo ---------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    return created(a, a->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return ActionInterval::initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return JumpBy::create(_duration, _delta, _height, _jumps);
}
JumpBy* JumpBy::reverse() const {
    // The height keeps its sign because the arc is symmetrical in time; only the travel is turned
    // round.
    return JumpBy::create(_duration, -_delta, _height, _jumps);
}

void JumpBy::update(float t) {
    // Each jump is a parabola over its share of the time, peaking at `height`.
    float frac = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    // With 2 jumps of height 40, t = 0.25 gives frac 0.5 and the full 40, while t = 0.5 gives frac
    // 0, a landing. At t = 1 frac is 0 again, leaving just `_delta.y`.
    float y = _height * 4 * frac * (1 - frac) + _delta.y * t;
    placeAt(Vec2(_delta.x * t, y));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    return created(a, a->initWithDuration(duration, position, height, jumps));
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    _endPosition = position;
    // The zero offset is a placeholder; the real one depends on the node and is set in
    // startWithTarget.
    return JumpBy::initWithDuration(duration, Vec2(), height, jumps);
}

JumpTo* JumpTo::clone() const {
    return JumpTo::create(_duration, _endPosition, _height, _jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _endPosition - target->getPosition();
}

void JumpTo::update(float t) {
    if (t >= 1)
        placeAtEnd(_endPosition);
    else
        JumpBy::update(t);
}

// --- BezierBy, BezierTo -----------------------------------------------------------------

namespace {
// One coordinate of a cubic bezier. The four weights add up to 1, giving a at t = 0 and d at t =
// 1.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    return created(a, a->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    _config = config;
    return ActionInterval::initWithDuration(duration);
}

BezierBy* BezierBy::clone() const {
    return BezierBy::create(_duration, _config);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked back from its end: offsets seen from the end point.
    BezierConfig r;
    // The control points swap roles as well as shifting. An end of (100, 0) with controls (20, 50)
    // and (80, 50) becomes an end of (-100, 0) with controls (-20, 50) and (-80, 50).
    r.endPosition = -_config.endPosition;
    r.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    r.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    return BezierBy::create(_duration, r);
}

void BezierBy::update(float t) {
    const BezierConfig& c = _config;
    // The first point is 0 because the curve is measured from the start position, which placeAt
    // adds.
    placeAt(Vec2(bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                 bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t)));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    return created(a, a->initWithDuration(duration, config));
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    _toConfig = config;
    return ActionInterval::initWithDuration(duration);
}

BezierTo* BezierTo::clone() const {
    return BezierTo::create(_duration, _toConfig);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 start = target->getPosition();
    // The offsets go into `_config` for BezierBy::update while `_toConfig` keeps the absolute
    // points. Overwriting those would make a second start subtract a position from values that are
    // already relative.
    _config.endPosition = _toConfig.endPosition - start;
    _config.controlPoint_1 = _toConfig.controlPoint_1 - start;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - start;
}

void BezierTo::update(float t) {
    if (t >= 1)
        placeAtEnd(_toConfig.endPosition);
    else
        BezierBy::update(t);
}

// --- ScaleTo, ScaleBy -------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    return created(a, a->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(_duration, _endScaleX, _endScaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    // The end scale is written directly, so float rounding in the interpolation below cannot leave
    // the node slightly off.
    if (t >= 1) {
        _target->setScaleX(_endScaleX);
        _target->setScaleY(_endScaleY);
        return;
    }
    _target->setScaleX(_startScaleX + (_endScaleX - _startScaleX) * t);
    _target->setScaleY(_startScaleY + (_endScaleY - _startScaleY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    // The factors are kept apart from `_endScaleX` and `_endScaleY`, which startWithTarget
    // replaces with products; `clone` and `reverse` need the factors themselves.
    a->_byX = scaleX;
    a->_byY = scaleY;
    return created(a, a->initWithDuration(duration, scaleX, scaleY));
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(_duration, _byX, _byY);
}
ScaleBy* ScaleBy::reverse() const {
    // Reciprocal factors undo the change: a scale doubled by 2 is brought back by 0.5.
    return ScaleBy::create(_duration, 1 / _byX, 1 / _byY);
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call comes first because it reads the start scales multiplied below. A start of 1.5
    // with a factor of 2 ends at 3, and the inherited `update` moves between them.
    ScaleTo::startWithTarget(target);
    _endScaleX = _startScaleX * _byX;
    _endScaleY = _startScaleY * _byY;
}

// --- RotateTo, RotateBy -----------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float angle) {
    auto* a = new RotateTo();
    return created(a, a->initWithDuration(duration, angle));
}

bool RotateTo::initWithDuration(float duration, float angle) {
    _dstAngle = angle;
    return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(_duration, _dstAngle);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod keeps the sign: 730 becomes 10 and -370 becomes -10. Without it, a node that had turned
    // several times would have those turns counted in the difference.
    _startAngle = std::fmod(target->getRotation(), 360.0f);
    _diffAngle = _dstAngle - _startAngle;
    bool wrapped = false;
    // From 350 to 10 the difference of -340 becomes +20 and the end 370; from 10 to 350 it becomes
    // -20 and the end -10. A difference of exactly 180 either way is left alone.
    if (_diffAngle > 180) {
        _diffAngle -= 360;
        wrapped = true;
    } else if (_diffAngle < -180) {
        _diffAngle += 360;
        wrapped = true;
    }
    // Without a wrap the requested angle is used as given, avoiding the rounding of adding the
    // difference back to the start.
    _endAngle = wrapped ? _startAngle + _diffAngle : _dstAngle;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(t >= 1 ? _endAngle : _startAngle + _diffAngle * t);
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* a = new RotateBy();
    return created(a, a->initWithDuration(duration, deltaAngle));
}

bool RotateBy::initWithDuration(float duration, float deltaAngle) {
    _deltaAngle = deltaAngle;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(_duration, _deltaAngle);
}
RotateBy* RotateBy::reverse() const {
    return RotateBy::create(_duration, -_deltaAngle);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No modulo here: the turn is relative, so rotation may build up past 360 over repeated runs.
    _startAngle = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_startAngle + _deltaAngle * t);
}

// --- DelayTime --------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    return created(a, a->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(_duration);
}
DelayTime* DelayTime::reverse() const {
    // A wait is the same in both directions, so the reverse equals a clone.
    return DelayTime::create(_duration);
}

} // namespace engine
