/*
 * Moves one inner container behind a clipped view and reports the movement to a single listener.
 * Touches on the view and touches passed up from child widgets both feed the same press, move and
 * release handlers, which shift the container through moveInnerBy. Jumps set the position at once,
 * while animated scrolls and the spring back after a drag store a start, a target and a duration
 * that update works through frame by frame. A press or a jump cancels a running animation, so the
 * two do not fight over the position. Child calls are forwarded to the inner container.
 */
#include "platform/engine/ui/ScrollView.h"

#include "platform/engine/events/Touch.h"
#include "platform/engine/ui/UIHelper.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

ScrollView* ScrollView::create() {
    return initOrNull(new ScrollView(), [](ScrollView* s) { return s->init(); });
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _innerContainer = Layout::create();
    _innerContainer->setName("InnerContainer");
    // Node::addChild is called by name because the overrides in this class forward to
    // _innerContainer, which would then be added to itself.
    Node::addChild(_innerContainer, 1, INVALID_TAG);
    setClippingEnabled(true);
    setTouchEnabled(true);
    // Animated scrolls advance in update, so without this a scroll with a duration would never
    // move.
    scheduleUpdate();
    return true;
}

// --- Inner container -----------------------------------------------------------------------

void ScrollView::setInnerContainerSize(const Size& size) {
    // A size below the view's is raised to it on that axis, so the position range never turns
    // inside out.
    Size s(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    // Keep the top where it was: the inner container grows downwards.
    float oldHeight = _innerContainer->getContentSize().height;
    _innerContainer->setContentSize(s);
    Vec2 p = _innerContainer->getPosition();
    // Positions are measured from the lower edge, so growth has to be taken off y to hold the top
    // still. With a view 100 high and an inner height going from 100 to 300, y goes from 0 to
    // -200, which is again the top.
    p.y -= s.height - oldHeight;
    _innerContainer->setPosition(clampedPosition(p));
}

const Size& ScrollView::getInnerContainerSize() const {
    return _innerContainer->getContentSize();
}

// Sets the position as given, without clamping, and notifies the listener even when nothing
// changed. Callers that need the limits pass a value from clampedPosition or minPosition.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
    _innerContainer->setPosition(position);
    dispatchEvent(EventType::SCROLLING);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return _innerContainer->getPosition();
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The size can change before init has made the inner container.
    if (!_innerContainer) return;
    const Size& inner = _innerContainer->getContentSize();
    // The inner container grows with the view but does not shrink here.
    Size s(std::max(inner.width, _contentSize.width), std::max(inner.height, _contentSize.height));
    _innerContainer->setContentSize(s);
    // A resize puts the content back to its top left, whatever the scroll position was. A view 100
    // high over 300 of content gets y = -200.
    _innerContainer->setPosition(Vec2(0, _contentSize.height - s.height));
}

// The lowest position on each axis, zero when the content is no larger than the view. A view of
// 100 by 100 over content of 100 by 300 gives (0, -200).
Vec2 ScrollView::minPosition() const {
    const Size& inner = _innerContainer->getContentSize();
    return Vec2(std::min(0.0f, _contentSize.width - inner.width), std::min(0.0f, _contentSize.height - inner.height));
}

Vec2 ScrollView::maxPosition() const {
    return Vec2(0, 0);
}

Vec2 ScrollView::clampedPosition(const Vec2& p) const {
    Vec2 lo = minPosition(), hi = maxPosition();
    return Vec2(clampf(p.x, lo.x, hi.x), clampf(p.y, lo.y, hi.y));
}

// --- Jumps and animated scrolls --------------------------------------------------------------

