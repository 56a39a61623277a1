// The out-of-moves popups: _OutMoves, their shared part (an 8-second countdown during which
// five more moves can be bought with coins, dearer at each popup of the level, or got once
// per level for a rewarded video), OutMovesLayer for ordinary levels and OutMovesBossLayer
// for boss levels. A relive is posted to the level screen as a message (MSG_KIND_RELIVE);
// closing the popup or letting the countdown run out opens the failed popup.
#pragma once

#include "level/GameStateLayer.h"

#include <string>

namespace engine {
namespace ui {
class TextAtlas;
class Widget;
} // namespace ui
} // namespace engine

class _OutMoves : public GameStateLayer {
public:
    bool init(BaseGameLayer* level, int type) override;
    // The close button and the end of the countdown.
    void onClickClose(engine::Ref* sender) override;

    // --- Virtual operations added, in slot order ------------------------------------------
    virtual void onClickFreeRelieve(engine::Ref* sender);
    virtual void successVideoAd();
    // Shows the relive-by-video button exactly when the video is ready (nothing schedules it).
    virtual void checkVideoAd(float dt);

    void onClickBuy(engine::Ref* sender);
    // 20, 40, 60, 80, then 100 coins, by the out-of-moves popups shown in this level.
    int getReliveCost() const;
    static int reliveCostFor(int reliveCount);
    int getSecondsLeft() const { return _secondsLeft; }
    bool isCounting() const;

    void startCountdown(engine::ui::TextAtlas* label);
    void stopCountdown();

protected:
    _OutMoves() = default;
    // The buttons of a layout; `costLabel` names the buy button's price, `countedReadiness`
    // whether the video's daily count is consulted.
    void setUpButtons(const char* costLabel, bool countedReadiness);
    void tick(float dt);
    // Posts the relive message and closes.
    void relive(int paid);

    int _countdownSound = -1;
    engine::ui::TextAtlas* _countdownLabel = nullptr;
    int _secondsLeft = 8;
    engine::ui::Widget* _reliveButton = nullptr;
};

class OutMovesLayer : public _OutMoves {
public:
    virtual bool init(BaseGameLayer* level);
    bool init(BaseGameLayer* level, int) override { return init(level); }
    const char* kind() const override { return "OutMovesLayer"; }

protected:
    friend class GameStateLayer;
    OutMovesLayer() = default;
};

class OutMovesBossLayer : public _OutMoves {
public:
    virtual bool init(BaseGameLayer* level);
    bool init(BaseGameLayer* level, int) override { return init(level); }
    const char* kind() const override { return "OutMovesBossLayer"; }

protected:
    friend class GameStateLayer;
    OutMovesBossLayer() = default;
    engine::ui::Widget* _hpText = nullptr;
    engine::ui::Widget* _buyButton = nullptr;
};
