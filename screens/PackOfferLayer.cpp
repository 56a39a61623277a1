// The limited and VIP pack popups' shared look and purchase.
#include "screens/PackOfferLayer.h"

#include "foundation/ConfigManage.h"
#include "foundation/MainLayer.h"
#include "foundation/Pn_Utils_Static.h"
#include "foundation/UITips.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/Layout.h"
#include "screens/KeepAlive.h"
#include "screens/ScreenWidgets.h"
#include "services/game/EventDataU.h"

using namespace engine;
using W = ScreenWidgets;

namespace {

// A system-font label replacing the laid-out one `name`: same place and rotation, on the root.
void replacePrice(ui::Layout* root, const char* name, int cents, float size, const Color3B& colour) {
    Node* laid = W::findNode(root, name);
    if (!root || !laid) return;
    laid->setVisible(false);
    auto* price = Label::createWithSystemFont(Pn_Utils_Static::getPriceStringByPrice(cents), "arial", size);
    price->setAnchorPoint(Vec2(0.5f, 0.5f));
    price->setColor(colour);
    // The laid-out label may sit inside a nested node, so its position goes through world space
    // into the root's space, where the new label is added.
    price->setPosition(root->convertToNodeSpace(laid->getParent()->convertToWorldSpace(laid->getPosition())));
    price->setRotation(laid->getRotation());
    root->addChild(price, 22);
}

} // namespace

PackOfferLayer::PackOfferLayer() {
    // Set in the constructor, so the backdrop choice is in place before init() runs the base
    // set-up.
    setShowColorBack(true);
}

bool PackOfferLayer::init(bool fromTitle) {
    if (!UIBaseLayer::init()) return false;
    // offer() is pure virtual, so it is asked for here and not in the constructor, where the
    // derived class does not exist yet.
    const Offer o = offer();
    _fromTitle = fromTitle;
    _root = UITips::loadCsbFile(o.layout);
    // A layout that fails to load does not fail init(): the popup is still built, but without its
    // panel.
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    W::onClick(_root, "Button_buy", [this](Ref* sender) { onClickGet(sender); });
    _pack = ConfigManage::getInstance()->getShopLb()->getShopLbData(o.packId);
    const std::vector<int>& ids = _pack.getItemIds();
    const std::vector<int>& counts = _pack.getCounts();
    // Item i fills Item_i and AtlasLabel_i, counting from 0. If the pack lists fewer counts than
    // items, the extra items get a picture and their labels keep the layout's text.
    for (size_t i = 0; i < ids.size(); ++i) {
        W::setImage(_root, "Item_" + std::to_string(i), W::toolPicture(ids[i]));
        if (i < counts.size()) W::setText(_root, "AtlasLabel_" + std::to_string(i), W::slashCount(counts[i]));
    }
    replacePrice(_root, "txt_price", _pack.getSalePrice(), 55, Color3B(255, 247, 5));
    replacePrice(_root, "txt_price_org", _pack.getFullPrice(), o.fullPriceSize, Color3B(200, 112, 60));
    return true;
}

void PackOfferLayer::onEnter() {
    UIBaseLayer::onEnter();
}

void PackOfferLayer::onExit() {
    _life.end(); // late callbacks find the popup gone
    UIBaseLayer::onExit();
}

void PackOfferLayer::onClickGet(Ref*) {
    const std::pair<std::string, std::string> event = buyEvent();
    EventDataU::onEvent(event.first, event.second);
    const int packId = offer().packId;
    // The pack was looked up in init(); an id that does not match or an empty item list stops the
    // purchase before any charge.
    if (_pack.getId() != packId || _pack.getItemIds().empty()) {
        log("gift: pack %d is not in config/ShopGift.csv; nothing is charged", packId);
        return;
    }
    MainLayer* screen = MainLayer::getInstance();
    if (!screen) {
        log("gift: no current screen to charge pack %d", packId);
        return;
    }
    // The charge may answer before chargeByIndex returns, and the answer can remove the popup, so
    // it is held until this function ends.
    KeepAlive hold(this);
    std::weak_ptr<int> watch = _life.handle();
    const int salePrice = _pack.getSalePrice();
    // The pack id and price are captured by value, so a payment that succeeds after the popup has
    // gone is still reported and delivered. The handle guards just the last step, the removal,
    // which is the one use of the popup itself.
    screen->chargeByIndex(packId, [this, watch, packId, salePrice](int result, std::string) {
        // A result other than 1 delivers nothing and leaves the popup open for another try.
        if (result != 1) return;
        EventDataU::onEventPay(salePrice, 1, packId);
        MainLayer::getReward(E_ITEM_ID(packId), 1);
        if (!watch.expired() && getParent()) removeFromParent();
    });
}
