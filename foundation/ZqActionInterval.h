// The game's own timed actions that move a node, for screens that want them:
//   ZqCircularBy    a circle clockwise around the node's start, from the top point;
//   ZqFreeFallBy    a fall by an offset that bounces on the landing height until the
//                   bounces die down (each rise slowed by gravity + deceleration);
//   GhostMoveAction a throw along a parabola to a point, lasting at least 0.5 s.
// They run like any engine timed action: node->runAction(ZqCircularBy::create(1, centre)).
// None can be copied (clone gives null); ZqCircularBy and GhostMoveAction have no reverse.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Types.h"

using engine::Vec2;

class ZqActionInterval : public engine::ActionInterval {};

class ZqCircularBy : public ZqActionInterval {
public:
    static ZqCircularBy* create(float duration, Vec2 centre);
    bool initWithDuration(float duration, Vec2 centre);
    void startWithTarget(engine::Node* target) override;
    void update(float fraction) override;

private:
    Vec2 _centre;
    Vec2 _start;
};

class ZqFreeFallBy : public engine::ActionInterval {
public:
    static ZqFreeFallBy* create(Vec2 offset, bool bounce, float gravity, float deceleration);
    bool initWithOffset(Vec2 offset, bool bounce);
    void startWithTarget(engine::Node* target) override;
    void update(float fraction) override;
    ZqFreeFallBy* reverse() const override;
    // A fall without the bounce flag is done once the node is at or below its target; every
    // fall also ends by the engine's timed end or at a top too close to the ground.
    bool isDone() const override;

private:
    void fall();
    void rise();
    // Puts the node on the target and ends the action.
    void land();

    float _t = 0;
    bool _bounce = false;
    int _ground = 0;
    int _phase = 0;
    float _speed = 0;
    float _reboundSpeed = 0;
    float _g = 30;
    float _d = 15;
    Vec2 _offset;
    Vec2 _start;
    Vec2 _goal; // start + offset, fixed when the action starts
};

class GhostMoveAction : public engine::ActionInterval {
public:
    static GhostMoveAction* create(float speed, float gravity, Vec2 from, Vec2 to);
    void startWithTarget(engine::Node* target) override;
    void update(float fraction) override;
    GhostMoveAction* reverse() const override { return nullptr; }

private:
    Vec2 _start;
    Vec2 _goal;
    float _tx = 0;
    float _t1 = 0;
    float _v = 0;
    float _g = 0;
    float _vy = 0;
};
