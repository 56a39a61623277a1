// Layers: a full-screen container (`Layer`) and one filled with a colour (`LayerColor`).
#pragma once

#include "platform/engine/events/Event.h"
#include "platform/engine/scene/Node.h"

namespace engine {

class EventListener;
class Touch;

// A layer can take touches and keys itself: enabling them registers a listener bound to the
// layer (scene-graph priority) whose callbacks are the virtual methods below.
class Layer : public Node {
public:
    // ONE_BY_ONE reports each touch separately through the onTouch... methods; ALL_AT_ONCE passes
    // a vector of touches to the onTouches... methods.
    enum class TouchMode { ONE_BY_ONE, ALL_AT_ONCE };

    static Layer* create();
    bool init() override;
    ~Layer() override;
    const char* kind() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    // There is no separate flag: a live listener means enabled.
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    // May be called at any time; a layer that is already taking touches gets a new listener of the
    // other type.
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return _touchMode; }
    // Has an effect in one-by-one mode only, but the value is remembered across mode changes.
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    void setKeyboardEnabled(bool enabled);
    // Another name for the same switch; there is no separate keypad state.
    void setKeypadEnabled(bool enabled) { setKeyboardEnabled(enabled); }
    bool isKeyboardEnabled() const { return _keyboardListener != nullptr; }

    // One-by-one mode; answering true claims the touch.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // All-at-once mode.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
    // Key methods are reached only while the keyboard is enabled; the base versions do nothing.
    virtual void onKeyPressed(EventKeyboard::KeyCode key, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode key, Event* event);

protected:
    Node* createCloneInstance() const override;
    void copyProperties(const Node* other) override;
    Layer() = default;

private:
    void removeTouchListener();

    // When not null, each of these two holds one reference owned by the layer, released on
    // disabling or destruction.
    EventListener* _touchListener = nullptr;
    EventListener* _keyboardListener = nullptr;
    // A subclass that overrides onTouchBegan() must choose ONE_BY_ONE, or its method is not called
    // by the listener.
    TouchMode _touchMode = TouchMode::ALL_AT_ONCE;
    bool _swallowsTouches = true;
};

// A layer that carries a colour without fields of its own: red, green and blue are the node's
// colour, alpha is its opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    // Gives transparent black at window size.
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    // Each of these goes through setContentSize(), so the anchor in points is recomputed as well.
    void changeWidth(float w) { setContentSize(Size(w, _contentSize.height)); }
    void changeHeight(float h) { setContentSize(Size(_contentSize.width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
    const char* kind() const override { return "LayerColor"; }
    std::string getDescription() const override;

protected:
    Node* createCloneInstance() const override;
    void copyProperties(const Node* other) override;
    LayerColor() = default;
};

} // namespace engine
