// The redeem-code box: its panel, the look-up and its grant (see the header).
#include "screens/DhmLayer.h"

#include "foundation/ActivityIndicator.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigManage.h"
#include "foundation/EditText.h"
#include "foundation/GameConfig.h"
#include "foundation/Services.h"
#include "foundation/Strings.h"
#include "foundation/UITips.h"
#include "foundation/Zq_Tool.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/UIHelper.h"
#include "screens/AppInfoLayer.h"
#include "services/dhm/DhmData.h"
#include "services/game/CallHelper.h"

#include <mutex>

using namespace engine;
using engine::editor::Armature;
using engine::editor::ArmatureDataManager;

namespace {

// Turns a typed code into either the app-info panel or a grant of coins. onClickGet first compares
// the text with the mutex-guarded developer code; any other code goes to the service, and the
// answer passes through grantPrice and finish. _busy is set from the request until finish, so taps
// on get start one look-up at a time, and the retain made for the request is matched by the
// release in its callback. The edit-box hooks are a second route to the same grant, which waits
// for its answer in place.
const char kCatFile[] = "armature/UI_zhuanpan_cat/UI_zhuanpan_cat.ExportJson";

// Guards developerCode(), which may be read and replaced from different threads. As a
// function-local static it is built on first use, so it exists before any caller locks it.
std::mutex& codeMutex() {
    static std::mutex m;
    return m;
}
// Starts as the build's setting. It hands out a reference, so a caller must hold codeMutex() for
// as long as it uses the string.
std::string& developerCode() {
    static std::string code = GAME_APP_INFO_CODE;
    return code;
}

std::string localized(const char* key) {
    return Strings::sharedStrings()->getCStringForKey(key);
}

} // namespace

std::string DhmLayer::appInfoCode() {
    std::lock_guard<std::mutex> lock(codeMutex());
    // The returned copy is made before the lock is released, so a caller can't see a half-written
    // code.
    return developerCode();
}

void DhmLayer::setAppInfoCode(const std::string& code) {
    std::lock_guard<std::mutex> lock(codeMutex());
    developerCode() = code;
}

bool DhmLayer::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 229), win.width, win.height), -1);
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kCatFile);

    _panel = editor::WidgetReader::getInstance()->widgetFromJsonFile("GUI/Moxipop_Dhm.json");
    // Without its panel the box would have no way out: it is not built.
    if (!_panel) return false;
    addChild(_panel);
    UITips::widgetRunOpenAction(_panel);

    if (Armature* cat = Armature::create("UI_zhuanpan_cat")) {
        cat->getAnimation()->play("stand");
        cat->setPosition(314, 840);
        _panel->addChild(cat, -1);
    }
    if (auto* get = ui::Helper::seekWidgetByName(_panel, "Button_get")) {
        get->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickGet(s, t); });
        get->runAction(UITips::getNormalBtnAction(1));
    }
    if (auto* close = ui::Helper::seekWidgetByName(_panel, "Button_close"))
        close->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickClose(s, t); });
    // Null when the widget is missing or is not a text field; onClickGet then reads an empty code
    // and just closes the box.
    _textField = dynamic_cast<ui::TextField*>(ui::Helper::seekWidgetByName(_panel, "TextField_input"));
    return true;
}

void DhmLayer::onExit() {
    Layer::onExit();
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kCatFile);
}

bool DhmLayer::openAppInfo(const std::string& code) {
    const std::string developer = appInfoCode();
    // Without the empty check, an empty setting would match an empty code and open the panel
    // instead of turning it off.
    if (developer.empty() || code != developer) return false;
    if (Scene* scene = Director::getInstance()->getRunningScene())
        if (AppInfoLayer* info = AppInfoLayer::create()) scene->addChild(info, 10);
    // True means the code was the developer code, even if no panel could be created, so callers
    // don't send it to the server.
    return true;
}

