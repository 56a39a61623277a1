// The seasonal pack.
#include "screens/ThankGivingPackLayer.h"

#include "foundation/MainLayer.h"
#include "foundation/Pn_Utils_Static.h"
#include "foundation/SoundPlayer.h"
#include "foundation/UITips.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "screens/PopupClose.h"
#include "screens/ScreenKit.h"
#include "services/game/OffersHeler.h"
#include "services/tj/DataTJManager.h"

using engine::ui::Widget;

ThankGivingPackLayer* ThankGivingPackLayer::create() {
    auto* layer = new ThankGivingPackLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Builds the dimmed backdrop, the panel for the current language and its two buttons. A button the
// layout lacks is skipped, but a missing panel fails init, and create() then deletes the layer.
bool ThankGivingPackLayer::init() {
    if (!Layer::init()) return false;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // Order -1 keeps the backdrop behind the panel, which is added at the default order 0.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 229), win.width, win.height), -1);
    const int language = OffersHeler::getCurrentLanguage();
    _panel = engine::editor::WidgetReader::getInstance()->widgetFromJsonFile(
        "GUI/Moxiplay_ThanksGiving_" + std::to_string(language) + ".json");
    if (!_panel) return false;
    addChild(_panel);
    UITips::widgetRunOpenAction(_panel);
    if (auto* close = ScreenKit::find<engine::ui::Button>(_panel, "Button_close"))
        close->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType e) { onClickClose(s, e); });
    if (auto* get = ScreenKit::find<engine::ui::Button>(_panel, "Button_get"))
        get->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType e) { onClickGet(s, e); });
    // Only language 0 gets a price label made in code. It is a child of the panel, so 320, 260 are
    // panel coordinates and the label follows the panel's opening action.
    if (language == 0) {
        auto* price = engine::Label::createWithSystemFont(Pn_Utils_Static::getPriceStringByPrice(1800), "arial", 30,
                                                          engine::Size::ZERO, engine::TextHAlignment::CENTER,
                                                          engine::TextVAlignment::TOP);
        price->setPosition(320, 260);
        price->setColor(engine::Color3B(168, 63, 10));
        _panel->addChild(price);
    }
    return true;
}

// Each tap delivers the offer again.
void ThankGivingPackLayer::onClickGet(engine::Ref*, Widget::TouchEventType event) {
    // The listener hears every phase of a touch; acting on ENDED alone makes one tap one charge.
    if (event != Widget::TouchEventType::ENDED) return;
    // The result handler is empty and captures nothing, so it stays valid if the layer is gone
    // when the result comes. With no current screen there is no charge, but the tap is still
    // counted below.
    if (MainLayer* screen = MainLayer::getInstance()) screen->chargeByIndex(11, [](int, std::string) {});
    kelvo::tj::DataTJManager::event("tap_title", "thanksgiving_pack_buy");
}

void ThankGivingPackLayer::onClickClose(engine::Ref*, Widget::TouchEventType event) {
    // As in onClickGet, only the end of the touch counts; otherwise the sound and the closing
    // sequence would start several times for one tap.
    if (event != Widget::TouchEventType::ENDED) return;
    Zq_PLAY_EFFECT("sounds/tap.mp3", false);
    runPopupCloseSequence(this, _panel);
}
