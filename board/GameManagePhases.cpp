// The per-move obstacle phases and their helpers: idle sprites snapped to their cells, the
// landing-bounce wait, oil cans throwing covers, snakes crawling and eating, hits on snakes
// and boss pigs, and chestnuts leaving at exits.
#include "board/GameManage.h"

#include "board/BoardFx.h"
#include "board/BoardRefs.h"
#include "board/BoardTimings.h"
#include "board/BossPig.h"
#include "board/CrashDelegate.h"
#include "board/CrashRecord.h"
#include "board/GameSurface.h"
#include "board/ObjectHelper.h"
#include "board/Snake.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {
// Runs the obstacles' turns and the hits they take. checkOilCan and checkSnake change the state,
// start animations and return true if something began, in which case they have locked the board
// and set a timer to unlock it. The end steps of the animations run later, so they hold references
// to their pieces and check that each is still in its cell. This flag makes the cans wait for one
// call of checkOilCan before they throw.
bool s_oilFlag = false; // shared by every board, kept across levels
} // namespace

bool GameManage::getOilFlag() {
    return s_oilFlag;
}
void GameManage::setOilFlag(bool flag) {
    s_oilFlag = flag;
}

// Sprites with a running action are left alone, since a new position would disturb their movement.
void GameManage::resetAllObjPos() {
    for (auto& [tag, p] : getAllObjects()) {
        Sprite* s = p->getSprite();
        if (s && s->getNumberOfRunningActions() == 0) s->setPosition(spritePositionAt(p->getPos(), s->getAnchorPoint()));
    }
}

// The bounce is recognised by an action whose tag equals the sprite's own tag. Sprites without a
// tag are skipped.
bool GameManage::isObjectShakeing() {
    for (auto& [tag, p] : getAllObjects()) {
        Sprite* s = p->getSprite();
        if (s && s->getTag() != Node::INVALID_TAG && s->getActionByTag(s->getTag())) return true;
    }
    return false;
}

// --- Oil cans ------------------------------------------------------------------------------------

bool GameManage::checkOilCan() {
    // The first call only sets the flag; cans can throw from the next call on, until setOilFlag
    // clears it again.
    if (!s_oilFlag) {
        s_oilFlag = true;
        return false;
    }
    PieceList candidates, cans;
    for (auto& [tag, p] : getAllObjects()) {
        const TileType& t = p->getTileType();
        // Targets are plain fruits that can fall and be touched and have no cover yet.
        if (p->canFall() && p->canTouch() && t.isFruit() && t.secondeValue() != "11" && t.thirdValue() == "01" &&
            !hasTopAt(p->getPos()))
            candidates.push_back(p);
        if (t.isObstacle() && t.secondeValue() == "16") cans.push_back(p);
    }
    // With fewer than 12 possible targets the cans don't throw at all.
    if (candidates.size() < 12 || cans.empty()) return false;
    bool threw = false;
    for (GameObject* can : cans) {
        if (candidates.empty()) break;
        const size_t i = static_cast<size_t>(lrand48()) % candidates.size();
        const Vec2 target = candidates[i]->getPos();
        // A chosen target leaves the list, so two cans can't throw at the same cell.
        candidates.erase(candidates.begin() + static_cast<long>(i));
        threw = true;
        Node* node = _getNode(nodeNameOf(can));
        if (!node) continue;
        BoardFx::setAnimation(node, "youtong", false);
        const Vec2 from = cellCentre(can->getPos());
        // The board runs this sequence, so it doesn't depend on the can's node. The cover lands
        // after 0.5 + 0.1 + 0.6 = 1.2 s. Both cells are copied in, because the local variables are
        // gone by then.
        runAction(Sequence::create(
            DelayTime::create(0.5f), CallFunc::create([this, from, target] {
                Sprite* cover = ObjectHelper::getObjectSpByType("top_01_01");
                if (!cover) cover = Sprite::create();
                cover->setName("oilThrow");
                cover->setPosition(from);
                cover->setScale(0.2f);
                Node* trail = BoardFx::createParticle("armatureSpin/youtong/lizi/wz.plist");
                trail->setPosition(Vec2(cover->getContentSize().width / 2, cover->getContentSize().height / 2));
                cover->addChild(trail, 22);
                addChild(cover, 30);
                cover->runAction(Sequence::create(
                    DelayTime::create(0.1f),
                    Spawn::create(ScaleTo::create(0.6f, 1.0f), MoveTo::create(0.6f, cellCentre(target)), nullptr),
                    CallFunc::create([this, target] {
                        // The flying sprite is only for show; the real cover is inserted here, on
                        // landing, and it locks whichever piece is in the cell at that moment.
                        if (auto* top = dynamic_cast<GameTop*>(insertGameTile(target, "top_01_01")))
                            lockObjectOfTopType(getObjectOf(target), top);
                    }),
                    RemoveSelf::create(), nullptr));
            }),
            nullptr));
    }
    if (!threw) return false;
    lock();
    scheduleOnce([this](float) { unlock(); }, DURATION_OIL_CAN + 0.1f, "Guozhihu");
    return true;
}

