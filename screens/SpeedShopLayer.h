// SpeedShopLayer: the quick charge: 220 coins sold as offer 40, shown at the fixed prices of
// 1800 and 2500 cents. Gift slot 2 opens it (the map's coin button, a short purse), and so
// does a coin order the coins do not cover, which hands it the order's retry as `onDone`.
//
//   auto* shop = SpeedShopLayer::create([] { retryOrder(); });
//   screen->addChild(shop, 33363);
//
// `onDone` runs once, when the popup leaves the stage, however it closes (its close button,
// a delivered purchase, its parent going away).
#pragma once

#include "foundation/UIBaseLayer.h"
#include "screens/LifeToken.h"

#include <functional>

namespace engine {
namespace ui {
class Layout;
}
} // namespace engine

class SpeedShopLayer : public UIBaseLayer {
public:
    static SpeedShopLayer* create(std::function<void()> onDone = nullptr);
    SpeedShopLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "SpeedShopLayer"; }

    void onClickGet(engine::Ref* sender);

    // What the opener runs when the popup has gone; emptied when it runs.
    std::function<void()> m_onDone;

private:
    engine::ui::Layout* _root = nullptr;
    LifeToken _life;
};
