// BossMonster: the boss of a boss level, a node over the boss's area of the board. It holds
// the boss's hit points (the real value, lowered at once by each hit, and the shown value
// the bar follows when a hit lands), attacks every few moves, and plays its skeleton's
// animations; when its dying animation ends it hides and calls its dead callback once.
//
//   BossMonster* boss = BossMonster::create(record, layer, 150);
//   boss->setDeadFunc([layer] { layer->onKillBoss(); });
//   boss->hurt(tile);          // true when no hit points are left
#pragma once

#include "platform/engine/scene/Node.h"

#include <functional>

class BossLevelInfo;
class BossLevelLayer;
class GameTile;
class TileType;

namespace engine {
namespace skeleton {
class SkeletonAnimation;
class TrackEntry;
} // namespace skeleton
} // namespace engine

class BossMonster : public engine::Node {
public:
    // The boss's animations; each plays on the track of its index.
    enum BossSkeletonIdx { come = 0, attack_, dead, hit, stand, yun };

    // Null without a record.
    static BossMonster* create(BossLevelInfo* level, BossLevelLayer* layer, int startHp);
    virtual bool init(BossLevelInfo* level, BossLevelLayer* layer, int startHp);
    // After each move, with the moves left: added moves put the next attack later.
    virtual void updateStep(int moves);

    // A collected item hits the boss; true when no hit points are left after it.
    bool hurt(GameTile* tile);
    // The shown hit points as a whole percentage of the record's (class 2: the raw value).
    int getHpPercent() const;
    float getHp() const { return _hp > 0 ? _hp : 0; }
    float getShownHp() const { return _shownHp; }
    // With `match`, the index of the damage type that hurts most for this item, else -1.
    int getCustomerIndex(TileType& type, bool match) const;
    void setDeadFunc(std::function<void()> f) { _deadFunc = std::move(f); }
    void attack();
    void getAttackFlag(int moves);
    // Whether the last getAttackFlag started an attack.
    bool attackStarted() const { return _attackStarted; }
    void hurtCall();
    void setAnimation(BossSkeletonIdx index, bool loop);
    void addAnimation(int track, int index, bool loop);

    int getAttackThreshold() const { return _attackThreshold; }
    int getAttackArmed() const { return _attackArmed; }
    BossSkeletonIdx getCurrent() const { return _current; }
    engine::skeleton::SkeletonAnimation* getSkeleton() const { return _skeleton; }
    static const char* nameOf(int index);
    const char* kind() const override { return "BossMonster"; }

private:
    BossMonster() = default;
    void onAnimationEnd(int track);

    BossLevelLayer* _layer = nullptr;
    BossLevelInfo* _level = nullptr;
    std::function<void()> _deadFunc;
    float _shownHp = 0;
    float _hp = 0;
    int _classify = 1;
    int _attackThreshold = 0;
    int _attackArmed = -1;
    BossSkeletonIdx _current = stand;
    int _lastMoves = -1;
    engine::skeleton::SkeletonAnimation* _skeleton = nullptr;
    bool _attackStarted = false;
};
