// SwitchButton: a two-picture on/off switch that toggles when a touch begins on its visible
// picture (state 0 shows the first picture, state 1 the second) and tells its target.
//
//   auto* music = SwitchButton::create(onTexture, offTexture, SWITCH_ON);
//   music->setTarget(popup, static_cast<SwitchButtonHandler>(&OptionLayer::onMusic));
#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Texture2D;
class Touch;
class Event;
} // namespace engine

enum SwitchEventType {
    SWITCH_ON = 0,
    SWITCH_OFF = 1,
};

// A member of an engine object that takes the sender and the new state.
typedef void (engine::Ref::*SwitchButtonHandler)(engine::Ref* sender, SwitchEventType state);

class SwitchButton : public engine::Node {
public:
    static SwitchButton* create(const char* file0, const char* file1, SwitchEventType state);
    static SwitchButton* create(engine::Texture2D* image0, engine::Texture2D* image1, SwitchEventType state);
    const char* kind() const override { return "SwitchButton"; }

    void setTarget(engine::Ref* target, SwitchButtonHandler callback);
    SwitchEventType getState() const { return m_state; }
    void updateState();
    void _switchState();

    void onEnter() override;
    void onExit() override;
    virtual bool ccTouchBegan(engine::Touch* touch, engine::Event* event);

protected:
    SwitchButton() = default;

private:
    static SwitchButton* make(engine::Sprite* first, engine::Sprite* second, SwitchEventType state);

    engine::Sprite* m_image0 = nullptr;
    engine::Sprite* m_image1 = nullptr;
    SwitchEventType m_state = SWITCH_ON;
    engine::Ref* m_target = nullptr;
    SwitchButtonHandler m_callback = nullptr;
    engine::EventListenerTouchOneByOne* m_listener = nullptr;
};