// --- Snakes --------------------------------------------------------------------------------------

bool GameManage::checkSnake() {
    bool moved = false;
    // Works on a copy, so changes to _snakes during the loop can't upset it.
    const std::vector<Snake*> snakes = _snakes;
    for (Snake* snake : snakes) {
        // A snake that was hit misses this turn: the mark is removed and its counter stands still.
        if (snake->isHit()) {
            snake->setHit(false);
            continue;
        }
        // The counter runs down to 1 and is then reloaded, and the reload is the turn to move.
        // With a CD of 3 it goes 3, 2, 1, 3, so the snake moves on every third call.
        if (snake->getCounter() <= 1)
            snake->setCounter(snake->getCD());
        else
            snake->setCounter(snake->getCounter() - 1);
        if (snake->getCounter() != snake->getCD()) continue;
        const std::vector<Vec2>& path = snake->getPath();
        if (path.empty()) continue;
        const int previous = snake->getPathIndex();
        // At the end of the path the index stops at the last cell. The target then equals the
        // snake's own cell, and it stays there.
        const int index = std::min(previous + 1, static_cast<int>(path.size()) - 1);
        const Vec2 target = path[static_cast<size_t>(index)];
        const Vec2 from = snake->getPos();
        if (target == from) continue;
        // A covered piece is out of reach: the snake waits until the cover is gone.
        if (hasTopAt(target) || !isValidPos(target)) continue;
        snake->setPathIndex(index);
        const Vec2 d = target - from;
        // Quarter turns for the node: down is 0, left is 1 (90 degrees), up is 2 (180) and right
        // is 3 (270).
        const int dir = d.y < 0 ? 0 : d.x < 0 ? 1 : d.y > 0 ? 2 : 3;
        Node* node = _getNode(nodeNameOf(snake));
        moved = true;
        if (!node) continue;
        node->setRotation(static_cast<float>(dir * 90));
        // The step away from the start of the path leaves a different body piece than all later
        // steps.
        const std::string trailType = previous != 0 ? "obstacle_19_01" : "obstacle_20_01";
        Sprite* trail = ObjectHelper::getObjectSpByType(trailType);
        if (!trail) trail = Sprite::create();
        trail->setPosition(cellCentre(from));
        // This sprite only fills the cell during the move; land replaces it with a real body
        // piece.
        trail->setName("snakeTrail");
        _objectOverlay->addChild(trail, node->getLocalZOrder() - 1);
        auto heldTrail = BoardRefs::hold(trail);
        auto heldSnake = BoardRefs::hold(static_cast<GameObject*>(snake));
        GameObject* prey = getObjectOf(target);
        auto heldPrey = BoardRefs::hold(prey);
        // The order matters: the prey must free the target cell before the snake moves in, and the
        // snake must leave its old cell before the body piece is put there.
        auto land = [this, heldSnake, heldPrey, heldTrail, target, from, trailType] {
            auto* s = static_cast<Snake*>(heldSnake.get());
            // The prey may have gone or been replaced during the move; then nothing is removed
            // here.
            if (heldPrey && getObjectOf(target) == heldPrey.get()) {
                const bool report = heldPrey->getTileType().secondeValue() == "30";
                removeTile(heldPrey.get(), report);
            }
            if (getObjectOf(s->getPos()) == s) {
                shiftObjectTo(s, target);
                if (GameObject* body = insertObject(from, trailType)) s->addBody(body);
            }
            heldTrail->removeFromParent();
        };
        Sprite* ss = snake->getSprite();
        if (!ss) {
            // Without a sprite there is nothing to animate, so the step is completed at once.
            land();
            continue;
        }
        const Vec2 goal = spritePositionAt(target, ss->getAnchorPoint());
        if (prey && prey->getSprite()) {
            Sprite* ps = prey->getSprite();
            const int state = snake->getHpState();
            ss->runAction(Sequence::create(
                CallFunc::create([this, heldPrey, ps, node, target, state] {
                    // If another piece has taken the cell, neither the shrinking nor the attack
                    // animation is played.
                    if (getObjectOf(target) != heldPrey.get()) return;
                    ps->stopAllActions();
                    ps->setAnchorPoint(Vec2(0.5f, 0.5f));
                    ps->setPosition(cellCentre(target));
                    ps->runAction(Sequence::create(DelayTime::create(0.1f), ScaleTo::create(0.6f, 0.01f), nullptr));
                    BoardFx::setAnimation(node, "shet_attack", false);
                    BoardFx::addAnimation(node, "shet_dj" + std::to_string(state), true);
                }),
                DelayTime::create(0.1f), MoveTo::create(0.5f, goal), CallFunc::create(land), nullptr));
        } else {
            ss->runAction(Sequence::create(MoveTo::create(0.5f, goal), CallFunc::create(land), nullptr));
        }
    }
    if (!moved) return false;
    lock();
    // The longest move takes 0.1 + 0.5 = 0.6 s, so the lock outlasts it.
    scheduleOnce([this](float) { unlock(); }, 0.9f, "Tanchishe");
    return true;
}

