/*
 * Computes the easing curves and runs an inner action through them. The ease keeps the time
 * itself: its inherited step produces a fraction, update bends it, and updateInner passes the
 * result straight to the inner action's update. The inner action's own step is not called here, so
 * its elapsed time does not advance. A successful initWithAction must come before start, stop or
 * update, which use the inner action unchecked.
 */
#include "platform/engine/actions/ActionEase.h"

#include "platform/engine/actions/ActionCreate.h"

#include <cmath>

namespace engine {

namespace tween {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;
constexpr float kOvershoot = 1.70158f;

// Four parabolas that join at height 1, with low points of 0, 0.75, 0.9375 and 0.984375. At t =
// 1/2.75 the second gives 0.25 + 0.75 = 1, where the first one ends.
float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
} // namespace

float easeIn(float t, float rate) {
    return std::pow(t, rate);
}
float easeOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}

// Two mirrored halves meeting at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float easeInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float expoEaseIn(float t) {
    // Without the special case, t = 0 would give 2^-10, about 0.001, instead of 0.
    return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float expoEaseOut(float t) {
    return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

float expoEaseInOut(float t) {
    if (t == 0 || t == 1) return t;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (t * 2 - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t * 2 - 1)));
}

float sineEaseIn(float t) {
    return 1 - std::cos(t * kHalfPi);
}
float sineEaseOut(float t) {
    return std::sin(t * kHalfPi);
}
float sineEaseInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

// Dips below 0 before rising: t = 0.5 gives about -0.088. backEaseOut mirrors this and passes
// above 1.
float backEaseIn(float t) {
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float backEaseOut(float t) {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

float backEaseInOut(float t) {
    const float o = kOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
    t -= 2;
    return (t * t * ((o + 1) * t + o)) / 2 + 1;
}

float elasticEaseIn(float t, float period) {
    if (t == 0 || t == 1) return t;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the swing meets
    // its end value there. The period is a divisor and must not be 0.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period);
}

float elasticEaseOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

float elasticEaseInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    t = t * 2 - 1;
    const float s = period / 4;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1;
}

float bounceEaseIn(float t) {
    return 1 - bounceTime(1 - t);
}
float bounceEaseOut(float t) {
    return bounceTime(t);
}

float bounceEaseInOut(float t) {
    // Both halves give 0.5 at the middle, since bounceTime(0) is 0.
    if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
    return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

} // namespace tween

bool ActionEase::initWithAction(ActionInterval* action) {
    // Refusing null here makes a create call fail when it is given a null clone.
    if (!action) return false;
    setRetained(_inner, action);
    // The duration is copied once; changing the inner action's duration later does not alter the
    // ease.
    return ActionInterval::initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    safeRelease(_inner);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    updateInner(t, t);
}

void ActionEase::updateInner(float t, float eased) {
    // The ends are chosen by the raw t, so rounding in a curve cannot spoil them. In between,
    // eased is not clamped and may leave [0, 1].
    _inner->update(t <= 0 ? 0.0f : t >= 1 ? 1.0f : eased);
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    _rate = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    _period = period;
    return ActionEase::initWithAction(action);
}

} // namespace engine
