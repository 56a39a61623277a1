// The quick charge: its fixed prices, its purchase and the opener's callback.
#include "screens/SpeedShopLayer.h"

#include "foundation/MainLayer.h"
#include "foundation/Pn_Utils_Static.h"
#include "foundation/UITips.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "screens/KeepAlive.h"
#include "screens/ScreenWidgets.h"
#include "services/game/EventDataU.h"
#include "services/tj/DataTJManager.h"

using namespace engine;
using W = ScreenWidgets;

namespace {
constexpr int kOffer = 40;
constexpr int kCoins = 220;
// The offer's prices in cents: constants of the popup, not of a table.
constexpr int kSalePrice = 1800, kFullPrice = 2500;

// Puts a system-font price where the layout's own label stands and hides that label. The new label
// is a child of the button, so it moves and scales with it. Without the laid-out label the price
// stays at the button's origin; without a button nothing is added.
void addPrice(Node* button, const char* laidOut, int cents, float size) {
    Node* laid = W::findNode(button, laidOut);
    if (!button) return;
    if (laid) laid->setVisible(false);
    auto* price = Label::createWithSystemFont(Pn_Utils_Static::getPriceStringByPrice(cents), "arial", size);
    price->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (laid) price->setPosition(laid->getPosition());
    button->addChild(price);
}
} // namespace

SpeedShopLayer::SpeedShopLayer() {
    setShowColorBack(true);
}

// The callback is stored only after init has succeeded, so a popup that could not be built never
// runs it: the caller sees null instead.
SpeedShopLayer* SpeedShopLayer::create(std::function<void()> onDone) {
    SpeedShopLayer* shop = initOrNull(new SpeedShopLayer(), [](SpeedShopLayer* l) { return l->init(); });
    if (shop) shop->m_onDone = std::move(onDone);
    return shop;
}

// A missing layout does not fail init: the look-ups then give null and the calls on them do
// nothing.
bool SpeedShopLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _root = UITips::loadCsbFile("ui/kc.csb");
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    // The label is searched for under Image_16 only, so a Label_18 elsewhere in the layout is left
    // alone.
    W::setOutline(W::findNode(_root, "Image_16"), "Label_18", Color4B(168, 82, 30, 255), 3);
    auto* buy = W::find<ui::Button>(_root, "Button_buy");
    W::onClick(buy, [this](Ref* sender) { onClickGet(sender); });
    if (buy) buy->runAction(UITips::getNormalBtnAction(1));
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    addPrice(buy, "Label_price", kSalePrice, 55);
    addPrice(buy, "Label_price_0", kFullPrice, 35);
    kelvo::tj::DataTJManager::event("quick_charge", nullptr);
    return true;
}

void SpeedShopLayer::onEnter() {
    UIBaseLayer::onEnter();
}

void SpeedShopLayer::onExit() {
    _life.end(); // a late delivery finds the popup gone
    UIBaseLayer::onExit();
    // Taken out first: what it runs may open another quick charge.
    std::function<void()> done = std::move(m_onDone);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly; a second
    // exit then has nothing to run.
    m_onDone = nullptr;
    if (done) done();
}

void SpeedShopLayer::onClickGet(Ref*) {
    MainLayer* screen = MainLayer::getInstance();
    if (!screen) {
        log("quick charge: no current screen to charge offer %d", kOffer);
        return;
    }
    KeepAlive hold(this);
    std::weak_ptr<int> watch = _life.handle();
    // The result may arrive after the popup has left the stage. The coins and the payment event
    // use no member, so they go through either way; only the removal needs the popup.
    screen->chargeByIndex(kOffer, [this, watch](int result, std::string) {
        if (result != 1) return;
        MainLayer::getReward(ITEM_ID_COIN, kCoins);
        EventDataU::onEventPay(kCoins, 1, kOffer);
        // The watch is tested first because getParent() already touches the popup. Removal leads
        // to onExit and so to the opener's callback, which therefore runs after the coins were
        // given.
        if (!watch.expired() && getParent()) removeFromParent();
    });
    EventDataU::onEventClickPay(EventDataU::getLocation(screen->Tag()), 0);
}
