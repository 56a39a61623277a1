/*
 * Computes where an eye orbiting a node stands at a fraction of the action's time. Start values
 * and deltas stay fixed after init, and update derives the current radius, angles and eye position
 * from them afresh, so calls don't accumulate error and may come in any order.
 */
#include "platform/engine/animation/OrbitCamera.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
} // namespace

OrbitCamera* OrbitCamera::create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    return initOrNull(new OrbitCamera(), [&](OrbitCamera* o) {
        return o->initWithDuration(t, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    });
}

bool OrbitCamera::initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                   float angleX, float deltaAngleX) {
    if (!ActionInterval::initWithDuration(t)) return false;
    _radius = radius;
    _deltaRadius = deltaRadius;
    _angleZ = angleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = angleX;
    _deltaAngleX = deltaAngleX;
    // Fills the current values at once, so the getters show the starting position before the
    // action runs.
    update(0);
    return true;
}

OrbitCamera* OrbitCamera::clone() const {
    return create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionCamera::startWithTarget(target);
    update(0);
}

void OrbitCamera::update(float t) {
    _radiusNow = _radius + _deltaRadius * t;
    _angleZNow = _angleZ + _deltaAngleZ * t;
    _angleXNow = _angleX + _deltaAngleX * t;
    const float z = _angleZNow * kDegToRad, x = _angleXNow * kDegToRad;
    // The Z angle is measured from the z axis: radius 1, Z angle 90 and X angle 0 put the eye at
    // about (1, 0, 0), while Z angle 0 gives (0, 0, 1) whatever the X angle.
    _eye[0] = _radiusNow * std::sin(z) * std::cos(x);
    _eye[1] = _radiusNow * std::sin(z) * std::sin(x);
    _eye[2] = _radiusNow * std::cos(z);
}

float OrbitCamera::getFacing() const {
    return std::fabs(std::cos(_angleZNow * kDegToRad));
}

} // namespace engine
