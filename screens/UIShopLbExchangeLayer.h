// UIShopLbExchangeLayer: the gift-pack purchase popup of the shop's gift tab: one pack of
// "config/ShopGift.csv" with its price and contents, bought as a priced offer that is
// delivered at once (MainLayer::chargeByIndex), granted, and shown in a reward popup on the
// shop. A pack the table lacks is shown empty and not charged.
//
//   if (auto* popup = UIShopLbExchangeLayer::create(32)) shop->addChild(popup, 22);
#pragma once

#include "foundation/UIBaseLayer.h"
#include "screens/LifeToken.h"

namespace engine {
namespace ui {
class Layout;
}
} // namespace engine

class UIShopLbExchangeLayer : public UIBaseLayer {
public:
    static UIShopLbExchangeLayer* create(int packId);
    UIShopLbExchangeLayer();

    virtual bool init(int packId);
    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "UIShopLbExchangeLayer"; }

    void initUI();
    void onClickBuyItem(engine::Ref* sender);

    int getPackId() const { return _packId; }

private:
    engine::ui::Layout* _root = nullptr;
    int _packId = 0;
    LifeToken _life;
};
