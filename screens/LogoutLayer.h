// LogoutLayer: the dialog that asks whether to log out (its logout button has no effect in
// this design), and the logout clean-up every account dialog uses, doLogoutThing: the
// social login of MSDK ends and the profile and level list are dropped, to be read again
// from the stored settings on their next use.
//
//   auto* ask = new LogoutLayer();
//   if (ask->init()) { ask->autorelease(); home->addChild(ask, 3); } else delete ask;
//   LogoutLayer::doLogoutThing(true);        // save first, then log out and drop
//
// The three account notices (LogoutInfoLayer, LogoutLayer, NeedLoginLayer) are built alike
// (buildNotice) and close alike (closeNotice): the tap sound, the close bounce on the
// panel, and the popup gone 0.37 s later.
#pragma once

#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Widget.h"

class LogoutLayer : public engine::Layer {
public:
    LogoutLayer() = default;

    bool init() override;
    const char* kind() const override { return "LogoutLayer"; }

    void onClickLogout(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickCancel(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

    // With `save`, the profile and the level list are saved first (and the highest
    // unlocked level logged); then MSDK's login ends and both are dropped.
    static void doLogoutThing(bool save);

    // The backdrop and the panel of `layout` added to `popup`, its open bounce started; null
    // when the layout cannot be loaded.
    static engine::ui::Widget* buildNotice(engine::Layer* popup, const char* layout);
    static void closeNotice(engine::Node* popup, engine::Node* panel);

    engine::ui::Widget* getPanel() const { return _panel; }

private:
    engine::ui::Widget* _panel = nullptr;
};
