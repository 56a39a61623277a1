// The logged-out notice (see the header).
#include "screens/LogoutInfoLayer.h"

#include "platform/engine/ui/UIHelper.h"
#include "screens/LogoutLayer.h"

using namespace engine;

// Builds the logged-out notice from its own layout with the helpers of LogoutLayer, which supply
// the backdrop, the opening action and the closing. Both buttons do the same thing, and each is
// bound only if the layout has it.
bool LogoutInfoLayer::init() {
    if (!Layer::init()) return false;
    _panel = LogoutLayer::buildNotice(this, "GUI/Moxipop_LogOutInfo.json");
    // Without its panel the notice would have no way out: it is not built.
    if (!_panel) return false;
    if (auto* close = ui::Helper::seekWidgetByName(_panel, "Button_close"))
        close->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickClose(s, t); });
    if (auto* ok = ui::Helper::seekWidgetByName(_panel, "Button_OK"))
        ok->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickOK(s, t); });
    return true;
}

void LogoutInfoLayer::onClickOK(Ref*, ui::Widget::TouchEventType event) {
    // Only a completed tap closes; the press itself and a cancelled touch are ignored.
    if (event == ui::Widget::TouchEventType::ENDED) LogoutLayer::closeNotice(this, _panel);
}

void LogoutInfoLayer::onClickClose(Ref*, ui::Widget::TouchEventType event) {
    if (event == ui::Widget::TouchEventType::ENDED) LogoutLayer::closeNotice(this, _panel);
}
