// LogoutInfoLayer: the notice on a start screen built after a logout (HomeMain::init(true)
// adds it at z 3); either button closes it.
//
//   auto* notice = new LogoutInfoLayer();
//   if (notice->init()) { notice->autorelease(); home->addChild(notice, 3); } else delete notice;
#pragma once

#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Widget.h"

class LogoutInfoLayer : public engine::Layer {
public:
    LogoutInfoLayer() = default;

    bool init() override;
    const char* kind() const override { return "LogoutInfoLayer"; }

    void onClickOK(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

private:
    engine::ui::Widget* _panel = nullptr;
};
