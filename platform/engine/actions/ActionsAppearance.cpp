/*
 * Moves a node's opacity, colour or visibility along with the fraction t of an action's duration.
 * startWithTarget() reads the node's present look, and update() works out the new value from t
 * and, for fades and tints, that starting point, so skipped or repeated updates add up to no
 * error. FadeIn and FadeOut are fades with a fixed end value and reverse into each other.
 * startWithTarget() has to come before update(); clones carry the settings but not the starting
 * look.
 */
#include "platform/engine/actions/ActionsAppearance.h"

#include "platform/engine/actions/ActionCreate.h"
#include "platform/engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamps before the cast, because converting an out-of-range float to uint8_t is undefined. The
// fraction is dropped, not rounded: 127.5 becomes 127, 300 becomes 255 and -20 becomes 0.
uint8_t channel(float value) {
    return static_cast<uint8_t>(std::max(0.0f, std::min(255.0f, value)));
}
} // namespace

// --- Fades ------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    return created(a, a->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    _toOpacity = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(_duration, _toOpacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    // The end value is written as given, since the float sum below may land just under it and lose
    // one to truncation. Halfway from 255 to 55 the sum is 255 - 200 * 0.5 = 155.
    if (t >= 1)
        _target->setOpacity(_toOpacity);
    else
        _target->setOpacity(channel(_fromOpacity + (_toOpacity - _fromOpacity) * t));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    return created(a, a->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(_duration);
}
// The result fades to 0 from the opacity the node has when it starts, not back to the one this
// fade-in began at.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    return created(a, a->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(_duration);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

// --- Tints ------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    return created(a, a->initWithDuration(duration, color));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    _to = color;
    return ActionInterval::initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    return TintTo::create(_duration, _to);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so a tint that comes later in a Sequence begins from the
    // colour the earlier children left.
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    if (t >= 1) {
        _target->setColor(_to);
        return;
    }
    _target->setColor(Color3B(channel(_from.r + (_to.r - _from.r) * t),
                              channel(_from.g + (_to.g - _from.g) * t),
                              channel(_from.b + (_to.b - _from.b) * t)));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* a = new TintBy();
    return created(a, a->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue));
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

TintBy* TintBy::clone() const {
    return TintBy::create(_duration, _deltaR, _deltaG, _deltaB);
}

// Negating the amounts restores the old colour only where no channel was held at a bound: 200 +
// 100 stops at 255, and the reversal then goes down to 155.
TintBy* TintBy::reverse() const {
    return TintBy::create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                          static_cast<int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t) {
    if (!_target) return;
    // No branch for the end is needed as in TintTo: at t = 1 the product is the whole delta, which
    // a float holds exactly.
    _target->setColor(Color3B(channel(_from.r + _deltaR * t), channel(_from.g + _deltaG * t),
                              channel(_from.b + _deltaB * t)));
}

// --- Blink ------------------------------------------------------------------------------

Blink* Blink::create(float duration, int blinks) {
    auto* a = new Blink();
    return created(a, a->initWithDuration(duration, blinks));
}

bool Blink::initWithDuration(float duration, int blinks) {
    _times = blinks;
    return ActionInterval::initWithDuration(duration);
}

Blink* Blink::clone() const {
    return Blink::create(_duration, _times);
}
Blink* Blink::reverse() const {
    return Blink::create(_duration, _times);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalState = target->isVisible();
}

void Blink::stop() {
    // Restored before the base class stops, because this needs _target. It also covers a blink
    // that is cut short while the node is hidden.
    if (_target) _target->setVisible(_originalState);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!_target || _times <= 0) return;
    // Each blink is one slice of the time: hidden in its first half, shown in the second.
    float slice = 1.0f / static_cast<float>(_times);
    // With two blinks a slice is 0.5: t = 0.3 leaves 0.3, above 0.25, so the node shows; t = 0.5
    // leaves 0 and hides it again. At t = 1 the remainder is also 0, so the node stays hidden
    // until stop() puts its visibility back.
    float m = std::fmod(t, slice);
    _target->setVisible(m > slice / 2);
}

} // namespace engine
