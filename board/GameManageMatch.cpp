// Matches: the search (forwarded to MatchSearch), one crash wave, the special piece a group
// makes and where, the square's destination, and the increase counters.
#include "board/GameManage.h"

#include "board/BoardFx.h"
#include "board/BoardRefs.h"
#include "board/BoardTags.h"
#include "board/BoardTimings.h"
#include "board/BossPig.h"
#include "board/CrashDelegate.h"
#include "board/FruitObject.h"
#include "board/GameSurface.h"
#include "board/MatchSearch.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

using namespace engine;

// Plays one wave of matches. checkAllCrash finds the matched pieces, splits them into groups, lets
// each group hit its neighbours and then crashes the group itself. Fruit groups go through
// crashShapedFruits, which may turn one piece into a special one or send the effect to a fruit
// elsewhere on the board. The searches are forwarded to MatchSearch, and _swapPair decides where a
// special piece appears after a swap.
PieceList GameManage::getShapeCrashObjects() const {
    return MatchSearch::getShapeCrashObjects(*this);
}
// The second argument is ignored; the search starts from the piece alone.
PieceList GameManage::getCrashObjectsOf(GameObject* piece, const Vec2&) const {
    return MatchSearch::getCrashObjectsOf(*this, piece);
}
std::vector<PieceList> GameManage::devideObjects(const PieceList& list) const {
    return MatchSearch::devideObjects(list);
}
PieceList GameManage::devideOnce(GameObject* start, const PieceList& list) const {
    return MatchSearch::devideOnce(start, list);
}
int GameManage::checkEffectType(const PieceList& group) const {
    return MatchSearch::checkEffectType(group);
}
GameObject* GameManage::_getCentre(const PieceList& group) const {
    return MatchSearch::_getCentre(group);
}
int GameManage::_getEffectType(const GameObject* piece) const {
    return MatchSearch::_getEffectType(piece);
}
PieceList GameManage::getCollisionObjects(const PieceList& group) const {
    return MatchSearch::getCollisionObjects(*this, group);
}

// Fruits outside the current matches lose their count, while matched ones keep it. With no match
// on the board nothing is reset. The counts are raised in checkAllCrash.
void GameManage::resetIncreaseObjects() {
    PieceList matched = getShapeCrashObjects();
    if (matched.empty()) return;
    std::unordered_set<const GameObject*> in(matched.begin(), matched.end());
    for (auto& [tag, p] : getAllObjects())
        if (auto* fruit = dynamic_cast<FruitObject*>(p); fruit && !in.count(p)) fruit->resetIncrease();
}

// Picks among the plain fruits that are neither crashing nor in the group, and returns null if
// there are none. lrand48 gives no negative numbers, so the remainder is a valid index.
GameObject* GameManage::_getRandomBaseFruit(const PieceList& group) {
    PieceList candidates;
    for (auto& [tag, p] : getAllObjects()) {
        const TileType& t = p->getTileType();
        if (t.isFruit() && t.secondeValue() != "11" && t.thirdValue() == "01" && !isCrashing(p) &&
            std::find(group.begin(), group.end(), p) == group.end())
            candidates.push_back(p);
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(lrand48()) % candidates.size()];
}

// Prefers a touchable piece of exactly the given type. If there is none, a plain fruit of another
// type may be taken, and the result is null only if that search fails too.
GameObject* GameManage::_getTianDest(const std::string& name, const PieceList& group) {
    PieceList candidates;
    for (auto& [tag, p] : getAllObjects())
        if (p->isType(name) && p->canTouch() && !isCrashing(p) &&
            std::find(group.begin(), group.end(), p) == group.end())
            candidates.push_back(p);
    if (candidates.empty()) return _getRandomBaseFruit(group);
    return candidates[static_cast<size_t>(lrand48()) % candidates.size()];
}

