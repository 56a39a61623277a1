// The energy shop: the three packs, used or bought, and the refill.
#include "screens/EnergyShopLayer.h"

#include "foundation/CUserInfo.h"
#include "foundation/ConfigManage.h"
#include "foundation/MainLayer.h"
#include "foundation/UITips.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "screens/IntegerRef.h"
#include "screens/KeepAlive.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIShopExchangeLayer.h"
#include "screens/UIShopLayer.h"
#include "services/game/EventDataU.h"

using namespace engine;
using W = ScreenWidgets;

namespace {
// Lets the player refill energy from packs or with a coin order. initUI reads the stored pack
// counts and wires the buttons, each pack button carrying its item id; onClickUseOrBuy reads that
// id back and uses a pack, opens the cat-coin shop or opens the purchase popup. After a use, or
// when the purchase popup leaves, initUI runs again to show the new counts. _life ends on exit, so
// a purchase callback that comes late does not touch a popup that is gone.
constexpr int kPacks[3] = {ITEM_ID_ENERGY_PACK_5, ITEM_ID_ENERGY_PACK_15, ITEM_ID_ENERGY_PACK_30};
constexpr int kChildZ = 22;
} // namespace

int EnergyShopLayer::packEnergy(int packId) {
    switch (packId) {
    case ITEM_ID_ENERGY_PACK_5:
        return 5;
    case ITEM_ID_ENERGY_PACK_15:
        return 15;
    case ITEM_ID_ENERGY_PACK_30:
        return 30;
    default:
        return 0;
    }
}

EnergyShopLayer::EnergyShopLayer() {
    setShowColorBack(true);
}

EnergyShopLayer* EnergyShopLayer::create() {
    return initOrNull(new EnergyShopLayer(), [](EnergyShopLayer* l) { return l->init(); });
}

bool EnergyShopLayer::init() {
    if (!UIBaseLayer::init()) return false;
    editor::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "armature/shousi_UI_tongyong/shousi_UI_tongyong.ExportJson");
    _root = UITips::loadCsbFile("ui/buyEnergy.csb");
    W::setOutline(_root, "Label_3", Color4B(168, 82, 30, 255), 3);
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    initUI();
    return true;
}

void EnergyShopLayer::onEnter() {
    UIBaseLayer::onEnter();
}

void EnergyShopLayer::onExit() {
    _life.end(); // late callbacks find the popup gone
    UIBaseLayer::onExit();
}

// Runs at opening and again after each change, so every step must be repeatable: it sets texts,
// images and listeners anew and adds no children. For item 8 it fills LabelEnergy8 and wires
// Button_Action_8.
void EnergyShopLayer::initUI() {
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    for (int n : kPacks) {
        const int owned = CUserInfo::getToolNum(n);
        W::setText(_root, "LabelEnergy" + std::to_string(n), W::slashCount(owned));
        auto* action = W::find<ui::Button>(_root, "Button_Action_" + std::to_string(n));
        W::onClick(action, [this](Ref* sender) { onClickUseOrBuy(sender); });
        // The three buttons share one handler, which learns from this attached id which pack was
        // tapped.
        IntegerRef::attach(action, n);
        W::setImage(action, "ImageActionName", owned != 0 ? "ui/ty/TY_claim.png" : "ui/ty/TY_buy.png");
    }
    W::onClick(_root, "Button_buy", [this](Ref* sender) { onClickOk(sender); });
}

void EnergyShopLayer::onClickUseOrBuy(Ref* sender) {
    const int n = IntegerRef::valueOf(sender);
    const int count = CUserInfo::getToolNum(n);
    CUserInfo* user = CUserInfo::sharedUserInfo();
    // A stored count below 0 is no pack to use; it buys like 0.
    if (count > 0) {
        user->addEnergy(packEnergy(n));
        user->addToolNum(-1, n);
        // Comes after the count has dropped, so the label and the button image show what is left.
        initUI();
    } else {
        T_SHOPDj_DATA row = ConfigManage::getInstance()->getShopDj()->getShopDjData(n);
        // A row with another id counts as no row. Rejecting prices of 0 or less here also matters
        // for the next test, where a negative price cast to unsigned would become huge. At a price
        // of 40, 30 cat coins open the shop and 40 open the purchase popup.
        if (row.getId() != n || row.getSalePrice() <= 0) {
            log("energy shop: pack %d has no price in config/ShopDj.csv; it is not sold", n);
        } else if (user->getCatCoins() < static_cast<unsigned>(row.getSalePrice())) {
            if (auto* shop = UIShopLayer::create(UIShopLayer::CatCoin)) addChild(shop, kChildZ);
        } else if (auto* buy = UIShopExchangeLayer::create(n)) {
            // Called when the purchase popup leaves, bought or closed; the energy shop may be
            // gone by then (its children leave with it).
            std::weak_ptr<int> watch = _life.handle();
            buy->setOnExitCallback([this, watch] {
                // The handle must be tested first: isRunning reads this object, which may no
                // longer exist.
                if (!watch.expired() && isRunning()) initUI();
            });
            addChild(buy, kChildZ);
        }
    }
    EventDataU::onEvent("tap_life", "id_" + std::to_string(n));
}

void EnergyShopLayer::onClickOk(Ref*) {
    // If the order removes this popup, the getParent check at the end still needs a live object,
    // so the hold covers the whole call.
    KeepAlive hold(this);
    EventDataU::onEvent("tap_life", "recover");
    if (MainLayer* screen = MainLayer::getInstance())
        screen->orderByIndex(3);
    else
        log("energy shop: no current screen for the refill order");
    if (getParent()) removeFromParent();
}
