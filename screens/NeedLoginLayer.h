// NeedLoginLayer: tells the player a login is needed; either button closes it, logs out
// (LogoutLayer::doLogoutThing without saving) and replaces the running scene with a fresh
// start screen. A second tap while it closes does nothing more.
//
//   auto* notice = new NeedLoginLayer();
//   if (notice->init()) { notice->autorelease(); screen->addChild(notice, 3); } else delete notice;
#pragma once

#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Widget.h"

class NeedLoginLayer : public engine::Layer {
public:
    NeedLoginLayer() = default;

    bool init() override;
    const char* kind() const override { return "NeedLoginLayer"; }

    void onClickOK(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

    bool isDone() const { return _done; }

private:
    // The close sequence, then (once) the logout and the new start screen.
    void closeAndLogout();

    engine::ui::Widget* _panel = nullptr;
    bool _done = false;
};
