// One finger on the screen, from touch-down to touch-up. The location is in design space
// (origin bottom-left); the "in view" forms give the same point in window pixels (origin
// top-left). The touch remembers where it started and where it was before the last move.
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;

    // The first call places the touch (start, previous and current all there); each later
    // call moves it, keeping the point before as the previous location.
    void setTouchInfo(int id, const Vec2& location);

    int getID() const { return _id; }
    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _previousPoint; }
    Vec2 getStartLocation() const { return _startPoint; }
    Vec2 getDelta() const { return _point - _previousPoint; }
    Vec2 getLocationInView() const;
    Vec2 getPreviousLocationInView() const;
    Vec2 getStartLocationInView() const;

private:
    int _id = 0;
    bool _placed = false;
    Vec2 _point, _previousPoint, _startPoint;
};

} // namespace engine
