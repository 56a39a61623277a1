// PnButton: a sprite that behaves as a push button. A touch that begins inside (edges
// excluded) shows the pressed look; leaving the button restores it for good; ending the
// touch still pressed calls the target's member with the button.
//
//   auto* button = PnButton::create("ui/play.png", "ui/play_down.png");
//   button->setTarget(screen, static_cast<PnButtonHandler>(&Screen::onPlay));
//
// Without a pressed picture the look is one of four styles (E_BUTTON_SEL_STYLE): dim to the
// selected weight, grow, shrink or grey.
#pragma once

#include "platform/engine/scene/Sprite.h"

namespace engine {
class EventListenerTouchOneByOne;
class SpriteFrame;
class Texture2D;
class Touch;
class Event;
} // namespace engine

// A member of an engine object that takes the sender.
typedef void (engine::Ref::*PnButtonHandler)(engine::Ref* sender);

enum E_BUTTON_SEL_STYLE {
    E_BUTTON_SEL_OPACITY = 1, // opacity := selected weight
    E_BUTTON_SEL_ENLARGE = 2, // grow by weight / 255 x 0.5
    E_BUTTON_SEL_SHRINK = 3,  // shrink by weight / 255 x 0.5
    E_BUTTON_SEL_GRAY = 4,    // grey shader
};

class PnButton : public engine::Sprite {
public:
    static PnButton* create();
    static PnButton* createWithTexture(engine::Texture2D* texture);
    static PnButton* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect);
    static PnButton* create(const char* file, engine::Rect rect);
    static PnButton* create(const char* file, const char* pressedFile);
    static PnButton* createWithSpriteFrame(engine::SpriteFrame* normal, engine::SpriteFrame* pressed);
    static PnButton* createWithSpriteFrameName(const char* normalName, const char* pressedName);
    ~PnButton() override;
    const char* kind() const override { return "PnButton"; }

    void setTarget(engine::Ref* target, PnButtonHandler callback);
    bool getEnabled() const { return m_bEnabled; }
    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    void setSelectedWeight(unsigned char weight) { m_selectedWeight = weight; }
    unsigned char intSelectedWeight() const { return m_selectedWeight; }
    void setSelectedType(E_BUTTON_SEL_STYLE style) { m_selectedStyle = style; }
    E_BUTTON_SEL_STYLE getSelectedType() const { return m_selectedStyle; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_bTouchEnabled; }
    // Stored and answered only: touches follow the scene graph's order.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setObject1(engine::Ref* object);
    engine::Ref* getObject1() const { return m_object1; }
    bool isPressed() const { return m_bPressed; }
    // Scales the button to (sx, sy), makes that the base of the grow and shrink looks, and
    // scales every current child by the inverse so it keeps its size on screen.
    void setButtomScale(float sx, float sy);
    // Gives the node a new shader program: grey texels (x 0.75) or the plain textured look.
    static void NodeToGray(engine::Node* node, bool grey);

    void onEnter() override;
    void onExit() override;
    virtual bool ccTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void registerWithTouchDispatcher();

protected:
    PnButton() = default;

private:
    static PnButton* finish(PnButton* button, bool ok);
    bool isInside(engine::Touch* touch) const;
    void removeTouchListener();
    void _hilight();
    void _restore();
    void _activate();

    unsigned char m_selectedWeight = 100;
    E_BUTTON_SEL_STYLE m_selectedStyle = E_BUTTON_SEL_OPACITY;
    bool m_bPressed = false;
    bool m_bEnabled = true;
    bool m_bTouchEnabled = true;
    int m_touchPriority = -1;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
    engine::Ref* m_target = nullptr;
    PnButtonHandler m_callback = nullptr;
    float m_baseScaleX = 1.0f;
    float m_baseScaleY = 1.0f;
    engine::Ref* m_object1 = nullptr;
    engine::SpriteFrame* m_normalFrame = nullptr;
    engine::SpriteFrame* m_pressedFrame = nullptr;
};
