// Eases: wrap a timed action and bend its fraction through a curve. Every curve maps 0 to 0
// and 1 to 1 exactly, so eased actions keep exact end states.
//
//   in / out / in-out with a rate:  EaseIn, EaseOut, EaseInOut
//   exponential, sine, back, bounce: Ease<Kind>In, Ease<Kind>Out, Ease<Kind>InOut
//   elastic with a period (0.3 by default): EaseElasticIn, EaseElasticOut, EaseElasticInOut
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/ActionCreate.h"

namespace engine {

// The curves themselves, on fractions in [0, 1].
namespace tween {
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
float expoEaseIn(float t);
float expoEaseOut(float t);
float expoEaseInOut(float t);
float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);
float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);
float elasticEaseIn(float t, float period);
float elasticEaseOut(float t, float period);
float elasticEaseInOut(float t, float period);
float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);
} // namespace tween

// Base of the eases: runs its inner action with the fraction it is given (linear).
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;
    ActionInterval* getInnerAction() const { return _inner; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // The inner action at the eased fraction, with the ends passed exactly.
    void updateInner(float t, float eased);
    ActionInterval* _inner = nullptr;
};

class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }

protected:
    float _rate = 1;
};

class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return _period; }
    void setPeriod(float period) { _period = period; }

protected:
    float _period = 0.3f;
};

namespace detail {

// Each curve kind: its function and the kind that plays it backwards.
#define ENGINE_EASE_CURVE(Name, Reversed, expr)                                                              \
    struct Reversed;                                                                                         \
    struct Name {                                                                                            \
        using Reverse = Reversed;                                                                            \
        static float apply(float t, float p) {                                                               \
            (void)p;                                                                                         \
            return expr;                                                                                     \
        }                                                                                                    \
    };

ENGINE_EASE_CURVE(CurveIn, CurveIn, tween::easeIn(t, p))
ENGINE_EASE_CURVE(CurveOut, CurveOut, tween::easeOut(t, p))
ENGINE_EASE_CURVE(CurveInOut, CurveInOut, tween::easeInOut(t, p))
ENGINE_EASE_CURVE(ExpoIn, ExpoOut, tween::expoEaseIn(t))
ENGINE_EASE_CURVE(ExpoOut, ExpoIn, tween::expoEaseOut(t))
ENGINE_EASE_CURVE(ExpoInOut, ExpoInOut, tween::expoEaseInOut(t))
ENGINE_EASE_CURVE(SineIn, SineOut, tween::sineEaseIn(t))
ENGINE_EASE_CURVE(SineOut, SineIn, tween::sineEaseOut(t))
ENGINE_EASE_CURVE(SineInOut, SineInOut, tween::sineEaseInOut(t))
ENGINE_EASE_CURVE(BackIn, BackOut, tween::backEaseIn(t))
ENGINE_EASE_CURVE(BackOut, BackIn, tween::backEaseOut(t))
ENGINE_EASE_CURVE(BackInOut, BackInOut, tween::backEaseInOut(t))
ENGINE_EASE_CURVE(ElasticIn, ElasticOut, tween::elasticEaseIn(t, p))
ENGINE_EASE_CURVE(ElasticOut, ElasticIn, tween::elasticEaseOut(t, p))
ENGINE_EASE_CURVE(ElasticInOut, ElasticInOut, tween::elasticEaseInOut(t, p))
ENGINE_EASE_CURVE(BounceIn, BounceOut, tween::bounceEaseIn(t))
ENGINE_EASE_CURVE(BounceOut, BounceIn, tween::bounceEaseOut(t))
ENGINE_EASE_CURVE(BounceInOut, BounceInOut, tween::bounceEaseInOut(t))

#undef ENGINE_EASE_CURVE

} // namespace detail

// An ease of a fixed curve.
template <typename Curve>
class EaseCurve : public ActionEase {
public:
    static EaseCurve* create(ActionInterval* action) {
        auto* a = new EaseCurve();
        return created(a, a->initWithAction(action));
    }
    EaseCurve* clone() const override { return create(_inner->clone()); }
    ActionInterval* reverse() const override {
        ActionInterval* r = _inner->reverse();
        return r ? EaseCurve<typename Curve::Reverse>::create(r) : nullptr;
    }
    void update(float t) override { updateInner(t, Curve::apply(t, 0)); }
};

// An ease whose curve has a rate: the in and out kinds reverse with the inverse rate.
template <typename Curve, bool kInverseRateWhenReversed>
class EaseRateCurve : public EaseRateAction {
public:
    static EaseRateCurve* create(ActionInterval* action, float rate) {
        auto* a = new EaseRateCurve();
        return created(a, a->initWithAction(action, rate));
    }
    EaseRateCurve* clone() const override { return create(_inner->clone(), _rate); }
    ActionInterval* reverse() const override {
        ActionInterval* r = _inner->reverse();
        return r ? create(r, kInverseRateWhenReversed ? 1 / _rate : _rate) : nullptr;
    }
    void update(float t) override { updateInner(t, Curve::apply(t, _rate)); }
};

// An elastic ease with its period.
template <typename Curve>
class EaseElasticCurve : public EaseElastic {
public:
    static EaseElasticCurve* create(ActionInterval* action, float period = 0.3f) {
        auto* a = new EaseElasticCurve();
        return created(a, a->initWithAction(action, period));
    }
    EaseElasticCurve* clone() const override { return create(_inner->clone(), _period); }
    ActionInterval* reverse() const override {
        ActionInterval* r = _inner->reverse();
        return r ? EaseElasticCurve<typename Curve::Reverse>::create(r, _period) : nullptr;
    }
    void update(float t) override { updateInner(t, Curve::apply(t, _period)); }
};

using EaseIn = EaseRateCurve<detail::CurveIn, true>;
using EaseOut = EaseRateCurve<detail::CurveOut, true>;
using EaseInOut = EaseRateCurve<detail::CurveInOut, false>;
using EaseExponentialIn = EaseCurve<detail::ExpoIn>;
using EaseExponentialOut = EaseCurve<detail::ExpoOut>;
using EaseExponentialInOut = EaseCurve<detail::ExpoInOut>;
using EaseSineIn = EaseCurve<detail::SineIn>;
using EaseSineOut = EaseCurve<detail::SineOut>;
using EaseSineInOut = EaseCurve<detail::SineInOut>;
using EaseBackIn = EaseCurve<detail::BackIn>;
using EaseBackOut = EaseCurve<detail::BackOut>;
using EaseBackInOut = EaseCurve<detail::BackInOut>;
using EaseElasticIn = EaseElasticCurve<detail::ElasticIn>;
using EaseElasticOut = EaseElasticCurve<detail::ElasticOut>;
using EaseElasticInOut = EaseElasticCurve<detail::ElasticInOut>;
using EaseBounceIn = EaseCurve<detail::BounceIn>;
using EaseBounceOut = EaseCurve<detail::BounceOut>;
using EaseBounceInOut = EaseCurve<detail::BounceInOut>;

} // namespace engine