void DhmLayer::onClickGet(Ref*, ui::Widget::TouchEventType event) {
    if (event != ui::Widget::TouchEventType::ENDED || _busy) return;
    const std::string code = _textField ? _textField->getString() : std::string();
    if (code.empty() || openAppInfo(code)) {
        if (getParent()) removeFromParent();
        return;
    }

    // The indicator is not kept in a field: finish takes it down through the static
    // cancelIndicator.
    auto* busy = new ActivityIndicator();
    if (busy->init())
        busy->autorelease();
    else
        delete busy;
    _busy = true;
    retain(); // released by the answer's completion
    kelvo::dhm::use(code, [this](kelvo::dhm::DhmData answer) {
        std::string toast;
        if (answer.state == 1)
            toast = grantPrice(answer.price, answer.msg);
        else if (answer.state == -100)
            toast = localized("error_net");
        else
            toast = answer.msg;
        // finish may remove the box from its parent, so the reference taken for the request must
        // last until after it; release comes last because it can destroy the box.
        finish(toast);
        release();
    });
}

void DhmLayer::finish(const std::string& toast) {
    Services::get().callShowToast(toast, 1);
    _busy = false;
    // No parent means the player closed the box while the look-up ran; the toast and the removal
    // of the overlay still happen.
    if (getParent()) removeFromParent();
    ActivityIndicator::cancelIndicator();
}

int DhmLayer::coinsOfPrice(int price) {
    for (const T_SHOPCOIN_DATA& offer : ConfigManage::getInstance()->getShopCoin()->getList())
        if (offer.getPrice() == price) return offer.getCoins() + offer.getGiftCoins();
    return 0;
}

// With a highest price of 100, a price of 120 that matches no offer is above it, so the coins of
// the 100 offer are added. A price of 50 that matches no offer adds nothing and returns the
// "error_dhm" text.
std::string DhmLayer::grantPrice(int price, const std::string& message) {
    int coins = coinsOfPrice(price);
    if (coins <= 0) {
        const int highest = GameConfig::sharedConfig()->getMaxPrice();
        if (price <= highest) return localized("error_dhm");
        coins = coinsOfPrice(highest);
    }
    if (coins > 0) CUserInfo::sharedUserInfo()->addCoins(coins);
    return message;
}

// Not blocked by _busy: the box may close during a look-up, because the request holds its own
// reference.
void DhmLayer::onClickClose(Ref*, ui::Widget::TouchEventType event) {
    if (event != ui::Widget::TouchEventType::ENDED) return;
    UITips::closeWithAction(this, _panel);
}

// Lifts the panel by 200, and editBoxEditingDidEnd lowers it by the same amount. The two must come
// in pairs, or the panel drifts from its place.
void DhmLayer::editBoxEditingDidBegin(EditText*) {
    log("editBoxEditingDidBegin");
    if (_panel) _panel->setPositionY(_panel->getPositionY() + 200);
}

void DhmLayer::editBoxEditingDidEnd(EditText*) {
    log("editBoxEditingDidEnd");
    if (_panel) _panel->setPositionY(_panel->getPositionY() - 200);
}

void DhmLayer::editBoxTextChanged(EditText*, const std::string&) {
    log("editBoxTextChanged");
}

void DhmLayer::editBoxReturn(EditText* box) {
    log("editBoxReturn");
    const std::string code = box ? box->getText() : std::string();
    if (!code.empty() && !openAppInfo(code)) {
        // The edit box's own path asks the server through the game's helper.
        const common::FreeGetData answer = common::CallHelper::useDhm(code);
        std::string toast;
        // This helper reports states as text and uses "-1" for no answer, where the service's
        // callback uses the number -100. Its value is text as well and becomes the price only
        // after conversion.
        if (answer.state == "-1")
            toast = localized("error_net");
        else if (answer.state == "1")
            toast = grantPrice(Zq_Tool::sharedTool()->stringToInt(answer.value), answer.msg);
        else
            toast = answer.msg;
        Services::get().callShowToast(toast, 1);
    }
    if (getParent()) removeFromParent();
}
