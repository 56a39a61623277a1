// EndLayer: the exit confirmation the start screen's back key opens (z 3, tag 100, once).
// Confirming ends the game through MainLayer::endGame, which saves the profile before the
// engine ends; cancel and close run the close sequence.
#pragma once

#include "foundation/UIBaseLayer.h"

#include "platform/engine/ui/Widget.h"

class EndLayer : public UIBaseLayer {
public:
    static EndLayer* create();
    bool init() override;
    const char* kind() const override { return "EndLayer"; }
    void onClickSure(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickCancle(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

private:
    engine::Node* _panel = nullptr;
};
