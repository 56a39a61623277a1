// RewardBuyAllGemLayer: the shower of 21 gems that follows the card-flip reward's buy-all
// offer: each gem flies to the coin counter and adds 20 coins when it arrives; the layer
// goes after 1.97 s, so the last gem (2.0 s) never arrives: 20 gems, 400 coins in all.
//
//   auto* shower = new RewardBuyAllGemLayer();
//   if (shower->init()) { shower->autorelease(); screen->addChild(shower, 33333); } else delete shower;
//
// Each arrival adds its step to the coins the profile holds then, so coins that change
// while the gems fly (a purchase, a reward) are kept. The shower swallows every touch.
#pragma once

#include "platform/engine/scene/Layer.h"

class RewardBuyAllGemLayer : public engine::Layer {
public:
    RewardBuyAllGemLayer() = default;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    const char* kind() const override { return "RewardBuyAllGemLayer"; }

    // One gem has arrived.
    void showGemLabelEffect();

    float getShownCoins() const { return _shownCoins; }

private:
    float _shownCoins = 0;
    float _step = 20;
};
