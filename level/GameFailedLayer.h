// GameFailedLayer: the failed popup: the sad cat, what was still wanted (the goals left, or
// a boss level's damage items), another try, or back to the level map.
#pragma once

#include "level/GameStateLayer.h"

class GameFailedLayer : public GameStateLayer {
public:
    virtual bool init(BaseGameLayer* level);
    bool init(BaseGameLayer* level, int) override { return init(level); }
    void onClickClose(engine::Ref* sender) override;

    void onClickTryAgain(engine::Ref* sender);
    void onClickHelp(engine::Ref* sender);
    // Fills "Image_bg_collects" with the items the level still wanted.
    void addCollectInfo();

    const char* kind() const override { return "GameFailedLayer"; }

protected:
    friend class GameStateLayer;
    GameFailedLayer() = default;
};
