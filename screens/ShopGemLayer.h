// ShopGemLayer: a shower of 40 gem pictures flying up the screen along curved paths (two
// waves of 20, one bending left and one right); the gems stay where their paths end and
// the layer never removes itself: its holder takes it away.
//
//   auto* gems = new ShopGemLayer();
//   if (gems->init()) { gems->autorelease(); screen->addChild(gems, 3); } else delete gems;
#pragma once

#include "platform/engine/scene/Layer.h"

class ShopGemLayer : public engine::Layer {
public:
    static constexpr int kGems = 40;

    ShopGemLayer() = default;
    bool init() override;
    const char* kind() const override { return "ShopGemLayer"; }
};
