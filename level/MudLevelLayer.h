// MudLevelLayer: the level screen of mud mode (mode 2). The board's mud surfaces
// ("surface_02", each with hit points) take a hit whenever a piece on them is crashed; one
// goal widget counts the hits still needed, and the level is won when it reaches 0.
#pragma once

#include "level/BaseGameLayer.h"

class MudLevelLayer : public BaseGameLayer {
public:
    void settimescale(float scale) override { BaseGameLayer::settimescale(scale); }
    // Five backdrops instead of the level screen's backdrop and cat.
    void initLevelMode(BaseLevelInfo* level) override;
    // The goal widget with the sum of the mud's hit points; no banner.
    void customerEnter() override;
    void updateStep() override {}
    void onCrash(int reason, GameTile* tile) override;
    int getLeftValue() override;

    Customer* getGoal() const { return _goal; }
    const char* kind() const override { return "MudLevelLayer"; }

    // The hit points of the board's mud surfaces, summed.
    static int mudHitPoints(GameManage* board);

protected:
    friend class BaseGameLayer;
    MudLevelLayer() = default;

    Customer* _goal = nullptr;
};
