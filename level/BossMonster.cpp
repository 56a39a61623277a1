// The boss monster: hit points, damage look-up, attacks on their cool-down, animations.
#include "level/BossMonster.h"

#include "board/GameManage.h"
#include "board/GameTile.h"
#include "board/ObjectHelper.h"
#include "board/TileType.h"
#include "core/Log.h"
#include "foundation/BaseLevelInfo.h"
#include "foundation/Common.h"
#include "foundation/SkeletonAnimationEx.h"
#include "level/BossLevelLayer.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/actions/ActionsSpline.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {

// Keeps two hit-point values: hurt() lowers _hp at once, and hurtCall() copies it to _shownHp when
// the hit lands, either straight away or after the item's picture has flown to the boss. An attack
// from getAttackFlag() needs a hurt() call since the previous check, which arms it, and a move
// count equal to _attackThreshold; updateStep() shifts that threshold when moves are added.
// _current is the state that ties the animations together: setAnimation() consults it before
// switching, and onAnimationEnd() uses it to choose what follows.
const char* const kJson = "armatureSpin/bossZhu/zhu2_Export/zhu.json";
const char* const kAtlas = "armatureSpin/bossZhu/zhu2_Export/zhu.atlas";

skeleton::SkeletonAnimation* makeSkeleton() {
    return dynamic_cast<skeleton::SkeletonAnimation*>(SkeletonAnimationEx::getInstance()->create(kJson, kAtlas, 1));
}

// lrand48() modulo `range`, 0 (logged) when the range is empty.
long offsetIn(int range) {
    if (range <= 0) {
        kelvo::log("BossMonster: boss area too small for the hit offset; offset 0");
        return 0;
    }
    return lrand48() % range;
}

} // namespace

BossMonster* BossMonster::create(BossLevelInfo* level, BossLevelLayer* layer, int startHp) {
    return initOrNull(new BossMonster(), [&](BossMonster* m) { return m->init(level, layer, startHp); });
}

// The order of the names must match BossSkeletonIdx, because the enum value is both the index here
// and the track number. An index outside 0 to 5 gives an empty name instead of reading past the
// array.
const char* BossMonster::nameOf(int index) {
    static const char* const names[] = {"come", "attack", "dead", "hit", "stand", "yun"};
    return index >= 0 && index <= 5 ? names[index] : "";
}

bool BossMonster::init(BossLevelInfo* level, BossLevelLayer* layer, int startHp) {
    if (!level || !Node::init()) return false;
    _level = level;
    _layer = layer;
    setContentSize(Size(210, 210));
    _skeleton = makeSkeleton();
    if (_skeleton) {
        _skeleton->setAnchorPoint(Vec2(0.5f, 0.5f));
        _skeleton->setContentSize(Size(210, 210));
        _skeleton->setPosition(210 / 2 + 90, 210 / 2 - 15);
        // The track number is the animation's enum value, so the end event tells onAnimationEnd()
        // which animation finished.
        _skeleton->setCompleteListener([this](skeleton::TrackEntry* e) {
            if (e) onAnimationEnd(e->getTrackIndex());
        });
        addChild(_skeleton);
        _skeleton->setAnimation(stand, nameOf(stand), true);
    }
    _current = stand;
    _classify = level->getClassify();
    // A startHp of 1 or more replaces the record's hit points, while 0 or less means the full
    // value. getHpPercent() still divides by the record's value, so a boss started at 150 of 400
    // shows 38 percent.
    _shownHp = startHp >= 1 ? static_cast<float>(startHp) : level->getHP();
    _hp = _shownHp;
    // The threshold is counted in moves left, not moves made: 20 steps with a start cool-down of 3
    // put the first attack at 17 moves left.
    _attackThreshold = level->getStep() - level->getAtkCDStart();
    return true;
}

