// The exit confirmation.
#include "screens/EndLayer.h"

#include "foundation/MainLayer.h"
#include "foundation/UITips.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "screens/PopupClose.h"
#include "screens/ScreenKit.h"

using engine::ui::Widget;

// Asks the player to confirm leaving the game. create returns an autoreleased layer, or null when
// the base or the panel fails to initialise. init finds three buttons by name and wires each to a
// handler that acts only on the ENDED touch, so pressing down or moving does nothing.
EndLayer* EndLayer::create() {
    auto* layer = new EndLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool EndLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _panel = UITips::loadCsbFile("ui/Moxipop_End_1.csb");
    if (!_panel) return false;
    addChild(_panel);
    UITips::widgetRunOpenAction(_panel);
    // Takes the handler as a member-function pointer, so one lambda serves all three buttons. A
    // button the layout lacks is skipped.
    auto bind = [this](const char* name, void (EndLayer::*handler)(engine::Ref*, Widget::TouchEventType)) {
        if (auto* button = ScreenKit::find<engine::ui::Button>(_panel, name))
            button->addTouchEventListener(
                [this, handler](engine::Ref* s, Widget::TouchEventType e) { (this->*handler)(s, e); });
    };
    bind("Button_qd", &EndLayer::onClickSure);
    bind("Button_qx", &EndLayer::onClickCancle);
    bind("Button_close", &EndLayer::onClickClose);
    return true;
}

// The profile is saved before the engine ends: the process may end before any screen's
// destructor would save it.
void EndLayer::onClickSure(engine::Ref*, Widget::TouchEventType event) {
    if (event != Widget::TouchEventType::ENDED) return;
    MainLayer::endGame();
}

void EndLayer::onClickCancle(engine::Ref*, Widget::TouchEventType event) {
    // The sequence gets the layer as well as the panel, since the layer is what has to go in the
    // end.
    if (event == Widget::TouchEventType::ENDED) runPopupCloseSequence(this, _panel);
}

void EndLayer::onClickClose(engine::Ref*, Widget::TouchEventType event) {
    if (event == Widget::TouchEventType::ENDED) runPopupCloseSequence(this, _panel);
}
