// LockedLayer: the notice that the tapped level is still locked. The level map adds it at
// z 2 with tag 106 (not again while one is open). Its close button closes it as soon as it
// is touched; its OK button on release, with the tap sound, after enabling the map's touches.
#pragma once

#include "foundation/UIBaseLayer.h"

#include "platform/engine/ui/Widget.h"

class LockedLayer : public UIBaseLayer {
public:
    static LockedLayer* create();
    bool init() override;
    const char* kind() const override { return "LockedLayer"; }
    void onClickOk(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

    engine::Node* getPanel() const { return _panel; }

private:
    engine::Node* _panel = nullptr;
};
