// The second exit panel.
#include "screens/ExitLayer.h"

#include "foundation/UITips.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "screens/ScreenKit.h"
#include "services/game/EventDataU.h"

using engine::ui::Widget;

// Shows an exit panel with an exit and a close button. create returns an autoreleased layer, or
// null when init fails. init loads the panel, bounces it open and passes each button's touches to
// a handler with an empty body, so the panel does not remove itself.
ExitLayer* ExitLayer::create() {
    auto* layer = new ExitLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ExitLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _panel = UITips::loadCsbFile("ui/Moxipop_Exit_1.csb");
    if (!_panel) return false;
    addChild(_panel);
    UITips::widgetRunOpenAction(_panel);
    if (auto* exit = ScreenKit::find<engine::ui::Button>(_panel, "Button_exit"))
        exit->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType e) { onClickExit(s, e); });
    if (auto* close = ScreenKit::find<engine::ui::Button>(_panel, "Button_close"))
        close->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType e) { onClickClose(s, e); });
    // Reported last, so a panel that fails to load is not counted as opened.
    EventDataU::onEvent("tap_map", "out");
    return true;
}

void ExitLayer::onClickExit(engine::Ref*, Widget::TouchEventType) {}

void ExitLayer::onClickClose(engine::Ref*, Widget::TouchEventType) {}
