// Camera actions (engine::ActionCamera, engine::OrbitCamera): move the eye a node is seen
// from. Nothing is drawn; the action keeps the eye's spherical coordinates, so the timing
// and the end state can be read.
//
//   // A card turning edge-on in 0.15 s: seen from Z angle 0, then 90.
//   card->runAction(Sequence::create(OrbitCamera::create(0.15f, 1, 0, 0, 90, 0, 0), showFace, nullptr));
//
// At fraction t of its duration: radius r + dr t, Z angle z + dz t, X angle x + dx t (degrees).
// How much of the node faces the eye is |cos(Z angle)|: 1 face on, 0 edge on.
#pragma once

#include "platform/engine/actions/Action.h"

namespace engine {

class ActionCamera : public ActionInterval {
public:
    // The eye's place (x, y, z) relative to the node's centre, in radius units.
    float getEyeX() const { return _eye[0]; }
    float getEyeY() const { return _eye[1]; }
    float getEyeZ() const { return _eye[2]; }

protected:
    float _eye[3] = {0, 0, 1};
};

class OrbitCamera : public ActionCamera {
public:
    static OrbitCamera* create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                               float deltaAngleX);
    bool initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                          float deltaAngleX);
    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

    float getRadius() const { return _radiusNow; }
    float getAngleZ() const { return _angleZNow; }
    float getAngleX() const { return _angleXNow; }
    // |cos(Z angle)|: 1 when the node faces the eye, 0 when it is seen edge on.
    float getFacing() const;

private:
    OrbitCamera() = default;
    float _radius = 1, _deltaRadius = 0, _angleZ = 0, _deltaAngleZ = 0, _angleX = 0, _deltaAngleX = 0;
    float _radiusNow = 1, _angleZNow = 0, _angleXNow = 0;
};

} // namespace engine
