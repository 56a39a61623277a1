// Boss mode: the damage cups, the boss's entry and hit-point bar, hurting it, its attacks on
// their cool-down, the board shake and the win when it dies.
#include "level/BossLevelLayer.h"

#include "board/GameManage.h"
#include "board/GameSurface.h"
#include "board/GameTile.h"
#include "board/ObjectHelper.h"
#include "core/Log.h"
#include "foundation/Common.h"
#include "level/AnimalCat.h"
#include "level/BossMonster.h"
#include "level/LevelUi.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/TextBMFont.h"

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace engine;

namespace {

std::string percentText(int p) { return std::to_string(p) + "%"; }

// (int)(lrand48() / 2^31 * (count - 0.0001)).
size_t drawIndex(size_t count) {
    // lrand48() stays below 2^31, so the quotient is below 1 and the result never reaches count:
    // with 3 entries the product stays under 2.9999 and the index is 0, 1 or 2. A count of 0 also
    // gives 0, so callers must make sure the list isn't empty.
    return static_cast<size_t>(lrand48() / 2147483648.0 * (static_cast<double>(count) - 0.0001));
}

// Map properties may hold a number or its text. Text that isn't a number becomes 0 through atoi.
int intOf(const Value& v) { return v.getType() == Value::Type::STRING ? std::atoi(v.asString().c_str()) : v.asInt(); }

} // namespace

void BossLevelLayer::settimescale(float scale) {
    BaseGameLayer::settimescale(scale);
    // The skeleton gets the inverse of the screen's scale: 2 gives 0.5. A scale of 0 has no
    // inverse, so the skeleton then runs at 1.
    if (_monster && _monster->getSkeleton()) _monster->getSkeleton()->setTimeScale(scale != 0 ? 1 / scale : 1);
}

void BossLevelLayer::initLevelMode(BaseLevelInfo* level) {
    BaseGameLayer::initLevelMode(level);
    Node* panel = LevelUi::find<Node>(_hud, "tableCollect");
    if (panel) panel->removeAllChildren();
    Node* frame = LevelUi::find<Node>(_hud, "ImgBossHp");
    if (frame) frame->setVisible(false);
    _hpBar = LevelUi::find<ui::LoadingBar>(frame, "ProgressBar_blood");
    _hpText = LevelUi::find<ui::TextBMFont>(frame, "BitmapLabel_blood");
    if (_hpBar) _hpBar->setPercent(100);
    if (_hpText) _hpText->setString("100%");
    auto* boss = dynamic_cast<BossLevelInfo*>(level);
    // This is the layer's own copy, because bossAttack() erases groups from it as the level goes
    // on.
    if (boss) _attackGroups = boss->getATKTypes();

    // The damage cups.
    if (panel && boss) {
        panel->setPosition(152, 860);
        const Size size = panel->getContentSize();
        const auto& types = boss->getDamageTypes();
        // The row is centred on the panel with 80 between neighbours. Three types start at the
        // middle minus (1.5 - 0.5) * 80 = 80, so they stand at -80, 0 and +80 from the middle.
        float x = size.width / 2 - (static_cast<float>(types.size()) / 2 - 0.5f) * 80;
        for (const std::string& name : types) {
            // An empty name ends the list, while a type that isn't a fruit is only passed over.
            // The latter doesn't advance x, so it leaves no gap in the row.
            if (name.empty()) break;
            const std::string type = ObjectHelper::objectTypeOfName(name);
            if (TileType(type).firstValue() != "fruit") continue;
            if (Sprite* cup = Sprite::create("ui/game/game_pan.png")) {
                cup->setPosition(x, 20);
                cup->setName("Cup_" + type);
                panel->addChild(cup, -16);
            }
            if (Sprite* picture = ObjectHelper::getObjectSpByName(name)) {
                picture->setPosition(x, size.height / 2);
                picture->setAnchorPoint(Vec2(0.5f, 0.5f));
                picture->setScale(0.7f);
                panel->addChild(picture, -16);
            }
            x += 80;
        }
    }

    // The attack cells.
    if (_board) {
        const Size cells = _board->getLayerSize();
        for (int x = 0; x < cells.width; ++x)
            for (int y = 0; y < cells.height; ++y) {
                const Vec2 cell(static_cast<float>(x), static_cast<float>(y));
                ValueMap p = _board->getPropertiesOf("ground", cell);
                auto it = p.find("atkPriority");
                if (it == p.end()) continue;
                // A negative priority puts the cell in _noAttack, zero or more makes it a
                // preferred target. A cell without the property is in neither list, and one cell
                // is never in both.
                const int priority = intOf(it->second);
                (priority < 0 ? _noAttack : _priority).emplace_back(priority, cell);
            }
        std::stable_sort(_priority.begin(), _priority.end(), sortVector);
    }
}

