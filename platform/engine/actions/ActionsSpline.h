// Cardinal-spline paths through control points. `CardinalSplineTo` takes points in the
// parent's space, `CardinalSplineBy` points relative to the start; tension 0 is the
// smoothest curve, tension 1 straight lines. Catmull-Rom is the cardinal spline of tension 0.5.
// The path passes through every control point and ends exactly on the last one (plus
// moves others made while it ran).
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Types.h"

#include <vector>

namespace engine {

class PointArray : public Ref {
public:
    static PointArray* create(size_t capacity = 0);
    void addControlPoint(const Vec2& point) { _points.push_back(point); }
    void insertControlPoint(const Vec2& point, size_t index);
    void replaceControlPoint(const Vec2& point, size_t index);
    void removeControlPointAtIndex(size_t index);
    // Indices beyond the ends read the first or last point.
    Vec2 getControlPointAtIndex(long index) const;
    size_t count() const { return _points.size(); }
    const std::vector<Vec2>& getControlPoints() const { return _points; }
    PointArray* clone() const;
    // A new array with the points in reverse order.
    PointArray* reverse() const;

private:
    PointArray() = default;
    std::vector<Vec2> _points;
};

// The point at `t` in [0, 1] of the cardinal segment from p1 to p2.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);

class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    bool initWithDuration(float duration, PointArray* points, float tension);
    ~CardinalSplineTo() override;
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    PointArray* getPoints() const { return _points; }

protected:
    // Where the curve puts the target for a point of the path.
    virtual void updatePosition(const Vec2& newPosition);

    PointArray* _points = nullptr;
    float _deltaT = 0;
    float _tension = 0;
    Vec2 _previousPosition;
    Vec2 _accumulatedDiff;
};

class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);
    CardinalSplineBy* clone() const override;
    CardinalSplineBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    void updatePosition(const Vec2& newPosition) override;
    Vec2 _startPosition;
};

class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, PointArray* points);
    CatmullRomTo* clone() const override;
    CatmullRomTo* reverse() const override;
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, PointArray* points);
    CatmullRomBy* clone() const override;
    CatmullRomBy* reverse() const override;
};

} // namespace engine