void ScrollView::jumpToTop() {
    // A running animation has to stop first, or the next update would overwrite the jump.
    stopAutoScroll();
    setInnerContainerPosition(Vec2(getInnerContainerPosition().x, minPosition().y));
}
void ScrollView::jumpToBottom() {
    stopAutoScroll();
    setInnerContainerPosition(Vec2(getInnerContainerPosition().x, 0));
}
void ScrollView::jumpToLeft() {
    stopAutoScroll();
    setInnerContainerPosition(Vec2(0, getInnerContainerPosition().y));
}
void ScrollView::jumpToRight() {
    stopAutoScroll();
    setInnerContainerPosition(Vec2(minPosition().x, getInnerContainerPosition().y));
}
void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    float lo = minPosition().y;
    // 0 percent is the top and 100 the bottom, so the value runs from lo up to zero. With lo =
    // -200, 25 percent gives -200 + 50 = -150.
    setInnerContainerPosition(Vec2(getInnerContainerPosition().x, lo - lo * clampf(percent, 0, 100) / 100));
}
void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    // Unlike the vertical case, 0 percent (the left) lies at zero and 100 percent at the minimum,
    // so the minimum is simply scaled: -200 at 25 percent gives -50.
    setInnerContainerPosition(Vec2(minPosition().x * clampf(percent, 0, 100) / 100, getInnerContainerPosition().y));
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    startAutoScrollTo(Vec2(getInnerContainerPosition().x, minPosition().y), time, attenuated);
}
void ScrollView::scrollToBottom(float time, bool attenuated) {
    startAutoScrollTo(Vec2(getInnerContainerPosition().x, 0), time, attenuated);
}
void ScrollView::scrollToLeft(float time, bool attenuated) {
    startAutoScrollTo(Vec2(0, getInnerContainerPosition().y), time, attenuated);
}
void ScrollView::scrollToRight(float time, bool attenuated) {
    startAutoScrollTo(Vec2(minPosition().x, getInnerContainerPosition().y), time, attenuated);
}
void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    float lo = minPosition().y;
    startAutoScrollTo(Vec2(getInnerContainerPosition().x, lo - lo * clampf(percent, 0, 100) / 100), time, attenuated);
}
void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScrollTo(Vec2(minPosition().x * clampf(percent, 0, 100) / 100, getInnerContainerPosition().y), time,
                      attenuated);
}

// Starts from wherever the container is now and replaces any scroll still running, which then ends
// without an AUTOSCROLL_ENDED event. The target is not clamped here.
void ScrollView::startAutoScrollTo(const Vec2& target, float time, bool attenuated) {
    _autoStart = getInnerContainerPosition();
    _autoTarget = target;
    _autoTime = std::max(time, 0.0f);
    _autoElapsed = 0;
    _autoAttenuated = attenuated;
    _autoScrolling = true;
    // A time of zero or less finishes inside this call, events included, instead of waiting for a
    // frame.
    if (_autoTime == 0) update(0);
}

// Leaves the container where it is and sends no event.
void ScrollView::stopAutoScroll() {
    _autoScrolling = false;
}

void ScrollView::update(float dt) {
    if (!_autoScrolling) return;
    _autoElapsed += dt;
    // Progress is capped at 1 so a long frame cannot overshoot, and a zero duration counts as
    // finished without dividing by it. Halfway through, an attenuated scroll has covered 1 - 0.5 *
    // 0.5 * 0.5 = 0.875 of the way.
    float t = _autoTime > 0 ? std::min(1.0f, _autoElapsed / _autoTime) : 1.0f;
    // Attenuated scrolls ease out: fast first, slowing to the target.
    float f = _autoAttenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
    _innerContainer->setPosition(_autoStart + (_autoTarget - _autoStart) * f);
    dispatchEvent(EventType::SCROLLING);
    if (t >= 1) {
        // Cleared before the end is announced, so a listener can start the next scroll from its
        // callback without having it switched off here.
        _autoScrolling = false;
        // Lands exactly on the target, free of the rounding in the interpolation.
        _innerContainer->setPosition(_autoTarget);
        // The listener may drop the last reference to this view, so it is held until both end
        // notifications are done.
        retain();
        onAutoScrollEnded();
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
        release();
    }
}

// --- Children -----------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) {
    // A null child is passed on with neutral values, leaving the inner container to deal with it.
    addChild(child, child ? child->getLocalZOrder() : 0, child ? child->getTag() : INVALID_TAG);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _innerContainer->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _innerContainer->addChild(child, localZOrder, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
    // The inner container cannot be removed through this call, since nearly every method here
    // dereferences it.
    if (child == _innerContainer) return;
    _innerContainer->removeChild(child, cleanup);
}
void ScrollView::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    _innerContainer->removeAllChildrenWithCleanup(cleanup);
}
Node* ScrollView::getChildByTag(int tag) const {
    return _innerContainer->getChildByTag(tag);
}
Node* ScrollView::getChildByName(const std::string& name) const {
    return _innerContainer->getChildByName(name);
}
const std::vector<Node*>& ScrollView::getItemsOfInner() const {
    return _innerContainer->getChildren();
}

// --- Dragging ----------------------------------------------------------------------------------------

