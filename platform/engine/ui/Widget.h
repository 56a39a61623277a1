// The base of the editor's UI widgets (namespace engine::ui): a node that can take touches,
// be enabled or disabled, bright or dimmed, and call back on touch phases and clicks.
//
//   button->addClickEventListener([](Ref* sender) { ... });          // released inside
//   button->addTouchEventListener([](Ref* s, Widget::TouchEventType t) { ... });
//
// Touches: a touch-enabled widget keeps a swallowing one-by-one listener bound to itself.
// A touch begins on it only when the widget is touch enabled, enabled, visible, its enabled
// and visible state holds for every widget above it, the point lies inside its content
// rectangle and inside every clipping layout above it. The widget is highlighted while the
// touch stays inside; a touch ended while highlighted is a click (ENDED, then the click
// callback), otherwise CANCELED. Widgets that propagate touch events also report them to
// their widget ancestors, so a scroll view can take over a drag that began on a button.
//
// Deep clone: `clone()` copies the widget, its extension data and its whole subtree.
#pragma once

#include "platform/engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// Where a widget's picture comes from: a file, or a frame of the sprite-frame cache.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };

    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- State ---------------------------------------------------------------------
    // Disabling also dims the widget (not bright); enabling makes it bright again.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlight; }

    // --- Touches -------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchEventCallback = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickEventCallback = callback; }

    // Whether a world point lies inside the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isAncestorsEnabled() const;
    bool isAncestorsVisible() const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Whether a touch beginning at this world point would be taken now.
    bool canTakeTouchAt(const Vec2& worldPoint) const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant's touch phase, for containers that take over drags (scroll views).
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // --- Size ----------------------------------------------------------------------
    // Ignoring adaptation (the default for pictures and texts) makes the content size
    // follow what the widget shows; otherwise the size set is kept.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void setContentSize(const Size& size) override;
    // The natural size of what the widget shows (its picture, its text).
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    Size getCustomSize() const { return _customSize; }

    // --- Editor data ---------------------------------------------------------------
    // Kept in the node's extension-data component (editor::ComExtensionData).
    void setActionTag(int tag);
    int getActionTag() const;
    void setCustomProperty(const std::string& property);
    std::string getCustomProperty() const;
    void setCallbackName(const std::string& name) { _callbackName = name; }
    const std::string& getCallbackName() const { return _callbackName; }
    void setCallbackType(const std::string& type) { _callbackType = type; }
    const std::string& getCallbackType() const { return _callbackType; }

    // A deep copy: this widget's kind and properties, its components and every descendant.
    Widget* clone();
    // The same, for a widget reached as a node (a node's clone cloning its children).
    Node* clone() const override { return const_cast<Widget*>(this)->clone(); }

    std::string getDescription() const override;
    const char* kind() const override { return "Widget"; }

protected:
    Widget() = default;

    // The clone's parts: a new widget of the same kind, then its own properties copied.
    virtual Widget* createCloneInstance() { return Widget::create(); }
    virtual void copySpecialProperties(Widget* /*model*/) {}
    virtual void copyClonedWidgetChildren(Widget* model);
    void copyProperties(Widget* model);

    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void onSizeChanged() {}
    // The natural size changed: an adapting widget takes it as its content size.
    void updateSizeFromRenderer();

    void pushDownEvent();
    void moveEvent();
    void releaseUpEvent();
    void cancelUpEvent();
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    Widget* getWidgetParent() const;

    bool _enabled = true;
    bool _bright = true;
    bool _touchEnabled = false;
    bool _highlight = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _ignoreSize = false;
    bool _hitted = false;
    BrightStyle _brightStyle = BrightStyle::NONE;
    Size _customSize;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    ccWidgetTouchCallback _touchEventCallback;
    ccWidgetClickCallback _clickEventCallback;
    std::string _callbackName, _callbackType;
};

} // namespace ui
} // namespace engine

// The clone instance of a widget kind with an argument-less create().
#define UI_CLONE_INSTANCE(T)                                                                                 \
    ::engine::ui::Widget* createCloneInstance() override { return T::create(); }
