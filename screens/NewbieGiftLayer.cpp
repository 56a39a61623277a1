// The newbie pack popup: its contents, its price and its purchase.
#include "screens/NewbieGiftLayer.h"

#include "foundation/ConfigManage.h"
#include "foundation/MainLayer.h"
#include "foundation/Pn_Utils_Static.h"
#include "foundation/UITips.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Layout.h"
#include "screens/KeepAlive.h"
#include "screens/ScreenWidgets.h"
#include "services/game/EventDataU.h"

using namespace engine;
using W = ScreenWidgets;

namespace {
// Fills the popup from one shop pack and sells it. This one number serves as the pack's id in the
// shop table, the index that is charged and the item id handed to getReward. init copies the pack
// into _pack, onClickGet charges it, and the charge callback records and delivers it. That
// callback may come after the popup has closed, so it looks at _life before it touches a member.
constexpr int kPack = 39;
}

NewbieGiftLayer::NewbieGiftLayer() {
    setShowColorBack(true);
}

NewbieGiftLayer* NewbieGiftLayer::create() {
    return initOrNull(new NewbieGiftLayer(), [](NewbieGiftLayer* l) { return l->init(); });
}

bool NewbieGiftLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _root = UITips::loadCsbFile("ui/xslb.csb");
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    W::setOutline(W::findNode(_root, "Image_48"), "Label_27", Color4B(168, 82, 30, 255), 3);
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    W::onClick(_root, "Button_get", [this](Ref* sender) { onClickGet(sender); });
    _pack = ConfigManage::getInstance()->getShopLb()->getShopLbData(kPack);
    const std::vector<int>& ids = _pack.getItemIds();
    const std::vector<int>& counts = _pack.getCounts();
    bool coinsShown = false;
    int k = 1;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Ids and counts are parallel lists; an item without a count shows 0.
        const int count = i < counts.size() ? counts[i] : 0;
        if (ids[i] == ITEM_ID_COIN) {
            // Only the first coin item has a place (node "dj_0").
            if (!coinsShown) W::setText(W::findNode(_root, "dj_0"), "txt_sl", W::slashCount(count));
            coinsShown = true;
            continue;
        }
        // k moves on only for items other than coins, so coins leave no gap in the places. Coins,
        // item 5 and item 7 fill dj_0, dj_1 and dj_2.
        Node* holder = W::findNode(_root, "dj_" + std::to_string(k++));
        W::setText(holder, "txt_sl", W::slashCount(count));
        W::setImage(holder, "img_cp", W::toolPicture(ids[i]));
    }
    W::setText(W::findNode(_root, "Button_get"), "txt_jg", Pn_Utils_Static::getPriceStringByPrice(_pack.getSalePrice()));
    return true;
}

void NewbieGiftLayer::onEnter() {
    UIBaseLayer::onEnter();
}

void NewbieGiftLayer::onExit() {
    _life.end(); // late callbacks find the popup gone
    UIBaseLayer::onExit();
}

void NewbieGiftLayer::onClickGet(Ref*) {
    // The popup leaves one frame after a delivery: a second tap meanwhile buys nothing.
    if (_delivered) return;
    // Checks that the pack was really found and holds something, so the player is not charged for
    // an empty delivery.
    if (_pack.getId() != kPack || _pack.getItemIds().empty()) {
        log("gift: pack %d is not in config/ShopGift.csv; nothing is charged", kPack);
        return;
    }
    MainLayer* screen = MainLayer::getInstance();
    if (!screen) {
        log("gift: no current screen to charge pack %d", kPack);
        return;
    }
    KeepAlive hold(this);
    std::weak_ptr<int> watch = _life.handle();
    // Copied out because the callback reports the price at its end, when _pack may no longer
    // exist.
    const int salePrice = _pack.getSalePrice();
    screen->chargeByIndex(kPack, [this, watch, salePrice](int result, std::string) {
        // Only result 1 is a completed purchase; any other ends here with nothing stored or given.
        if (result != 1) return;
        if (!watch.expired()) _delivered = true;
        // From here to getReward nothing depends on the popup: a purchase that completes after it
        // closed is still recorded and delivered.
        UserDefault::getInstance()->setBoolForKey("newbie_gift", true);
        UserDefault::getInstance()->flush();
        MainLayer::getReward(E_ITEM_ID(kPack), 1);
        // Removal runs as an action and not directly, so the popup is not torn down in the middle
        // of this callback. A popup without a parent has nothing to leave.
        if (!watch.expired() && getParent()) runAction(RemoveSelf::create());
        EventDataU::onEventPay(salePrice, 1, kPack);
        EventDataU::onEvent("tap_title", "new_gift_buy");
    });
}

void NewbieGiftLayer::onClickClose(Ref*) {
    UITips::closeWithAction(this, _root);
}
