// SnakeLevelLayer: the level screen of snake mode (mode 6): order mode's customers and win,
// a hit-point bar for the snake that crawls over the board, and an instant fail when a
// coconut (an item numbered 30) is collected. Collected items are handed to the customers
// as in order mode.
#pragma once

#include "level/OrderLevelLayer.h"

namespace engine {
namespace ui {
class LoadingBar;
class TextBMFont;
} // namespace ui
} // namespace engine

class SnakeLevelLayer : public OrderLevelLayer {
public:
    void initLevelMode(BaseLevelInfo* level) override;
    void customerEnter() override;
    void onCrash(int reason, GameTile* tile) override;
    void onCollect(GameTile* tile, int count) override;

    engine::ui::LoadingBar* getHpBar() const { return _hpBar; }
    engine::ui::TextBMFont* getHpText() const { return _hpText; }
    const char* kind() const override { return "SnakeLevelLayer"; }

protected:
    friend class BaseGameLayer;
    SnakeLevelLayer() = default;

    engine::ui::LoadingBar* _hpBar = nullptr;
    engine::ui::TextBMFont* _hpText = nullptr;
};