void BossLevelLayer::customerEnter() {
    BaseGameLayer::customerEnter();
    if (!_board) return;
    const Size cells = _board->getLayerSize();
    bool found = false;
    // The boss's rectangle comes from the first piece with second type value "38" whose cell also
    // has object properties. Such pieces without properties are passed over, and a missing key
    // counts as 0.
    for (int x = 0; x < cells.width && !found; ++x)
        for (int y = 0; y < cells.height && !found; ++y) {
            const Vec2 cell(static_cast<float>(x), static_cast<float>(y));
            GameObject* piece = _board->getObjectOf(cell);
            if (!piece || piece->getTileType().secondeValue() != "38") continue;
            ValueMap p = _board->getPropertiesOf("object", cell);
            if (p.empty()) continue;
            auto f = [&p](const char* k) { return p.count(k) ? p.at(k).asFloat() : 0.0f; };
            _bossArea = Rect(f("x"), f("y"), f("width"), f("height"));
            found = true;
        }

    auto* record = dynamic_cast<BossLevelInfo*>(_level);
    _monster = BossMonster::create(record, this, _target ? _target->getCounts() : 0);
    if (_monster) {
        const float s = _board->getScale();
        _monster->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The area is in the board's coordinates but the monster is a child of this layer. Its
        // centre is therefore converted and its size multiplied by the board's scale: a width of
        // 200 at scale 0.5 becomes 100.
        _monster->setPosition(
            _board->convertToWorldSpace(Vec2(_bossArea.getMidX(), _bossArea.getMidY())));
        _monster->setContentSize(Size(_bossArea.size.width * s, _bossArea.size.height * s));
        addChild(_monster, _board->getLocalZOrder());
        // The monster reports its death through this callback, which starts the win.
        _monster->setDeadFunc([this] { onKillBoss(); });
        _monster->setVisible(true);
        _monster->setAnimation(BossMonster::come, true);
    }

    lockBoard();
    scheduleOnce([this](float) { unlockBoard(); }, 1.2f, "unlockChess");
    fillHpBar(_hpBar, _hpText, 0.2f, "bossbar");
}

void BossLevelLayer::updateStep() {
    const int m = getSteps();
    // Step 0 is left out here; onUpdate() passes it to the monster itself.
    if (m == 0) return;
    if (_monster) _monster->updateStep(m);
    if (_cat) _cat->updateStep(m);
}

// One collected tile can count as several hits. The hit points are checked before each of them, so
// the hits left over after the boss dies are dropped.
void BossLevelLayer::onCollect(GameTile* tile, int count) {
    BaseGameLayer::onCollect(tile, count);
    for (int k = 0; k < count; ++k) {
        if (!_monster || !tile || tile->getNormalType().empty() || _monster->getHp() <= 0) continue;
        // A hit that counts restarts the hold instead of adding to it. onUpdate() counts from 110
        // down to -1, so 111 updates are held back before the attack check and the base update run
        // again.
        if (_monster->hurt(tile)) _hold = 110;
    }
}

void BossLevelLayer::onUpdate() {
    // Eliminations go on during a hold; only the steps below it wait.
    updateEliminate();
    if (_hold >= 0) {
        --_hold;
        return;
    }
    const int m = getSteps();
    if (_monster) {
        // The attack flag is refreshed before it is read. Once an attack has started, the base
        // update is skipped for this round.
        _monster->getAttackFlag(m);
        if (_monster->attackStarted()) return;
        if (m == 0) _monster->updateStep(0);
    }
    BaseGameLayer::onUpdate();
}

