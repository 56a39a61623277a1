// The gift-pack purchase popup: the pack's look and its delivery.
#include "screens/UIShopLbExchangeLayer.h"

#include "foundation/ConfigManage.h"
#include "foundation/MainLayer.h"
#include "foundation/Pn_Utils_Static.h"
#include "foundation/UITips.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/Layout.h"
#include "screens/KeepAlive.h"
#include "screens/ScreenWidgets.h"
#include "screens/TextFormat.h"
#include "screens/UIRewardLayer.h"
#include "services/game/EventDataU.h"

using namespace engine;
using W = ScreenWidgets;

// Builds the purchase popup for one gift pack and carries the purchase from the tap to the grant
// and the reward popup. create passes the pack id to init, which stores it before initUI reads the
// table row for the icon, name, price and contents. The buy handler reads the row again and hands
// the charge to the current MainLayer. Its result callback may outlive the popup, so onExit ends
// _life and the callback checks that handle before it touches the popup.
UIShopLbExchangeLayer::UIShopLbExchangeLayer() {
    setShowColorBack(true);
}

UIShopLbExchangeLayer* UIShopLbExchangeLayer::create(int packId) {
    return initOrNull(new UIShopLbExchangeLayer(), [packId](UIShopLbExchangeLayer* l) { return l->init(packId); });
}

bool UIShopLbExchangeLayer::init(int packId) {
    if (!UIBaseLayer::init()) return false;
    _packId = packId;
    _root = UITips::loadCsbFile("ui/Moxiplay_czlb.csb");
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    initUI();
    return true;
}

void UIShopLbExchangeLayer::onEnter() {
    UIBaseLayer::onEnter();
}

void UIShopLbExchangeLayer::onExit() {
    _life.end(); // late callbacks find the popup gone
    UIBaseLayer::onExit();
}

void UIShopLbExchangeLayer::initUI() {
    W::onClick(_root, "Button_Close", [this](Ref* sender) { onClickClose(sender); });
    W::setImage(_root, "Image_Lb_Icon", "ui/shop/shop_lb_icon_" + std::to_string(_packId) + ".png");
    ConfigManage* config = ConfigManage::getInstance();
    T_SHOPLB_DATA pack = config->getShopLb()->getShopLbData(_packId);
    W::setText(_root, "Label_Gift_Name", pack.getName());
    W::setOutline(_root, "Label_Gift_Name", Color4B(206, 97, 1, 255), 3);
    W::onClick(_root, "Button_Buy", [this](Ref* sender) { onClickBuyItem(sender); });
    // The laid-out price label only supplies the position: it is hidden, and a system-font label
    // shows the price string there instead.
    if (Node* laid = W::findNode(_root, "AtlasLabel_Price")) {
        laid->setVisible(false);
        auto* price =
            Label::createWithSystemFont(Pn_Utils_Static::getPriceStringByPrice(pack.getSalePrice()), "arial", 26);
        price->setAnchorPoint(Vec2(0.5f, 0.5f));
        price->setColor(Color3B(176, 91, 34));
        // The laid-out label may sit inside a button: the new one goes to the root at the
        // same place on screen.
        price->setPosition(_root->convertToNodeSpace(laid->getParent()->convertToWorldSpace(laid->getPosition())));
        _root->addChild(price);
    }
    const std::vector<int>& ids = pack.getItemIds();
    const std::vector<int>& counts = pack.getCounts();
    // The description takes name and count in turn, so four items give eight arguments: name 0,
    // count 0, up to count 3. A pack with any other number of items or counts keeps the laid-out
    // text.
    if (ids.size() == 4 && counts.size() == 4) {
        std::vector<TextFormat::Arg> args;
        for (size_t i = 0; i < 4; ++i) {
            args.emplace_back(config->getItemBag()->getVecItems(ids[i]).getName());
            args.emplace_back(counts[i]);
        }
        if (Node* des = W::findNode(_root, "Label_Des")) W::setText(des, TextFormat::fill(W::getText(des), args));
    }
}

void UIShopLbExchangeLayer::onClickBuyItem(Ref*) {
    const int packId = _packId;
    T_SHOPLB_DATA pack = ConfigManage::getInstance()->getShopLb()->getShopLbData(packId);
    // A row with another id, or one without items, counts as absent, so the tap ends before any
    // charge.
    if (pack.getId() != packId || pack.getItemIds().empty()) {
        log("shop: pack %d is not in config/ShopGift.csv; nothing is charged", packId);
        return;
    }
    MainLayer* screen = MainLayer::getInstance();
    if (!screen) {
        log("shop: no current screen to charge pack %d", packId);
        return;
    }
    KeepAlive hold(this);
    // The captured this does not keep the popup alive; the weak handle is what tells the callback
    // whether it may still be used.
    std::weak_ptr<int> watch = _life.handle();
    screen->chargeByIndex(packId, [this, watch, packId](int result, std::string) {
        if (result != 1) return;
        EventDataU::onEvent("tap_shop_gift", "index_" + std::to_string(packId) + "_buy");
        // The row is looked up by the captured id, so nothing before the expiry check reads the
        // popup's members.
        T_SHOPLB_DATA bought = ConfigManage::getInstance()->getShopLb()->getShopLbData(packId);
        EventDataU::onEventPay(bought.getSalePrice(), 1, packId);
        MainLayer::getReward(E_ITEM_ID(packId), 1);
        if (!!watch.expired()) return; // a late delivery: the goods are kept, the popup is gone
        if (Node* parent = getParent()) {
            // The reward popup goes to the parent, since this layer is removed next and would take
            // a child of its own with it.
            if (auto* shown = UIRewardLayer::create(E_ITEM_ID(packId), 1, false)) parent->addChild(shown, 22);
            removeFromParent();
        }
    });
}
