/*
 * Records a touch's start, previous and current points and converts them to view coordinates
 * through the director.
 */
#include "platform/engine/events/Touch.h"

#include "platform/engine/director/Director.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location) {
    _id = id;
    if (!_placed) {
        _placed = true;
        _startPoint = location;
        _previousPoint = location;
    } else {
        // Saved before _point is overwritten: placed at (10, 10) and then moved to (15, 10), the
        // touch has a delta of (5, 0).
        _previousPoint = _point;
    }
    _point = location;
}

Vec2 Touch::getLocationInView() const {
    return Director::getInstance()->convertToUI(_point);
}
Vec2 Touch::getPreviousLocationInView() const {
    return Director::getInstance()->convertToUI(_previousPoint);
}
Vec2 Touch::getStartLocationInView() const {
    return Director::getInstance()->convertToUI(_startPoint);
}

} // namespace engine