// Crashes one fruit group and returns how long that takes. When the shape earns a special piece, p
// is the piece that becomes it, and the others slide towards it. For a plain shape p stays null
// and all pieces crash where they are.
float GameManage::crashShapedFruits(const PieceList& group) {
    const float d = DURATION_CRASH;
    const int t = checkEffectType(group);
    if (_delegate) _delegate->onShapeCrash(t, static_cast<int>(group.size()));
    GameObject* p = nullptr;
    if (t != MatchSearch::ShapeNone) {
        auto inGroup = [&](GameObject* q) { return std::find(group.begin(), group.end(), q) != group.end(); };
        // After a swap the special piece appears at a swapped piece, the first of the pair having
        // priority. If neither is in this group, p stays null and the group makes no special
        // piece. Without a pair the centre of the group is used.
        if (_swapPair.size() == 2) {
            if (inGroup(_swapPair[0]))
                p = _swapPair[0];
            else if (inGroup(_swapPair[1]))
                p = _swapPair[1];
        } else {
            p = _getCentre(group);
        }
    }
    std::string newType;
    if (p) {
        TileType type = p->getTileType();
        switch (t) {
        case MatchSearch::ShapeLine:
            // Index 2 is the third part of the type name, as the indexes count from 0. Pieces at
            // (4,1) and (4,2) differ in y and give "02"; (1,4) and (2,4) share it and give "03".
            type.setValueOf(2, group[0]->getPosY() != group[1]->getPosY() ? "02" : "03");
            break;
        case MatchSearch::ShapeRainbow:
            type.setValueOf(1, "11");
            type.setValueOf(2, "01");
            break;
        case MatchSearch::ShapeCross:
            type.setValueOf(2, "04");
            break;
        case MatchSearch::ShapeSquare: {
            TileType plain = p->getTileType();
            // The search needs the plain type, so the third part is reset in case p is already a
            // special piece.
            plain.setValueOf(2, "01");
            GameObject* dest = _getTianDest(plain.toString(), group);
            if (dest) {
                TileType destType = dest->getTileType();
                destType.setValueOf(2, (lrand48() % 2) ? "03" : "02");
                const std::string destName = destType.toString();
                Node* particle = BoardFx::createParticle("particle/fashelizi.plist");
                particle->setPosition(cellCentre(group[0]->getPos()));
                particle->runAction(Sequence::create(MoveTo::create(d, cellCentre(dest->getPos())), RemoveSelf::create(), nullptr));
                addChild(particle, 10);
                if (Sprite* s = dest->getSprite()) {
                    auto held = BoardRefs::hold(dest);
                    // The change waits for d, the flight time of the particle, so both end
                    // together. By then the destination may have been crashed or replaced, so its
                    // cell is checked again.
                    s->runAction(Sequence::create(DelayTime::create(d), CallFunc::create([this, held, destName] {
                                                      if (getObjectOf(held->getPos()) == held.get())
                                                          transformObject(held.get(), DURATION_TRANSFORM, destName);
                                                  }),
                                                  nullptr));
                }
                p = nullptr; // every group piece crashes in place
            }
            break;
        }
        default:
            break;
        }
        // In the square case the type is still p's own here. It is passed on only if no
        // destination was found, because otherwise p is null by now.
        newType = type.toString();
    }
    if (p) crashObject(p, d, 1, newType, "");
    for (GameObject* q : group) {
        if (q == p) continue;
        crashObject(q, d, 1, "", "");
        if (p && q->canTouch()) {
            Sprite* qs = q->getSprite();
            Sprite* ps = p->getSprite();
            if (qs && ps) {
                // The slide lasts as long as the crash, so the pieces reach p just as they go.
                Action* slide = MoveTo::create(d, ps->getPosition());
                slide->setTag(BoardTags::GatherSlide);
                qs->runAction(slide);
            }
        }
    }
    return d;
}

// Starts one wave and returns whether anything was set off. False means that no group crashed and
// no pending automatic crash fired.
bool GameManage::checkAllCrash() {
    float last = DURATION_CRASH;
    PieceList matched = getShapeCrashObjects();
    const std::vector<PieceList> groups = devideObjects(matched);
    // The groups hold plain pointers to these pieces, and crashing one group may take pieces off
    // the board, so all of them are kept alive until the loop is over.
    BoardRefs::retainAll(matched);
    bool crashedSomething = false;
    for (const PieceList& group : groups) {
        GameObject* first = group[0];
        const std::string firstType = first->getType();
        for (GameObject* n : getCollisionObjects(group)) {
            // An earlier hit in this wave may have removed the neighbour or put another piece in
            // its cell.
            if (getObjectOf(n->getPos()) != n) continue;
            const TileType& nt = n->getTileType();
            GameTop* cover = topAt(n->getPos());
            // A cover that reacts to hits takes the hit first, whatever lies beneath it. A cover
            // that doesn't react leaves the choice to the type of the piece.
            if (cover && cover->isCrashCollisionEnable()) {
                crashCollisionFromChess(n, DURATION_CRASH, "", firstType);
            } else if (nt.isFruit()) {
                auto* fruit = dynamic_cast<FruitObject*>(n);
                // Only plain fruits of a listed type count up, by 1 for each group they touch: a
                // fruit beside two groups gains 2 in one wave.
                if (fruit && nt.thirdValue() == "01")
                    for (const TileType& inc : _increaseTypes)
                        if (nt.equals(inc)) fruit->setIncrease(fruit->getIncrease() + 1);
            } else if (nt.secondeValue() == "38") {
                for (BossPig* pig : pigsContaining(n)) crashBossPig(pig, DURATION_CRASH, 2);
            } else if (nt.secondeValue() == "18") {
                crashSnake(n, last);
            } else {
                crashCollisionFromChess(n, DURATION_CRASH, "", firstType);
            }
        }
        // Non-fruit groups have no shapes and crash as they are. Groups of "06" are left standing,
        // though their neighbours have already been hit above.
        if (first->getTileType().isFruit()) {
            last = crashShapedFruits(group);
            crashedSomething = true;
        } else if (first->getTileType().secondeValue() != "06") {
            crashObjects(group, 1);
            crashedSomething = true;
        }
    }
    BoardRefs::releaseAll(matched);
    const bool rowFired = _autoCrashPending && autoCrashObjects();
    // A wave whose only groups are left alone (jellies) starts nothing: otherwise such a
    // line would hold the board in an endless wave.
    if (crashedSomething || rowFired) {
        if (_record) _record->setLock(true);
        // If the longest crash lasts D and D is also DURATION_CRASH, the record stays locked for
        // 2D + 0.01 s.
        const float wait = std::max(DURATION_CRASH + 0.01f, last) + DURATION_CRASH;
        scheduleOnce([this](float) {
            if (_record) _record->setLock(false);
        },
                     wait, "crashObjects");
        return true;
    }
    return false;
}
