// GameStateLayer: the base and factory of the popups that end or interrupt a level: out of
// moves (0), won (1), failed (2) and pause (3). The level screen creates them as its
// children; they call back into it to restart, leave or continue the level.
//
//   GameStateLayer* won = GameStateLayer::create(screen, GameStateLayer::TYPE_WON);
//   T_GameStateData data{score, stars, energy};
//   won->setGameStateData(data);
//   screen->addChild(won, 100);
#pragma once

#include "foundation/UIBaseLayer.h"

#include <functional>
#include <memory>

class BaseGameLayer;

namespace engine {
namespace ui {
class Widget;
}
} // namespace engine

// What the won popup shows: the score, the stars (0 to 3) and the energy of those stars.
struct T_GameStateData {
    int score = 0;
    int stars = 0;
    int energy = 0;
};

class GameStateLayer : public UIBaseLayer {
public:
    enum { TYPE_OUT_OF_MOVES = 0, TYPE_WON = 1, TYPE_FAILED = 2, TYPE_PAUSE = 3 };

    // Out of moves (the boss variant on a boss level), won, failed or pause; null for any
    // other type or when the popup cannot be set up.
    static GameStateLayer* create(BaseGameLayer* level, int type);
    ~GameStateLayer() override;

    // --- Virtual operations, in slot order ------------------------------------------------
    virtual bool init(BaseGameLayer* level, int type);
    // Won and failed: back to the level map; the others close.
    virtual void onClickClose(engine::Ref* sender);
    virtual void setGameStateData(T_GameStateData& data) { _data = data; }

    void onEnter() override;
    int getType() const { return _type; }
    BaseGameLayer* getLevel() const { return _level; }
    const T_GameStateData& getGameStateData() const { return _data; }
    engine::ui::Widget* getRoot() const { return _root; }
    const char* kind() const override { return "GameStateLayer"; }

protected:
    GameStateLayer() = default;
    // Loads the popup's layout as its root; false when the file holds none.
    bool loadRoot(const char* path);
    // A callback for an ad result that may arrive after the popup is gone: it runs `f` only
    // while the popup lives.
    std::function<void()> whileAlive(std::function<void()> f) const;
    // "level_%d" of the level number.
    std::string levelEvent() const;
    int levelNumber() const;

    engine::ui::Widget* _root = nullptr;
    BaseGameLayer* _level = nullptr;
    int _type = 0;
    T_GameStateData _data;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
