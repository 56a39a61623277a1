// ExitLayer: a second exit panel whose two buttons have no effect; opening it reports
// ("tap_map", "out"). Nothing in the game opens it.
#pragma once

#include "foundation/UIBaseLayer.h"

#include "platform/engine/ui/Widget.h"

class ExitLayer : public UIBaseLayer {
public:
    static ExitLayer* create();
    bool init() override;
    const char* kind() const override { return "ExitLayer"; }
    void onClickExit(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

private:
    engine::Node* _panel = nullptr;
};