int BossLevelLayer::getLeftValue() { return _monster ? _monster->getHpPercent() : 0; }

bool BossLevelLayer::isCustomType(TileType& type) {
    return _monster && _monster->getCustomerIndex(type, true) >= 0;
}

void BossLevelLayer::setHp() {
    if (!_monster) return;
    const int p = _monster->getHpPercent();
    if (_hpText) _hpText->setString(percentText(p));
    if (_hpBar) _hpBar->setPercent(static_cast<float>(p));
}

void BossLevelLayer::bossAttack() {
    // Cleared before the early returns, so an attack that doesn't take place leaves an empty
    // record. Those returns also keep the current group for the next try.
    _lastAttack.clear();
    if (!_board || _attackGroups.empty()) return;
    std::vector<GameObject*> fruits = getNormalFruitTiles(_noAttack, true);
    if (fruits.empty()) return;

    // A cell can be attacked when it holds a fruit with third value "01", other than fruit_11_01,
    // and has no cover on the top layer. The priority cells were listed at level start, so what
    // stands on them now has to be checked.
    auto plain = [this](const Vec2& cell) {
        GameObject* p = _board->getObjectOf(cell);
        if (!p) return false;
        const TileType& t = p->getTileType();
        return t.isFruit() && t.thirdValue() == "01" && p->getNormalType() != "fruit_11_01" &&
               !_board->getGameTileOf("top", cell);
    };
    std::vector<std::pair<Vec2, std::string>> pairs;
    std::vector<Vec2> chosen;
    std::set<size_t> drawn;
    for (const std::string& name : _attackGroups.front()) {
        std::vector<Vec2> candidates;
        int lowest = 0;
        // Keeps the attackable cells of the lowest priority. With priorities 2, 0, 0 the first
        // cell is dropped when the 0 appears and the two others remain. A low-priority cell that
        // isn't plain at the moment doesn't block the higher ones.
        for (const auto& [p, cell] : _priority) {
            if (!plain(cell)) continue;
            if (candidates.empty() || p < lowest) {
                if (p < lowest) candidates.clear();
                lowest = p;
            }
            if (p == lowest) candidates.push_back(cell);
        }
        Vec2 c(-1, -1);
        // This test also makes the redraw loop end: each earlier name took at most one cell, so at
        // least one candidate is still free. With 3 candidates the first three names draw from
        // them and a fourth falls back to the ordinary fruits.
        if (pairs.size() < candidates.size()) {
            size_t i;
            do {
                i = drawIndex(candidates.size());
            } while (std::find(chosen.begin(), chosen.end(), candidates[i]) != chosen.end());
            c = candidates[i];
        } else if (!fruits.empty()) {
            const size_t i = drawIndex(fruits.size());
            c = fruits[i]->getPos();
            // Removed so that a later name can't draw the same fruit again.
            fruits.erase(fruits.begin() + static_cast<long>(i));
        }
        // A fallback fruit may stand on a priority cell that is already taken. The name then gets
        // (-1, -1) and isn't placed, so two items never land on one cell.
        if (std::find(chosen.begin(), chosen.end(), c) != chosen.end()) c = Vec2(-1, -1);
        if (c.x >= 0) chosen.push_back(c);
        pairs.emplace_back(c, name);
    }
    // Ordering by x, y and name makes the record independent of the order of the draws. Unplaced
    // names have x -1, come first and are skipped below.
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        if (a.first.x != b.first.x) return a.first.x < b.first.x;
        if (a.first.y != b.first.y) return a.first.y < b.first.y;
        return a.second < b.second;
    });

    const float s = _board->getScale();
    const Vec2 from = _board->convertToWorldSpace(Vec2(_bossArea.getMidX(), _bossArea.getMidY()));
    for (const auto& [cell, name] : pairs) {
        if (cell.x < 0 || cell.y < 0) continue;
        _lastAttack.emplace_back(cell, name);
        const std::string type = ObjectHelper::objectTypeOfName(name);
        GameManage* board = _board;
        // Runs after this method has returned, so the board pointer, type and cell are captured by
        // value.
        auto change = CallFunc::create([board, type, cell] {
            // A type starting with "top" is a cover: the piece stays and is locked under it. Any
            // other type replaces the piece, so the old one is removed before the insert.
            if (type.rfind("top", 0) != 0) {
                board->removeObjectOf(cell);
                board->insertObject(cell, type);
            } else {
                GameTile* cover = board->insertGameTile(cell, type);
                board->lockObjectOfTopType(board->getObjectOf(cell), dynamic_cast<GameTop*>(cover));
            }
        });
        Sprite* flyer = SpriteFrameCache::getInstance()->getSpriteFrameByName(type + ".png")
                            ? Sprite::createWithSpriteFrameName(type + ".png")
                            : nullptr;
        if (!flyer) {
            // No picture: the change happens at once.
            runAction(change);
            continue;
        }
        flyer->setPosition(from);
        addChild(flyer, 20);
        flyer->setScale(0.3f);
        // The change comes after 0.3 + 3 * 0.04 = 0.42 s, when the flyer has landed and bounced,
        // and before the board is unlocked at 0.6 s. The move below runs alongside the first 0.3
        // s.
        flyer->runAction(Sequence::create(ScaleTo::create(0.3f, s), ScaleTo::create(0.04f, 1.17f * s),
                                          ScaleTo::create(0.04f, 0.87f * s), ScaleTo::create(0.04f, s), change,
                                          RemoveSelf::create(), nullptr));
        flyer->runAction(MoveTo::create(0.3f, convertTileToLayerPos(cell)));
    }
    _board->touchChess();
    lockBoard();
    scheduleOnce([this](float) { unlockBoard(); }, 0.6f, "bossAttackUnlock");
    // The last group is never erased, so it serves all further attacks: with two groups, the
    // second attack and those after it use the second group.
    if (_attackGroups.size() > 1) _attackGroups.erase(_attackGroups.begin());
}

