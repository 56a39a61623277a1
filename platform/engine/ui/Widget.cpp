/*
 * Turns touch phases into highlight changes, callbacks and clicks, and keeps a widget's look and
 * size in step with its flags. The listener feeds onTouchBegan, which decides whether the widget
 * follows the touch; later phases work on `_highlight`, and its value at the end picks
 * releaseUpEvent or cancelUpEvent. Phases also climb to parent widgets through propagateTouchEvent
 * and interceptTouchEvent. Subclasses supply pictures and sizes through virtual hooks that the
 * setters and the clone steps call, so the order of those calls matters.
 */
#include "platform/engine/ui/Widget.h"

#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/ui/ComExtensionData.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/UIHelper.h"

namespace engine {
namespace ui {

Widget* Widget::create() {
    return initOrNull(new Widget(), [](Widget* w) { return w->init(); });
}

bool Widget::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setBright(true);
    ignoreContentAdaptWithSize(true);
    return true;
}

Widget::~Widget() {
    // The listener's lambdas hold a bare `this`, so it must leave the dispatcher before the
    // widget's memory goes; then the widget's own reference is given up.
    if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
        _touchListener->release();
    }
}

// --- State ---------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    _bright = bright;
    if (_bright) {
        // Forgetting the current style defeats the equality check in setBrightStyle, so the normal
        // hook runs even when the style was NORMAL already, for example after the disabled look.
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (_brightStyle == style) return;
    _brightStyle = style;
    if (style == BrightStyle::NORMAL)
        onPressStateChangedToNormal();
    else if (style == BrightStyle::HIGHLIGHT)
        onPressStateChangedToPressed();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlight) return;
    _highlight = highlighted;
    // A dimmed widget keeps its disabled look, but the flag above has changed all the same. A
    // widget that is enabled yet not bright can therefore still end a touch as a click.
    if (!_bright) {
        onPressStateChangedToDisabled();
        return;
    }
    if (_highlight)
        setBrightStyle(BrightStyle::HIGHLIGHT);
    else
        setBrightStyle(BrightStyle::NORMAL);
}

// --- Touches ---------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (_touchEnabled) {
        _touchListener = EventListenerTouchOneByOne::create();
        // This reference keeps the pointer valid for setSwallowTouches and the destructor,
        // whatever the dispatcher does with its own; switching touches off releases it.
        _touchListener->retain();
        _touchListener->setSwallowTouches(_swallowTouches);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
        safeRelease(_touchListener);
        _highlight = false;
        _hitted = false;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // In the widget's own space its rectangle starts at 0,0 whatever the anchor point, so just the
    // size is needed.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(p);
}

Widget* Widget::getWidgetParent() const {
    return dynamic_cast<Widget*>(_parent);
}

bool Widget::isAncestorsEnabled() const {
    for (const Node* n = _parent; n; n = n->getParent()) {
        // Plain nodes have no enabled state and are passed over. The widget's own flag is not
        // looked at here; canTakeTouchAt adds it.
        const auto* w = dynamic_cast<const Widget*>(n);
        if (w && !w->isEnabled()) return false;
    }
    return true;
}

