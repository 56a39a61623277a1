// GameWinLayer: the won popup: the score and stars with their celebration, the energy and
// cat coins the stars earn, a doubled cat-coin reward for a rewarded video (from level 15,
// about one win in five once a reward was doubled), the interstitial of "level_win" by its
// "startLevel" and "intervalLevel", and the way on to the next level or back to the map.
#pragma once

#include "level/GameStateLayer.h"

#include <string>

namespace engine {
class ParticleSystem;
namespace ui {
class TextAtlas;
class Widget;
} // namespace ui
} // namespace engine

class GameWinLayer : public GameStateLayer {
public:
    virtual bool init(BaseGameLayer* level);
    bool init(BaseGameLayer* level, int) override { return init(level); }
    void setGameStateData(T_GameStateData& data) override;
    void onEnter() override { GameStateLayer::onEnter(); }
    void onExit() override { GameStateLayer::onExit(); }

    void onClickNext(engine::Ref* sender);
    void onClickDoubleVideo(engine::Ref* sender);
    void onClickShare(engine::Ref* sender);
    void successVideoAd();
    // Hides the double-reward button once its video is not ready (nothing schedules it).
    void checkVideoAd(float dt);

    // The double-reward button is offered: level above 14, no reward doubled yet (stored
    // "LevelWinDouble" 0) or a one-in-five draw, and the video ready.
    static bool offersDouble(int level);
    // The interstitial opens after level `level`, by the ad position's parameters (3 and 1
    // when empty; an interval below 1 counts as 1).
    static bool opensInterstitial(int level, const std::string& startLevel, const std::string& intervalLevel);

    const char* kind() const override { return "GameWinLayer"; }

protected:
    friend class GameStateLayer;
    GameWinLayer() = default;
    void restartFireworks();

    engine::ui::Widget* _doubleButton = nullptr;
    engine::ui::Widget* _nextButton = nullptr;
    engine::ui::TextAtlas* _scoreLabel = nullptr;
    engine::ParticleSystem* _fireworks[2] = {nullptr, nullptr};
};