int BossMonster::getHpPercent() const {
    if (_classify == 2) return static_cast<int>(std::ceil(_shownHp));
    const float full = _level ? _level->getHP() : 0;
    if (full <= 0) {
        kelvo::log("BossMonster: a boss level without hit points; 0 percent");
        return 0;
    }
    // Rounding up keeps a wounded boss above zero: 0.4 of 300 hit points still shows 1 percent.
    return static_cast<int>(std::ceil(_shownHp / full * 100));
}

int BossMonster::getCustomerIndex(TileType& type, bool match) const {
    if (!match || !_level) return -1;
    const auto& types = _level->getDamageTypes();
    const auto& values = _level->getDamageValues();
    const std::string full = type.toString();
    int best = -1;
    float bestValue = 0;
    for (size_t i = 0; i < types.size() && i < values.size(); ++i) {
        // The strict comparison, starting from 0, means an entry without positive damage is not
        // chosen, and the first of two equal entries wins. The loop ends with the shorter list, so
        // an unpaired type or value is ignored.
        if (ObjectHelper::objectTypeOfName(types[i]) == full && values[i] > bestValue) {
            best = static_cast<int>(i);
            bestValue = values[i];
        }
    }
    return best;
}

bool BossMonster::hurt(GameTile* tile) {
    if (_hp <= 0) return true;
    // Arms the next getAttackFlag(). This comes before the null check, so a call without a tile
    // arms the attack too, though it does no damage.
    if (_attackArmed < 0) _attackArmed = 0;
    if (!tile) return false;
    const int i = getCustomerIndex(tile->getTileType(), true);
    if (i >= 0 && _hp > 0) {
        // The real value drops before any flight starts, so the return value and later hits
        // already count this one. It stops at 0 when the damage is larger than what is left.
        _hp = std::max(0.0f, _hp - _level->getDamageValues()[i]);
        if (tile->getTileType().firstValue() != "fruit") {
            hurtCall();
        } else if (Sprite* picture = ObjectHelper::getObjectSpByType(tile->getType()); picture && _layer) {
            const Vec2 from = _layer->convertTileToLayerPos(tile->getPos());
            const Vec2 bend = from + Vec2(50, 50);
            const Vec2 to = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
            // Flight time grows with the distance from the bend at 500 units a second plus 0.1,
            // but is at least 0.6 seconds: 400 units take 0.9, while 200 would give 0.5 and are
            // raised to 0.6.
            const float t = std::max(0.6f, to.distance(bend) / 500 + 0.1f);
            PointArray* path = PointArray::create(3);
            path->addControlPoint(from);
            path->addControlPoint(bend);
            path->addControlPoint(to);
            picture->setPosition(from);
            picture->setScale(0.9333334f);
            // The hit is shown after the spline ends and before the picture removes itself. The
            // callback uses this boss, so the boss must outlive the flight.
            picture->runAction(Spawn::create(
                Sequence::create(CardinalSplineTo::create(t, path, 0), CallFunc::create([this] { hurtCall(); }),
                                 RemoveSelf::create(), nullptr),
                RotateBy::create(t, -360), nullptr));
            Node* host = _layer->getParent() ? _layer->getParent() : _layer;
            host->addChild(picture, 20);
        } else {
            hurtCall();
        }
    }
    return _hp <= 0;
}

void BossMonster::hurtCall() {
    // Takes _hp as it stands at landing, not the damage of one item. With two pictures in the air,
    // the first to land already shows both hits.
    _shownHp = _hp;
    setAnimation(hit, false);
    if (_shownHp <= 0) {
        _shownHp = 0;
        // A negative threshold stops updateStep() from moving it again.
        _attackThreshold = -1;
        setAnimation(dead, false);
    }
    if (_layer) _layer->setHp();
}

