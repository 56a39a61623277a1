// RewardGemLayer: the gem reveal of the card the player chose in the card-flip reward: a
// turning circle, the gem animation and the card's amount. A tap anywhere turns all the
// other cards of the RewardLayer beneath it (its parent) and removes the reveal.
//
//   auto* gems = new RewardGemLayer();
//   if (gems->init(amount)) { gems->autorelease(); cards->addChild(gems, 22); } else delete gems;
//
// The reveal swallows every touch while it shows. Without its layout it shows the gem and
// the amount alone.
#pragma once

#include "platform/engine/scene/Layer.h"

namespace engine {
class Label;
}

class RewardGemLayer : public engine::Layer {
public:
    RewardGemLayer() = default;

    virtual bool init(int count);
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    const char* kind() const override { return "RewardGemLayer"; }

    engine::Label* getCountLabel() const { return _countLabel; }

private:
    engine::Label* _countLabel = nullptr;
};
