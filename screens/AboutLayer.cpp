// The about popup (see the header).
#include "screens/AboutLayer.h"

#include "core/SysConfig.h"
#include "foundation/UITips.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIHelper.h"

using namespace engine;

bool AboutLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _panel = UITips::loadCsbFile("ui/Moxiplay_About_1.csb");
    // Without its panel the popup would have no way out: it is not built.
    if (!_panel) return false;
    addChild(_panel);
    UITips::widgetRunOpenAction(_panel);
    if (ui::Widget* back = ui::Helper::seekWidgetByName(_panel, "bg")) {
        // A panel without this button or the labels below still opens; each lookup is optional.
        if (auto* close = ui::Helper::seekWidgetByName(back, "Button_close"))
            close->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickClose(s, t); });
        // The cast gives null when the node is missing or is not a text, and the setters below
        // then do nothing.
        _appName = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(back, "Label_appname"));
        _version = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(back, "Label_vername"));
    }
    kelvo::SysConfig* sys = kelvo::SysConfig::getInstance();
    // Runs after the lookups, since the setters write straight through the label pointers and keep
    // no text for later.
    setAppName(sys->getAppName());
    setAppVerName(sys->getAppVersion());
    return true;
}

void AboutLayer::onClickClose(Ref*, ui::Widget::TouchEventType event) {
    // The touch listener hears all phases. A finger that slides off the button before lifting
    // brings CANCELED, and the popup stays open.
    if (event == ui::Widget::TouchEventType::ENDED) UITips::closeWithAction(this, _panel);
}

void AboutLayer::setAppName(const std::string& text) {
    if (_appName) _appName->setString(text);
}

void AboutLayer::setAppVerName(const std::string& text) {
    if (_version) _version->setString(text);
}
