// EnergyShopLayer: energy when it runs short. The three energy packs (items 8, 9 and 10:
// +5, +15, +30) are used at once when the player owns one, or bought with cat coins through
// the tool purchase popup (the cat-coin shop when the cat coins are short); the refill
// buys coin order 3 (+30 energy) and closes the popup, whatever its outcome.
//
//   auto* shop = new EnergyShopLayer();
//   if (shop->init()) { shop->autorelease(); screen->addChild(shop, 33333, 104); } else delete shop;
//
// The popup keeps no state: each refresh reads the stored pack counts again. A pack the
// tool table does not price is not sold.
#pragma once

#include "foundation/UIBaseLayer.h"
#include "screens/LifeToken.h"

namespace engine {
namespace ui {
class Layout;
}
} // namespace engine

class EnergyShopLayer : public UIBaseLayer {
public:
    static EnergyShopLayer* create();
    EnergyShopLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "EnergyShopLayer"; }

    void initUI();
    void onClickUseOrBuy(engine::Ref* sender);
    void onClickOk(engine::Ref* sender);

    // The energy a pack adds when used: 5, 15 or 30; 0 for any other id.
    static int packEnergy(int packId);

private:
    engine::ui::Layout* _root = nullptr;
    LifeToken _life;
};
