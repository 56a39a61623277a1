// IceCandyLevelLayer: the level screen of ice-candy mode (mode 3). Candies (IceCandy) lie
// under the ice surfaces of the board, one per object of the map's "hide" group; breaking
// the ice of all the cells of a candy frees it, and the freed candy flies to the first goal
// widget that still wants one. The level is won when no widget wants anything more.
#pragma once

#include "level/BaseGameLayer.h"

class IceCandy;

class IceCandyLevelLayer : public BaseGameLayer {
public:
    void settimescale(float scale) override { BaseGameLayer::settimescale(scale); }
    void initLevelMode(BaseLevelInfo* level) override;
    void customerEnter() override { BaseGameLayer::customerEnter(); }
    void updateStep() override {}
    void onCollect(GameTile* tile, int count) override;
    void onUpdate() override;
    // The candies not yet freed.
    int getLeftValue() override { return static_cast<int>(_candies.size()); }
    // A 1-by-1 candy on a moving conveyor's cell rides to `cell`.
    void onConvey(GameConveyor* conveyor, const engine::Vec2& cell, bool jump) override;

    const std::vector<IceCandy*>& getCandies() const { return _candies; }
    int getWinFlag() const { return _winFlag; }
    const char* kind() const override { return "IceCandyLevelLayer"; }

protected:
    friend class BaseGameLayer;
    IceCandyLevelLayer() = default;

    std::vector<IceCandy*> _candies;
    int _winFlag = -1;
};