void ScrollView::moveInnerBy(const Vec2& delta) {
    Vec2 d = delta;
    // The locked axis is dropped from the movement, so a diagonal drag on a vertical view only
    // moves it up or down.
    if (_direction == Direction::VERTICAL) d.x = 0;
    if (_direction == Direction::HORIZONTAL) d.y = 0;
    if (_direction == Direction::NONE) return;
    Vec2 p = getInnerContainerPosition() + d;
    Vec2 clamped = clampedPosition(p);
    // Without bounce, each move that would pass an end reports that end, even if the container
    // already rests there, and the position is then held at the limit. With limits -200 and 0, a
    // move to -210 reports the top and stays at -200.
    if (!_bounceEnabled) {
        if (p.y < clamped.y) dispatchEvent(EventType::SCROLL_TO_TOP);
        if (p.y > clamped.y) dispatchEvent(EventType::SCROLL_TO_BOTTOM);
        if (p.x > clamped.x) dispatchEvent(EventType::SCROLL_TO_LEFT);
        if (p.x < clamped.x) dispatchEvent(EventType::SCROLL_TO_RIGHT);
        p = clamped;
    } else {
        // Past an end a drag pulls at half speed.
        if (p != clamped) p = clamped + (p - clamped) * 0.5f;
    }
    setInnerContainerPosition(p);
}

// Catches the container under the finger by ending any animation. If that was a spring back,
// handleReleaseLogic starts it again.
void ScrollView::handlePressLogic(Touch* touch) {
    stopAutoScroll();
    _dragging = true;
    _dragTaken = false;
    _dragStart = _dragLast = touch->getLocation();
}

void ScrollView::handleMoveLogic(Touch* touch) {
    if (!_dragging) return;
    Vec2 now = touch->getLocation();
    // The distance is measured in a straight line, whatever the scroll direction, so small jitters
    // leave a child's click intact.
    if (!_dragTaken && now.distance(_dragStart) <= kDragThreshold) return;
    // The first move past the threshold counts from the press point, so no distance is lost:
    // pressed at y = 100, a move to 104 does nothing and one to 110 shifts by 10. Later moves
    // count from the previous one.
    Vec2 from = _dragTaken ? _dragLast : _dragStart;
    _dragTaken = true;
    _dragLast = now;
    moveInnerBy(now - from);
}

void ScrollView::handleReleaseLogic(Touch* touch) {
    // The release point may differ from the last move, so it is applied before checking the
    // limits.
    if (_dragging) handleMoveLogic(touch);
    _dragging = false;
    Vec2 p = getInnerContainerPosition();
    Vec2 clamped = clampedPosition(p);
    // The bounce events are sent as the spring back begins. Its end is reported later as
    // AUTOSCROLL_ENDED.
    if (p != clamped) {
        if (p.y < clamped.y) dispatchEvent(EventType::BOUNCE_TOP);
        if (p.y > clamped.y) dispatchEvent(EventType::BOUNCE_BOTTOM);
        if (p.x > clamped.x) dispatchEvent(EventType::BOUNCE_LEFT);
        if (p.x < clamped.x) dispatchEvent(EventType::BOUNCE_RIGHT);
        startAutoScrollTo(clamped, kBounceBackTime, true);
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A touch the layout refuses must not start a drag.
    if (!Layout::onTouchBegan(touch, event)) return false;
    handlePressLogic(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The view's own touches already reach the drag logic through onTouchBegan and its companions,
    // so handling them here too would apply each move twice.
    if (!_touchEnabled || sender == this) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    switch (type) {
    case TouchEventType::BEGAN:
        handlePressLogic(touch);
        break;
    case TouchEventType::MOVED:
        handleMoveLogic(touch);
        // Once the drag is the scroll view's, the child's touch ends without a click.
        if (_dragTaken) sender->setHighlighted(false);
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        if (_dragTaken) sender->setHighlighted(false);
        handleReleaseLogic(touch);
        break;
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

void ScrollView::dispatchEvent(EventType type) {
    // With no listener set, events are dropped.
    if (_scrollCallback) _scrollCallback(this, type);
}

// --- Clone -------------------------------------------------------------------------------------------

void ScrollView::copySpecialProperties(Widget* model) {
    Layout::copySpecialProperties(model);
    auto* s = dynamic_cast<ScrollView*>(model);
    if (!s) return;
    _direction = s->_direction;
    _bounceEnabled = s->_bounceEnabled;
    _inertiaEnabled = s->_inertiaEnabled;
    _scrollBarEnabled = s->_scrollBarEnabled;
    _scrollCallback = s->_scrollCallback;
    // The order matters: this call and the next both move the container, so the model's position
    // is set last. It is set directly, so the copied listener hears no SCROLLING event.
    onSizeChanged();
    setInnerContainerSize(s->getInnerContainerSize());
    _innerContainer->setPosition(s->getInnerContainerPosition());
}

void ScrollView::copyClonedWidgetChildren(Widget* model) {
    auto* s = dynamic_cast<ScrollView*>(model);
    if (!s) return;
    // Copies the model's content rather than its inner container, since the clone has its own. A
    // child that yields no copy is skipped.
    for (Node* child : s->getItemsOfInner())
        if (Node* copy = Helper::cloneNode(child)) addChild(copy, child->getLocalZOrder(), child->getTag());
}

} // namespace ui
} // namespace engine
