// ChestnutLevelLayer: the level screen of chestnut mode (mode 4). Chestnuts
// ("obstacle_14_01") brought down to the board's exits are collected; one goal widget counts
// those still to deliver, the level is won when none is left, and the layer steers how many
// chestnuts the generators put on the board (at most FlushMax at once, never more than still
// needed, and one forced in when the board has none and some are still needed).
#pragma once

#include "level/BaseGameLayer.h"

class ChestnutLevelLayer : public BaseGameLayer {
public:
    void settimescale(float scale) override { BaseGameLayer::settimescale(scale); }
    // Three backdrops instead of the level screen's backdrop and cat.
    void initLevelMode(BaseLevelInfo* level) override;
    // The goal widget with the chestnuts to deliver; no banner.
    void customerEnter() override;
    void updateStep() override {}
    void onCollect(GameTile* tile, int count) override;
    std::string onCreateObject() override;
    std::string onCreateObjectEx(const engine::Vec2& cell, std::string fallType, std::string fallCube,
                                 std::string fallProb, int fallNum, int chestnutArray) override;
    int getLeftValue() override;
    bool isCustomType(TileType& type) override;

    Customer* getGoal() const { return _goal; }
    int getChestnutSlot() const { return _chestnutSlot; }
    const char* kind() const override { return "ChestnutLevelLayer"; }

    // How often a generator's chestnut beyond the limit is asked again before a plain fruit
    // stands in (a generator offering nothing else would otherwise be asked without end).
    static constexpr int kMaxReasks = 32;

protected:
    friend class BaseGameLayer;
    ChestnutLevelLayer() = default;

    // Steps 1 to 3 of both generators: the decay and the forced chestnut ("" when none).
    std::string forcedChestnut(bool noRules);
    // Step 4: asks `ask` again while its chestnut would go over the limit.
    std::string limited(const std::function<std::string()>& ask);

    Customer* _goal = nullptr;
};