// Takes one hp per call. While some is left, the snake plays its hit animation and the delegate is
// told; at 0 the snake and its body crash together. Pieces that aren't snakes and snakes already
// crashing are ignored.
void GameManage::crashSnake(GameObject* piece, float delay) {
    auto* snake = dynamic_cast<Snake*>(piece);
    if (!snake || isCrashing(snake)) return;
    // Makes checkSnake skip this snake's next turn.
    snake->setHit(true);
    snake->setHp(snake->getHp() - 1);
    if (snake->getHp() > 0) {
        if (Node* node = _getNode(nodeNameOf(snake))) {
            const std::string state = std::to_string(snake->getHpState());
            BoardFx::clearTracks(node);
            BoardFx::setAnimation(node, "shet_sj" + state, false);
            BoardFx::addAnimation(node, "shet_dj" + state, true);
        }
        if (_delegate) _delegate->onCrash(0, snake);
        return;
    }
    auto it = std::find(_snakes.begin(), _snakes.end(), snake);
    if (it != _snakes.end()) {
        _snakes.erase(it);
        // Gives back the reference that belonged to the list. The held one below keeps the snake
        // alive while its parts are crashed.
        snake->release();
    }
    std::vector<GameObject*> parts{snake};
    for (GameObject* b : snake->getBody()) parts.push_back(b);
    auto hold = BoardRefs::hold(static_cast<GameObject*>(snake));
    for (GameObject* p : parts) {
        // Body pieces may already have left the board or be crashing on their own, so each is
        // checked before its sequence starts.
        if (getObjectOf(p->getPos()) != p || !p->getSprite() || isCrashing(p)) continue;
        p->setCrashEffect(true);
        p->setCrashCollision(true);
        setCrashRecord(p->getSprite(), "", 2);
        runCrashSequence(p, delay, true);
    }
}

// --- Boss pigs, exits ------------------------------------------------------------------------------

void GameManage::crashBossPig(BossPig* pig, float, int reason) {
    if (!pig) return;
    GameObject* anchor = nullptr;
    for (GameObject* p : pig->getPieces())
        if (hasPropertiesOf("object", p->getPos())) {
            anchor = p;
            break;
        }
    if (!anchor || isCrashing(anchor) || !anchor->getSprite()) return;
    setCrashRecord(anchor->getSprite(), "", reason);
    auto held = BoardRefs::hold(anchor);
    // The end step only, on the next action step: the record marks the pig as hit for the
    // rest of this wave, so every hit of the wave gives one report.
    anchor->getSprite()->runAction(CallFunc::create([this, held] { crashObjectFunc(held.get()); }));
}

// Sends a piece of this one type away when it stands on an exit cell. The result is true both when
// its departure starts and when it is already under way, so repeated calls don't start it twice.
bool GameManage::checkLiziCollected(GameObject* piece) {
    if (_exitCells.empty() || !piece || !piece->isType("obstacle_14_01")) return false;
    if (std::find(_exitCells.begin(), _exitCells.end(), piece->getPos()) == _exitCells.end()) return false;
    Sprite* s = piece->getSprite();
    if (!s) return false;
    if (isCrashing(piece)) return true; // already leaving
    setCrashRecord(s, "", 0);
    auto held = BoardRefs::hold(piece);
    s->runAction(Sequence::create(DelayTime::create(DURATION_CRASH), CallFunc::create([this, held] {
                                      if (Sprite* sp = held->getSprite()) sp->setUserObject(nullptr);
                                      // The piece may have left its cell during the wait; then the
                                      // tile there now is left alone.
                                      if (getObjectOf(held->getPos()) == held.get()) removeTile(held.get(), true);
                                  }),
                                  nullptr));
    return true;
}
