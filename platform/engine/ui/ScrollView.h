// The editor's scroll view (engine::ui::ScrollView): a clipping layout over an inner
// container that moves. Children added to the scroll view go into the inner container,
// and child look-ups by tag or name look there. The inner container's position p (its
// lower-left corner in the view) stays within
//   vertical:   view height - inner height <= p.y <= 0   (the top shows at the low end)
//   horizontal: view width - inner width  <= p.x <= 0   (the left shows at 0)
// while dragging, unless bounce is on: then a drag may pull past an end and the container
// springs back when the touch ends.
//
// A drag that begins on a child widget (a button in a list) is taken over once it has
// moved more than kDragThreshold points: the child is no longer highlighted, so its touch
// ends without a click. Animated scrolls (`scrollTo...`) run on the frames that follow.
#pragma once

#include "platform/engine/ui/Layout.h"

#include <functional>

namespace engine {
namespace ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        AUTOSCROLL_ENDED
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    static constexpr float kDragThreshold = 7;
    static constexpr float kBounceBackTime = 0.3f;

    static ScrollView* create();
    bool init() override;

    virtual void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    Layout* getInnerContainer() const { return _innerContainer; }
    // At least the view's own size on each axis.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void addEventListener(const ccScrollViewCallback& callback) { _scrollCallback = callback; }

    // Jumps: the container moves at once.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Animated over `time` seconds (eased out when attenuated).
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    bool isAutoScrolling() const { return _autoScrolling; }
    void stopAutoScroll();

    // --- The inner container holds the children -----------------------------------------
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    const std::vector<Node*>& getItemsOfInner() const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;

    const char* kind() const override { return "ScrollView"; }

protected:
    ScrollView() = default;
    UI_CLONE_INSTANCE(ScrollView)
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;
    void onSizeChanged() override;

    // The lowest and highest positions of the inner container.
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    Vec2 clampedPosition(const Vec2& p) const;
    void handlePressLogic(Touch* touch);
    void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    void moveInnerBy(const Vec2& delta);
    void startAutoScrollTo(const Vec2& target, float time, bool attenuated);
    virtual void onAutoScrollEnded() {}
    void dispatchEvent(EventType type);

    Layout* _innerContainer = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    bool _scrollBarEnabled = true;
    bool _dragging = false;
    bool _dragTaken = false; // the drag moved past the threshold
    Vec2 _dragStart, _dragLast;
    bool _autoScrolling = false;
    bool _autoAttenuated = false;
    float _autoTime = 0, _autoElapsed = 0;
    Vec2 _autoStart, _autoTarget;
    ccScrollViewCallback _scrollCallback;
};

} // namespace ui
} // namespace engine