void BossMonster::setAnimation(BossSkeletonIdx index, bool loop) {
    // Dying is final, so a picture that lands later cannot restart an animation. An attack gives
    // way to dying alone; a hit during an attack still lowers the shown value but plays no
    // animation and no spark.
    if (_current == dead) return;
    if (_current == attack_ && index != dead) return;
    _current = index;
    if (_skeleton) {
        _skeleton->clearTracks();
        _skeleton->setAnimation(index, nameOf(index), loop);
    }
    if (index == come && _layer) {
        BossLevelLayer* layer = _layer;
        runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([layer] {
                                       Common::shake(layer, 10, 0.055f, 0.85f, false);
                                       layer->shakeChessObjects();
                                   }),
                                   nullptr));
    }
    if (index == hit) {
        if (skeleton::SkeletonAnimation* spark = makeSkeleton()) {
            const Size s = getContentSize();
            // For the 210 by 210 area the range is 105 - 35 = 70, so the spark lies up to 69 to
            // either side of the centre and 0 to 69 above it.
            long r1 = offsetIn(static_cast<int>(s.width / 2 - 35));
            if (lrand48() % 2) r1 = -r1;
            const long r2 = offsetIn(static_cast<int>(s.height / 2 - 35));
            spark->setPosition(s.width / 2 + r1, s.height / 2 + r2);
            spark->setAnimation(100, "shouji", false);
            // The spark has its own skeleton and listener, so its end never reaches
            // onAnimationEnd().
            spark->setCompleteListener([spark](skeleton::TrackEntry*) {
                spark->runAction(RemoveSelf::create());
            });
            addChild(spark);
        }
    }
    // Without a skeleton nothing would ever end: each animation ends at once.
    if (!_skeleton && !loop) {
        const int track = index;
        scheduleOnce([this, track](float) { onAnimationEnd(track); }, 0, "bossAnimationEnd");
    }
}

void BossMonster::addAnimation(int, int index, bool) {
    _current = static_cast<BossSkeletonIdx>(index);
    if (_skeleton) _skeleton->clearTracks();
}

void BossMonster::onAnimationEnd(int track) {
    // An end event from an animation that has since been replaced is ignored, so it cannot push
    // the boss back to standing.
    if (track != _current) return;
    switch (_current) {
    case come:
    case hit:
    case yun: setAnimation(stand, true); break;
    case attack_:
        _current = stand; // the attack's lock is released
        setAnimation(stand, true);
        break;
    case dead:
        setVisible(false);
        if (_deadFunc) {
            // The callback is moved out and cleared before it runs, so it fires once even if it
            // leads back here, and it may set a new one.
            auto f = std::move(_deadFunc);
            _deadFunc = nullptr;
            f();
        }
        break;
    default: break;
    }
}

void BossMonster::attack() {
    setAnimation(attack_, false);
    BossLevelLayer* layer = _layer;
    if (!layer) return;
    // The blow falls 0.8 seconds into the animation. It is scheduled on the layer and captures the
    // layer alone, so it does not depend on the boss still existing.
    layer->scheduleOnce(
        [layer](float) {
            layer->bossAttack();
            Common::shake(layer, 10, 0.055f, 0.85f, false);
        },
        0.8f, "bossAttack");
}

void BossMonster::getAttackFlag(int moves) {
    _attackStarted = false;
    if (_attackArmed < 0 || _hp <= 0) return;
    if (moves == _attackThreshold) {
        // The next attack is counted from this one: at 17 moves left with a cool-down of 4, the
        // threshold becomes 13.
        _attackThreshold = moves - (_level ? _level->getAtkCD() : 0);
        attack();
        _attackStarted = true;
    }
    // Disarms after each armed check, whether or not it attacked, so the next check needs a new
    // hurt().
    _attackArmed = -1;
}

void BossMonster::updateStep(int moves) {
    // The first call just records the count, since there is nothing to compare it with yet.
    if (_lastMoves < 0) {
        _lastMoves = moves;
        return;
    }
    // Keeps the distance to the next attack when moves are added: going from 12 to 17 moves left
    // turns a threshold of 10 into 15. Spent moves leave it alone.
    if (moves > _lastMoves && _attackThreshold >= 0) _attackThreshold += moves - _lastMoves;
    _lastMoves = moves;
}
