// The logout dialog, the logout clean-up, and how the account notices are built and closed.
#include "screens/LogoutLayer.h"

#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/UITips.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/UIHelper.h"
#include "services/social/SocialManager.h"

using namespace engine;

// Builds and closes the account notices and clears the account's state at logout. buildNotice puts
// a dark backdrop under a panel read from a layout file and returns null when the panel can't be
// read; the backdrop is already added by then, so the caller should give up the popup, as init
// does. closeNotice plays the closing for a popup and its panel. doLogoutThing works apart from
// the dialog's own fields, on the shared user and level data.
ui::Widget* LogoutLayer::buildNotice(Layer* popup, const char* layout) {
    const Size win = Director::getInstance()->getWinSize();
    popup->addChild(LayerColor::create(Color4B(0, 0, 0, 229), win.width, win.height), -1);
    ui::Widget* panel = editor::WidgetReader::getInstance()->widgetFromJsonFile(layout);
    if (!panel) return nullptr;
    popup->addChild(panel);
    UITips::widgetRunOpenAction(panel);
    return panel;
}

void LogoutLayer::closeNotice(Node* popup, Node* panel) {
    UITips::closeWithAction(popup, panel);
}

bool LogoutLayer::init() {
    if (!Layer::init()) return false;
    _panel = buildNotice(this, "GUI/Moxipop_LogOut.json");
    // Without its panel the dialog would have no way out: it is not built.
    if (!_panel) return false;
    // Binds a handler by widget name and skips a name the layout lacks. The inner lambda copies
    // the member pointer, since it outlives this call.
    auto bind = [this](const char* name, void (LogoutLayer::*handler)(Ref*, ui::Widget::TouchEventType)) {
        if (auto* button = ui::Helper::seekWidgetByName(_panel, name))
            button->addTouchEventListener([this, handler](Ref* s, ui::Widget::TouchEventType t) { (this->*handler)(s, t); });
    };
    bind("Button_close", &LogoutLayer::onClickClose);
    bind("Button_logout", &LogoutLayer::onClickLogout);
    bind("Button_cancel", &LogoutLayer::onClickCancel);
    return true;
}

void LogoutLayer::onClickLogout(Ref*, ui::Widget::TouchEventType) {}

void LogoutLayer::onClickCancel(Ref* sender, ui::Widget::TouchEventType event) {
    // Passes the event on, because onClickClose checks for the release again.
    if (event == ui::Widget::TouchEventType::ENDED) onClickClose(sender, event);
}

void LogoutLayer::onClickClose(Ref*, ui::Widget::TouchEventType event) {
    if (event != ui::Widget::TouchEventType::ENDED) return;
    closeNotice(this, _panel);
}

void LogoutLayer::doLogoutThing(bool save) {
    // Saving has to come before the resets below, while the shared objects still hold the player's
    // data. Without the flag, nothing is written here before they are reset.
    if (save) {
        CUserInfo* user = CUserInfo::sharedUserInfo();
        user->saveUserInfo();
        CLeversInfo::sharedLeversList();
        CLeversInfo::saveLeverList();
        log("beforeUnlocks:%d", static_cast<int>(user->unlocks));
    }
    kelvo::social::SocialManager::logout(kelvo::social::SOCIAL_TYPE_MSDK);
    CUserInfo::resetUserInfo();
    CLeversInfo::reset();
}
