/*
 * Turns the horizontal place of a touch into a whole percentage and tells one listener about it.
 * Touch handlers go through percentAt to find the value and changeTo to store and announce it,
 * while setPercent stores silently. Handlers that call the listener hold a reference to the slider
 * meanwhile, because the callback may release it.
 */
#include "platform/engine/ui/Slider.h"

#include "platform/engine/events/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace ui {

Slider* Slider::create() {
    return initOrNull(new Slider(), [](Slider* s) { return s->init(); });
}

Slider* Slider::create(const std::string& bar, const std::string& ball, TextureResType type) {
    return initOrNull(new Slider(), [&](Slider* s) {
        if (!s->init()) return false;
        s->loadBarTexture(bar, type);
        s->loadSlidBallTextures(ball, "", "", type);
        return true;
    });
}

bool Slider::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& file, TextureResType type) {
    _bar.load(file, type);
    // The bar's picture gives the slider its natural size, so only this loader refreshes the size.
    updateSizeFromRenderer();
}

void Slider::loadProgressBarTexture(const std::string& file, TextureResType type) {
    _progressBar.load(file, type);
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
    _ballNormal.load(normal, type);
    _ballPressed.load(pressed, type);
    _ballDisabled.load(disabled, type);
}

void Slider::setPercent(int percent) {
    // Values outside 0 to _maxPercent are pulled to the nearest end, and the listener is not
    // called.
    _percent = percent < 0 ? 0 : percent > _maxPercent ? _maxPercent : percent;
}

void Slider::setMaxPercent(int maxPercent) {
    _maxPercent = maxPercent < 1 ? 1 : maxPercent;
    // Clamps the current value again under the new maximum: 80 with a maximum lowered to 50
    // becomes 50.
    setPercent(_percent);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    // The ball may hang over the bar's ends and edges: half a ball of slack around the bar.
    Vec2 p = convertToNodeSpace(worldPoint);
    // A 200 by 10 bar with a 40 by 30 ball gets slack of 20 and 10, so x from -20 to 220 and y
    // from -10 to 20 count as hits. A ball lower than the bar adds no vertical slack.
    float slackX = _ballNormal.size.width / 2, slackY = std::max(0.0f, (_ballNormal.size.height - _contentSize.height) / 2);
    return Rect(-slackX, -slackY, _contentSize.width + 2 * slackX, _contentSize.height + 2 * slackY).containsPoint(p);
}

int Slider::percentAt(const Vec2& worldPoint) const {
    // With no width there is nothing to divide by, and answering the current value makes changeTo
    // do nothing.
    if (_contentSize.width <= 0) return _percent;
    float x = convertToNodeSpace(worldPoint).x;
    float fraction = x / _contentSize.width;
    // A finger dragged beyond the bar holds the value at that end.
    fraction = fraction < 0 ? 0 : fraction > 1 ? 1 : fraction;
    // Rounds to the nearest step: x = 50 on a 200 wide bar with a maximum of 10 gives 2.5, which
    // becomes 3.
    return static_cast<int>(std::lround(fraction * _maxPercent));
}

void Slider::notify(EventType type) {
    if (_sliderCallback) _sliderCallback(this, type);
}

void Slider::changeTo(int percent) {
    // Moves within the same step stay silent, so the listener hears real changes only.
    if (percent == _percent) return;
    setPercent(percent);
    notify(EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    retain();
    // The value is updated before the ball-down event, so a listener reading getPercent there sees
    // the pressed place.
    changeTo(percentAt(touch->getLocation()));
    notify(EventType::ON_SLIDEBALL_DOWN);
    release();
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    retain();
    changeTo(percentAt(touch->getLocation()));
    Widget::onTouchMoved(touch, event);
    release();
}

// The value stays as the last move left it; only the end of the touch is reported.
void Slider::onTouchEnded(Touch* touch, Event* event) {
    retain();
    Widget::onTouchEnded(touch, event);
    notify(EventType::ON_SLIDEBALL_UP);
    release();
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    retain();
    Widget::onTouchCancelled(touch, event);
    notify(EventType::ON_SLIDEBALL_CANCEL);
    release();
}

void Slider::copySpecialProperties(Widget* model) {
    auto* s = dynamic_cast<Slider*>(model);
    if (!s) return;
    _bar = s->_bar;
    _progressBar = s->_progressBar;
    _ballNormal = s->_ballNormal;
    _ballPressed = s->_ballPressed;
    _ballDisabled = s->_ballDisabled;
    // Both values are copied directly, as the model's setters already keep them in range of each
    // other.
    _maxPercent = s->_maxPercent;
    _percent = s->_percent;
    _sliderCallback = s->_sliderCallback;
}

std::string Slider::getDescription() const {
    return Widget::getDescription() + " percent=" + std::to_string(_percent);
}

} // namespace ui
} // namespace engine
