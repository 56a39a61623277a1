// BossLevelLayer: the level screen of boss mode (mode 5). A boss monster (BossMonster)
// stands over the boss's area of the board; collected items of its damage types hurt it,
// and every few moves it attacks, turning plain fruits into obstacles or covering them. The
// level is won when its hit points reach 0.
#pragma once

#include "level/BaseGameLayer.h"

#include <string>
#include <utility>
#include <vector>

class BossMonster;

namespace engine {
namespace ui {
class LoadingBar;
class TextBMFont;
} // namespace ui
} // namespace engine

class BossLevelLayer : public BaseGameLayer {
public:
    void settimescale(float scale) override;
    void initLevelMode(BaseLevelInfo* level) override;
    // The boss comes, the board is locked for 1.2 s and the hit-point bar fills.
    void customerEnter() override;
    void updateStep() override;
    void onCrash(int reason, GameTile* tile) override { BaseGameLayer::onCrash(reason, tile); }
    void onCollect(GameTile* tile, int count) override;
    void onUpdate() override;
    int getLeftValue() override;
    bool isCustomType(TileType& type) override;
    virtual void onKillBoss();

    // The attack: the first attack group's items land on the board.
    void bossAttack();
    void shakeChessObjects();
    void setHp();
    void customerWin();
    void setAttactFlag(bool flag) { _attackFlag = flag; }

    BossMonster* getMonster() const { return _monster; }
    const engine::Rect& getBossArea() const { return _bossArea; }
    int getHoldCounter() const { return _hold; }
    const std::vector<std::vector<std::string>>& getAttackGroups() const { return _attackGroups; }
    const std::vector<std::pair<int, engine::Vec2>>& getPriorityCells() const { return _priority; }
    const std::vector<std::pair<int, engine::Vec2>>& getNoAttackCells() const { return _noAttack; }
    // The cells and item names the last attack chose, sorted.
    const std::vector<std::pair<engine::Vec2, std::string>>& getLastAttack() const { return _lastAttack; }
    engine::ui::LoadingBar* getHpBar() const { return _hpBar; }
    engine::ui::TextBMFont* getHpText() const { return _hpText; }
    const char* kind() const override { return "BossLevelLayer"; }

protected:
    friend class BaseGameLayer;
    BossLevelLayer() = default;

    engine::Rect _bossArea;
    BossMonster* _monster = nullptr;
    engine::ui::LoadingBar* _hpBar = nullptr;
    engine::ui::TextBMFont* _hpText = nullptr;
    int _hold = 0;
    std::vector<std::vector<std::string>> _attackGroups;
    std::vector<std::pair<int, engine::Vec2>> _priority;
    std::vector<std::pair<int, engine::Vec2>> _noAttack;
    std::vector<std::pair<engine::Vec2, std::string>> _lastAttack;
    bool _attackFlag = false;
};