void BossLevelLayer::shakeChessObjects() {
    if (!_board) return;
    const int h = static_cast<int>(_board->getLayerSize().height);
    for (const auto& entry : _board->getAllObjects()) {
        GameObject* piece = entry.second;
        if (!piece || !piece->getSprite()) continue;
        const int y = static_cast<int>(piece->getPos().y);
        Sprite* sprite = piece->getSprite();
        const float scale = sprite->getScale();
        // A wave that starts at the highest y, where the jump is also largest. On a board 9 high,
        // y 8 starts at once and rises 48, while y 0 waits 0.32 s and rises 32.
        auto* up = MoveBy::create(0.12f, Vec2(0, 32.0f + 2 * y));
        auto* action = Sequence::create(
            DelayTime::create((h - y - 1) * 0.04f),
            Spawn::create(Sequence::create(EaseOut::create(up, 2), EaseOut::create(up->reverse(), 2), nullptr),
                          Sequence::create(ScaleTo::create(0.12f, scale * 1.06f), ScaleTo::create(0.12f, scale),
                                           nullptr),
                          nullptr),
            nullptr);
        // The cover gets its own copy, since one action object can't drive two sprites; with the
        // same delay it moves together with its piece.
        if (GameTile* cover = _board->getGameTileOf("top", piece->getPos()))
            if (cover->getSprite()) cover->getSprite()->runAction(action->clone());
        sprite->runAction(action);
    }
}

void BossLevelLayer::customerWin() {
    _winTime = Clock::monotonicMillis();
    // Cuts short the hold left by a hit, so only one more update is held back.
    _hold = 0;
}

void BossLevelLayer::onKillBoss() {
    if (_board) {
        // The positions are gathered first, so that no piece is removed during the walk over the
        // board's objects.
        std::vector<Vec2> cells;
        for (const auto& entry : _board->getAllObjects())
            if (entry.second && entry.second->getTileType().secondeValue() == "38") cells.push_back(entry.second->getPos());
        for (const Vec2& c : cells) _board->removeObjectOf(c);
    }
    LevelUi::setVisible(_hud, "ImgBossHp", false);
    customerWin();
    if (setWillWin()) {
        scheduleOnce(
            [this](float) {
                // setWillWin() is called again after the delay, but only the first result decides
                // whether the pass animation is scheduled.
                setWillWin();
                showPassAnimation();
            },
            1.1f, "showPassAnimation");
    }
}
