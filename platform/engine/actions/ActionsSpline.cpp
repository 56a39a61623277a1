/*
 * Moves a node along a smooth curve through a list of control points. Starting an action records
 * the node's position and the share of time one segment gets; an update then turns the elapsed
 * fraction into a segment and a place within it, evaluates the curve there and writes the result
 * through the virtual `updatePosition`. The relative variants add the start position in that
 * write. Clones and reversed actions get point arrays of their own, while an action itself holds a
 * reference to the array it was given, so the number of points must stay the same while it runs.
 */
#include "platform/engine/actions/ActionsSpline.h"

#include "platform/engine/actions/ActionCreate.h"
#include "platform/engine/scene/Node.h"

#include <algorithm>

namespace engine {

// --- PointArray -------------------------------------------------------------------------

PointArray* PointArray::create(size_t capacity) {
    auto* a = new PointArray();
    a->_points.reserve(capacity);
    return created(a, true);
}

// An index past the end is cut to the size, so the point is appended: with 3 points, index 9
// inserts at 3.
void PointArray::insertControlPoint(const Vec2& point, size_t index) {
    _points.insert(_points.begin() + static_cast<long>(std::min(index, _points.size())), point);
}

void PointArray::replaceControlPoint(const Vec2& point, size_t index) {
    if (index < _points.size()) _points[index] = point;
}

void PointArray::removeControlPointAtIndex(size_t index) {
    if (index < _points.size()) _points.erase(_points.begin() + static_cast<long>(index));
}

// The clamping gives the end segments their missing neighbours: `update` asks for index -1 on the
// first segment and gets point 0. An empty array reads as a default `Vec2`.
Vec2 PointArray::getControlPointAtIndex(long index) const {
    if (_points.empty()) return Vec2();
    index = std::max(0L, std::min(static_cast<long>(_points.size()) - 1, index));
    return _points[static_cast<size_t>(index)];
}

PointArray* PointArray::clone() const {
    PointArray* a = create(_points.size());
    a->_points = _points;
    return a;
}

PointArray* PointArray::reverse() const {
    PointArray* a = create(_points.size());
    a->_points.assign(_points.rbegin(), _points.rend());
    return a;
}

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension,
                      float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Hermite basis with tangents (1 - tension) / 2 times the neighbours' difference.
    const float s = (1 - tension) / 2;
    // The four weights add up to 1 for any `t`, so shifting all the points shifts the curve by the
    // same amount. At `t` 0 only `b2` is left (the result is p1), at `t` 1 only `b3` (p2), which
    // is why neighbouring segments meet on their shared point.
    const float b1 = s * ((-t3 + (2 * t2)) - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return Vec2(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

// --- CardinalSplineTo -------------------------------------------------------------------

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    auto* a = new CardinalSplineTo();
    return created(a, a->initWithDuration(duration, points, tension));
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
    // At least one point is required, because `update` needs a position to write. With a single
    // point, all four lookups clamp to it and the target stays there for the whole duration.
    if (!points || points->count() == 0) return false;
    setRetained(_points, points);
    _tension = tension;
    return ActionInterval::initWithDuration(duration);
}

CardinalSplineTo::~CardinalSplineTo() {
    safeRelease(_points);
}

CardinalSplineTo* CardinalSplineTo::clone() const {
    return create(_duration, _points->clone(), _tension);
}
CardinalSplineTo* CardinalSplineTo::reverse() const {
    return create(_duration, _points->reverse(), _tension);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Each segment between two control points takes an equal share of the time.
    _deltaT = _points->count() > 1 ? 1.0f / static_cast<float>(_points->count() - 1) : 1.0f;
    // Taken before the first update, so that only moves made after the start count as made by
    // others. The sum is cleared as well, or a second run would begin with the shift of the first.
    _previousPosition = target->getPosition();
    _accumulatedDiff = Vec2();
}

void CardinalSplineTo::update(float t) {
    if (!_target) return;
    long p;
    float lt;
    // The end is handled apart so that rounding in the division cannot miss it: from the last
    // index, the next one clamps to the last point too, and a local time of 1 gives exactly that
    // point.
    if (t >= 1) {
        p = static_cast<long>(_points->count()) - 1;
        lt = 1;
    } else {
        // With 5 points `_deltaT` is 0.25, so `t` 0.6 falls in segment 2 at local time (0.6 - 0.5)
        // / 0.25 = 0.4. At `t` 0 the result is point 0, wherever the target stood before.
        p = static_cast<long>(t / _deltaT);
        lt = (t - _deltaT * static_cast<float>(p)) / _deltaT;
    }
    Vec2 newPos = cardinalSplineAt(_points->getControlPointAtIndex(p - 1), _points->getControlPointAtIndex(p),
                                   _points->getControlPointAtIndex(p + 1),
                                   _points->getControlPointAtIndex(p + 2), _tension, lt);
    // Moves made by others meanwhile are carried along.
    Vec2 diff = _target->getPosition() - _previousPosition;
    // If the last update wrote (10, 0) and the target now stands at (13, 0), the shift grows by
    // (3, 0) and stays in all later positions of this run.
    if (diff.x != 0 || diff.y != 0) _accumulatedDiff += diff;
    updatePosition(newPos + _accumulatedDiff);
}

void CardinalSplineTo::updatePosition(const Vec2& newPosition) {
    _target->setPosition(newPosition);
    // Must hold the value just written to the node, since the next update takes any difference
    // from it for a move made by others.
    _previousPosition = newPosition;
}

// --- CardinalSplineBy -------------------------------------------------------------------

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    auto* a = new CardinalSplineBy();
    return created(a, a->initWithDuration(duration, points, tension));
}

CardinalSplineBy* CardinalSplineBy::clone() const {
    return create(_duration, _points->clone(), _tension);
}

CardinalSplineBy* CardinalSplineBy::reverse() const {
    // Back along the same path: offsets from the end point, in reverse order.
    PointArray* r = _points->reverse();
    // For points (0, 0), (10, 0), (10, 5) the reversed offsets are (0, 0), (0, -5), (-10, -5). The
    // loop edits the new array, so this action's own path is untouched.
    const Vec2 last = _points->getControlPointAtIndex(static_cast<long>(_points->count()) - 1);
    for (size_t i = 0; i < r->count(); ++i)
        r->replaceControlPoint(r->getControlPointAtIndex(static_cast<long>(i)) - last, i);
    return create(_duration, r, _tension);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    _startPosition = target->getPosition();
}

void CardinalSplineBy::updatePosition(const Vec2& newPosition) {
    Vec2 p = newPosition + _startPosition;
    _target->setPosition(p);
    // Stores the position with the start added, not the bare offset; otherwise the next update
    // would count the start position as a move.
    _previousPosition = p;
}

// --- Catmull-Rom ------------------------------------------------------------------------

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points) {
    auto* a = new CatmullRomTo();
    return created(a, a->initWithDuration(duration, points, 0.5f));
}

CatmullRomTo* CatmullRomTo::clone() const {
    return create(_duration, _points->clone());
}
CatmullRomTo* CatmullRomTo::reverse() const {
    return create(_duration, _points->reverse());
}

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points) {
    auto* a = new CatmullRomBy();
    return created(a, a->initWithDuration(duration, points, 0.5f));
}

CatmullRomBy* CatmullRomBy::clone() const {
    return create(_duration, _points->clone());
}

CatmullRomBy* CatmullRomBy::reverse() const {
    // The base class returns a plain `CardinalSplineBy`, so the action is built again to keep its
    // type. Its points are already offsets from the end and must not be shifted a second time.
    CardinalSplineBy* r = CardinalSplineBy::reverse();
    return r ? create(_duration, r->getPoints()) : nullptr;
}

} // namespace engine
