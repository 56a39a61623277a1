// The login-needed notice (see the header).
#include "screens/NeedLoginLayer.h"

#include "foundation/MainLayer.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/ui/UIHelper.h"
#include "screens/HomeMain.h"
#include "screens/LogoutLayer.h"

using namespace engine;

// Builds the notice from its layout and sends both buttons to closeAndLogout, which closes the
// notice, logs out and swaps the scene. A button the layout lacks is skipped; a missing panel
// fails init.
bool NeedLoginLayer::init() {
    if (!Layer::init()) return false;
    _panel = LogoutLayer::buildNotice(this, "GUI/Moxipop_NeedLoginInfo.json");
    // Without its panel the notice would have no way out: it is not built.
    if (!_panel) return false;
    if (auto* close = ui::Helper::seekWidgetByName(_panel, "Button_close"))
        close->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickClose(s, t); });
    if (auto* ok = ui::Helper::seekWidgetByName(_panel, "Button_OK"))
        ok->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickOK(s, t); });
    return true;
}

void NeedLoginLayer::onClickOK(Ref*, ui::Widget::TouchEventType event) {
    if (event == ui::Widget::TouchEventType::ENDED) closeAndLogout();
}

void NeedLoginLayer::onClickClose(Ref*, ui::Widget::TouchEventType event) {
    if (event == ui::Widget::TouchEventType::ENDED) closeAndLogout();
}

void NeedLoginLayer::closeAndLogout() {
    LogoutLayer::closeNotice(this, _panel);
    // A repeated tap gets as far as the close sequence, but the logout and the scene change happen
    // once.
    if (_done) return;
    _done = true;
    // Comes before the start screen is built, so that screen does not start from the profile of
    // the ended login.
    LogoutLayer::doLogoutThing(false);
    if (HomeMain* home = HomeMain::create(false)) {
        Director::getInstance()->replaceScene(MainLayer::createScene(home));
        return;
    }
    // The logout has already happened by now; the running scene simply stays.
    log("NeedLoginLayer: the start screen could not be built");
}