bool Widget::isAncestorsVisible() const {
    for (const Node* n = _parent; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* n = _parent; n; n = n->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::canTakeTouchAt(const Vec2& worldPoint) const {
    // The flags come first, so the walks up the tree and the point conversions are skipped for a
    // widget that is switched off or hidden.
    return _touchEnabled && _enabled && _visible && isAncestorsVisible() && isAncestorsEnabled() &&
           hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    _hitted = false;
    _touchBeganPosition = touch->getLocation();
    // Returning false leaves the touch to other listeners, and this widget gets no later phase of
    // it.
    if (!canTakeTouchAt(_touchBeganPosition)) return false;
    _hitted = true;
    setHighlighted(true);
    // The callbacks may remove this widget; it lives until the handler returns.
    retain();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    _touchMovePosition = touch->getLocation();
    retain();
    // The highlight follows the finger: dragging out clears it and dragging back in sets it again.
    // Ancestors are told afterwards, so one that takes over the drag can still clear it on the
    // sender.
    setHighlighted(hitTest(_touchMovePosition));
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    _touchEndPosition = touch->getLocation();
    retain();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after the ancestors have seen ENDED, so one that clears the sender's highlight turns
    // the click into a cancel, and before the next line resets it. The end point is not tested
    // again: the last move decides.
    bool highlight = _highlight;
    setHighlighted(false);
    if (highlight)
        releaseUpEvent();
    else
        cancelUpEvent();
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    retain();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    cancelUpEvent();
    release();
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // A widget without its own handling passes the phase on up. Its own `_propagateTouchEvents` is
    // not asked; the flag of the widget that was touched decides.
    propagateTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The direct parent alone is looked at, so a plain node in between ends the climb.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::pushDownEvent() {
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    // Copies: a callback may replace the listeners or remove the widget.
    ccWidgetTouchCallback touchCallback = _touchEventCallback;
    ccWidgetClickCallback clickCallback = _clickEventCallback;
    if (touchCallback) touchCallback(this, TouchEventType::ENDED);
    if (clickCallback) clickCallback(this);
}

void Widget::cancelUpEvent() {
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::CANCELED);
}

// --- Size --------------------------------------------------------------------------------

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    if (_ignoreSize)
        Node::setContentSize(getVirtualRendererSize());
    else
        Node::setContentSize(_customSize);
    onSizeChanged();
}

void Widget::setContentSize(const Size& size) {
    // The wish is remembered even when it is not applied. A picture of 64 x 64 that ignores
    // adaptation stays 64 x 64 after a call with 200 x 50, and takes 200 x 50 once ignoring is
    // switched off. With no natural size yet, the given size is used at once.
    _customSize = size;
    if (_ignoreSize && getVirtualRendererSize() != Size::ZERO)
        Node::setContentSize(getVirtualRendererSize());
    else
        Node::setContentSize(size);
    onSizeChanged();
}

void Widget::updateSizeFromRenderer() {
    // A widget with a fixed size keeps it when its picture or text changes.
    if (_ignoreSize) {
        Node::setContentSize(getVirtualRendererSize());
        onSizeChanged();
    }
}

// --- Editor data -----------------------------------------------------------------------------

void Widget::setActionTag(int tag) {
    // The first write adds the component; the getters below do not, and answer 0 or an empty
    // string when it is absent.
    editor::ComExtensionData::getOrAdd(this)->setActionTag(tag);
}

int Widget::getActionTag() const {
    const auto* data = editor::ComExtensionData::getFrom(this);
    return data ? data->getActionTag() : 0;
}

void Widget::setCustomProperty(const std::string& property) {
    editor::ComExtensionData::getOrAdd(this)->setCustomProperty(property);
}

std::string Widget::getCustomProperty() const {
    const auto* data = editor::ComExtensionData::getFrom(this);
    return data ? data->getCustomProperty() : std::string();
}

// --- Clone ---------------------------------------------------------------------------------

Widget* Widget::clone() {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    // Properties come before children, so the children join a copy that already has its size and
    // state.
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copyClonedWidgetChildren(Widget* model) {
    for (Node* child : model->getChildren()) {
        // A child whose kind cannot be cloned is left out, and the rest of the subtree is still
        // copied.
        if (Node* copy = Helper::cloneNode(child)) addChild(copy, child->getLocalZOrder(), child->getTag());
    }
}

void Widget::copyProperties(Widget* model) {
    Helper::copyNodeProperties(this, model);
    _ignoreSize = model->_ignoreSize;
    _customSize = model->_customSize;
    _swallowTouches = model->_swallowTouches;
    _propagateTouchEvents = model->_propagateTouchEvents;
    _callbackName = model->_callbackName;
    _callbackType = model->_callbackType;
    // Copied function objects keep what they captured, so a clone calls back into the same objects
    // as its model until new listeners are set.
    _touchEventCallback = model->_touchEventCallback;
    _clickEventCallback = model->_clickEventCallback;
    if (!_ignoreSize) setContentSize(model->_customSize);
    copySpecialProperties(model);
    // This follows the copy of `_swallowTouches`, which a new listener reads. The clone gets a
    // listener of its own.
    setTouchEnabled(model->isTouchEnabled());
    setEnabled(model->isEnabled());
    // Must come after setEnabled, which sets brightness too: for a model that is enabled but
    // dimmed, setEnabled(true) brightens the copy and this line dims it again.
    setBright(model->isBright());
}

std::string Widget::getDescription() const {
    std::string out = Node::getDescription();
    if (!_enabled) out += " disabled";
    if (_touchEnabled) out += " touchable";
    return out;
}

} // namespace ui
} // namespace engine
