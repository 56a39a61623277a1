// ToolMaskLayer: laid over the level screen while a booster that needs a target is chosen.
// It highlights the booster's button and lets touches through only over the board (y from
// 200 to 850); a touch anywhere else takes the mask away (0.05 s later), and the level
// screen drops the booster when the mask leaves the stage.
//
//   ToolMaskLayer* mask = ToolMaskLayer::create(4, hammerButton);
//   screen->addChild(mask, 999, 999);
#pragma once

#include "level/ftue/TouchListener.h"
#include "platform/engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class ToolMaskLayer : public engine::Layer, public TouchListener {
public:
    static ToolMaskLayer* create(int tag, engine::Node* button);
    ~ToolMaskLayer() override;

    virtual bool init(int tag, engine::Node* button);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    const engine::Rect& getPassRect() const { return _passRect; }
    const char* kind() const override { return "ToolMaskLayer"; }

private:
    ToolMaskLayer() = default;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    engine::Rect _passRect;
};
