// GameTargetTip: the banner that slides across the screen when a level opens, showing the
// number of moves (with a boss backdrop in boss levels). While it is up it swallows every
// touch; it removes itself after 2 s, and the level screen starts play when it has left
// the stage.
//
//   GameTargetTip* tip = GameTargetTip::create(LEVEL_MODE_ORDER, 25);
//   screen->addChild(tip, 500, 1000);
//   tip->setOnExitCallback([screen] { ... });
#pragma once

#include "foundation/BaseLevelInfo.h"
#include "foundation/UIBaseLayer.h"
#include "level/ftue/TouchListener.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class GameTargetTip : public UIBaseLayer, public TouchListener {
public:
    static GameTargetTip* create(LevelModeType mode, int steps);
    ~GameTargetTip() override;

    virtual bool init(LevelModeType mode, int steps);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    const char* kind() const override { return "GameTargetTip"; }

private:
    GameTargetTip() = default;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
};
