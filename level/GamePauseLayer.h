// GamePauseLayer: the pause popup: resume, restart or leave the level (both counted as a
// failed level by the statistics).
#pragma once

#include "level/GameStateLayer.h"

class GamePauseLayer : public GameStateLayer {
public:
    virtual bool init(BaseGameLayer* level);
    bool init(BaseGameLayer* level, int) override { return init(level); }
    void onEnter() override;
    void onExit() override { GameStateLayer::onExit(); }

    void onClickRestart(engine::Ref* sender);
    void onClickGoback(engine::Ref* sender);
    void onClickResume(engine::Ref* sender);

    const char* kind() const override { return "GamePauseLayer"; }

protected:
    friend class GameStateLayer;
    GamePauseLayer() = default;
    // Reports the level as failed with its score.
    void reportFail() const;
    int _levelNumber = 0;
};
