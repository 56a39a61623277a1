// ThankGivingPackLayer: the seasonal priced pack: a price label and a get button that
// delivers offer 11 on every tap (the popup stays open). Opened by gift slot 10 and by the
// level map's hidden thanksgiving button, so nothing in the game reaches it.
#pragma once

#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Widget.h"

class ThankGivingPackLayer : public engine::Layer {
public:
    static ThankGivingPackLayer* create();
    bool init() override;
    const char* kind() const override { return "ThankGivingPackLayer"; }
    void onClickGet(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

private:
    engine::ui::Widget* _panel = nullptr;
};
