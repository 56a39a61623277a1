// Crashing: the crash sequence of pieces, covers and surfaces (start step, wait, end step),
// the ranges of the special pieces, the hammer and the vortex, transformations, and removal
// with its report.
#include "board/GameManage.h"

#include "board/BoardFx.h"
#include "board/BoardRefs.h"
#include "board/BoardTags.h"
#include "board/BoardTimings.h"
#include "board/BossPig.h"
#include "board/CrashDelegate.h"
#include "board/CrashRecord.h"
#include "board/GameSurface.h"
#include "board/Snake.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {
// The crash mark is a CrashRecord hung on the sprite as its user object. A null sprite, no user
// object or one of another class all give null, which reads as not crashing.
CrashRecord* recordOf(const Sprite* s) {
    return s ? dynamic_cast<CrashRecord*>(s->getUserObject()) : nullptr;
}
} // namespace

// True from setCrashRecord until crashObjectFunc clears the sprite's user object, so it covers the
// whole wait between the start and end steps. A piece without a sprite cannot carry the mark.
bool GameManage::isCrashing(const GameObject* piece) const {
    return piece && recordOf(piece->getSprite()) != nullptr;
}

// This mark sits on the piece itself while the crash mark sits on its sprite, so one piece can
// carry both without either overwriting the other.
bool GameManage::hasTransformRecord(const GameObject* piece) const {
    return piece && dynamic_cast<TransformRecord*>(piece->getUserObject()) != nullptr;
}

GameTop* GameManage::topAt(const Vec2& cell) const {
    return dynamic_cast<GameTop*>(getGameTileOf("top", cell));
}

// Returns a list of its own, so a caller can loop over it while crashing a pig changes _bossPigs.
// A piece held by two pigs yields both.
std::vector<BossPig*> GameManage::pigsContaining(const GameObject* piece) const {
    std::vector<BossPig*> pigs;
    for (BossPig* pig : _bossPigs)
        if (pig->contains(piece)) pigs.push_back(pig);
    return pigs;
}

// Replaces whatever user object the sprite had. An empty turnInto makes the end step remove or
// damage the piece; any other value makes it transform the piece. The reason is passed to the
// delegate by the start step.
void GameManage::setCrashRecord(Sprite* sprite, const std::string& turnInto, int reason) {
    if (sprite) sprite->setUserObject(CrashRecord::create(turnInto, reason));
}

// The start step, a wait, the end step: on the item's sprite (a covered or a moving item
// stays where its sprite is).
void GameManage::runCrashSequence(GameTile* item, float delay, bool tagged) {
    Sprite* s = item ? item->getSprite() : nullptr;
    if (!s) return;
    // Both callbacks work from this hold because the item can leave the board during the wait. The
    // end steps therefore check the cell again before they change anything.
    auto held = BoardRefs::hold(item);
    Action* seq = Sequence::create(CallFunc::create([this, held] { crashEffectFunc(held.get()); }),
                                   DelayTime::create(delay),
                                   CallFunc::create([this, held] { crashObjectFunc(held.get()); }), nullptr);
    // crashFromChess looks for this tag to refuse a second sequence on the same sprite;
    // crashCollisionFromChess runs its sequence without it.
    if (tagged) seq->setTag(BoardTags::CrashSequence);
    s->runAction(seq);
}

// --- Pieces --------------------------------------------------------------------------------------

void GameManage::crashObject(GameObject* piece, float delay, int reason, const std::string& turnInto,
                             const std::string& cause) {
    // The isCrashing test ends chains. When two line pieces share a line, the first has its record
    // before its range reaches the second, so the second's range passes over it instead of firing
    // it again.
    if (!piece || isCrashing(piece)) return;
    // For this type the cause decides the range: it starts its own crash, then takes all pieces
    // gathered for the type in cause. A piece of the current swap pair is left alone here.
    if (piece->isType("fruit_11_01")) {
        if (std::find(_swapPair.begin(), _swapPair.end(), piece) != _swapPair.end()) return;
        crashFromChess(piece, delay, reason, "", cause);
        PieceList same = getObjectsOfType(TileType(cause));
        crashObjects(same, 3);
        if (!same.empty() && _delegate) _delegate->onSwapEffectCrash(piece, same.front());
        return;
    }
    if (!piece->isCrashEffectEnable()) return;
    crashFromChess(piece, delay, reason, turnInto, cause);
    // Under a cover only the cover was hit, so the piece must not fire its range. The cover is
    // still found here because its hit lands in a later action step, not during the call above.
    if (!piece->getTileType().isFruit() || topAt(piece->getPos())) return;
    PieceList range;
    const Vec2 cell = piece->getPos();
    // The variant picks the range: at cell (4, 6) variant 2 takes getObjectsOfLine(6) and variant
    // 3 takes getObjectsOfRow(4). Variants 5 and 6 return early because they schedule their own
    // crashes, and variants without a case crash alone.
    switch (piece->getTileType().variantNumber()) {
    case 2: range = getObjectsOfLine(static_cast<int>(cell.y)); break;
    case 3: range = getObjectsOfRow(static_cast<int>(cell.x)); break;
    case 4: range = getObjectsOfCross(cell); break;
    case 5:
        if (_elemEffectsEnabled) crashElemHammer(piece, delay, reason);
        return;
    case 6:
        if (_elemEffectsEnabled) crashElemVortex(piece, delay, reason);
        return;
    case 7: range = getObjectsOfDiagonal(cell, 2); break;
    default: return;
    }
    // The firing type travels as the cause, so a fruit_11_01 caught in the range knows which type
    // to gather. Hits go back through crashObject, which lets special pieces in the range fire in
    // turn.
    const std::string firing = piece->getType();
    for (GameObject* q : range)
        if (q != piece && q->isCrashEffectEnable()) crashObject(q, delay, 3, "", firing);
}

// Each piece passes the checks of crashObject on its own turn, so one already set crashing by an
// earlier piece's range is skipped. The empty cause means no firing type is handed on.
void GameManage::crashObjects(const PieceList& list, int reason) {
    for (GameObject* p : list) crashObject(p, DURATION_CRASH, reason, "", "");
}

// The order of the tests decides who takes the hit: a pig's piece, then a snake, then a cover, and
// only then the piece itself. A cover therefore does not shield the first two.
void GameManage::crashFromChess(GameObject* piece, float delay, int reason, const std::string& turnInto,
                                const std::string& cause) {
    (void)cause;
    if (!piece) return;
    const std::string type = piece->getType();
    if (type == "obstacle_38_01") {
        // The hit goes to the pigs and not to the piece, which gets no record here. The fixed
        // DURATION_CRASH is used in place of the caller's delay.
        for (BossPig* pig : pigsContaining(piece)) crashBossPig(pig, DURATION_CRASH, reason);
        return;
    }
    // A prefix test, so obstacle_18_01 and obstacle_18_02 both count as snake pieces.
    if (type.rfind("obstacle_18", 0) == 0) {
        crashSnake(piece, delay);
        return;
    }
    // The cover absorbs the hit: the piece gets no record and stays as it is, and the surface
    // below is not reached.
    if (GameTop* cover = topAt(piece->getPos())) {
        crashTopFromChess(cover, delay, reason);
        return;
    }
    Sprite* s = piece->getSprite();
    // The tag and the record are both checked because a collision crash sets a record but no tag.
    // Leaving before the surface call keeps a repeated hit from damaging the surface again.
    if (!s || s->getActionByTag(BoardTags::CrashSequence) || isCrashing(piece)) return;
    // Comes before the isCrashEffectEnable test, so a fruit that may not crash itself still passes
    // the hit to the surface below. Obstacles do not pass it on.
    if (piece->getTileType().isFruit()) crashSurfaceFromChess(piece->getPos(), delay, reason);
    if (!piece->isCrashEffectEnable()) return;
    setCrashRecord(s, turnInto, reason);
    runCrashSequence(piece, delay, true);
}

// A lighter hit than crashFromChess: it records reason 2, leaves the surface alone and does not
// single out pigs or snakes. A cover must allow collisions to be damaged by it.
void GameManage::crashCollisionFromChess(GameObject* piece, float delay, const std::string& turnInto,
                                         const std::string& cause) {
    (void)cause;
    if (!piece) return;
    if (GameTop* cover = topAt(piece->getPos())) {
        if (cover->isCrashCollisionEnable()) crashTopFromChess(cover, delay, 0);
        return; // a cover without the flag shields its piece
    }
    if (isCrashing(piece) || !piece->getSprite()) return;
    setCrashRecord(piece->getSprite(), turnInto, 2);
    runCrashSequence(piece, delay, false);
}

// --- Covers and surfaces -------------------------------------------------------------------------

void GameManage::crashTopFromChess(GameTop* cover, float delay, int) {
    // No CrashRecord is put on the cover's sprite, so the start step reports reason 0 when it
    // finds none. Two hits on one cover run side by side, and each takes a hit point if the cover
    // is still there.
    if (!cover || !cover->getSprite()) return;
    auto held = BoardRefs::hold(cover);
    cover->getSprite()->runAction(Sequence::create(CallFunc::create([this, held] { crashEffectFunc(held.get()); }),
                                                   DelayTime::create(delay),
                                                   CallFunc::create([this, held] { crashTopFunc(held.get()); }), nullptr));
}

void GameManage::crashTopFromChess(const Vec2& cell, float delay, int reason) {
    crashTopFromChess(topAt(cell), delay, reason);
}

void GameManage::crashTopFunc(GameTop* cover) {
    // An earlier hit may have removed the cover during the wait. Comparing with what now lies on
    // the cell makes the late hit do nothing, even if a new cover has been placed there.
    if (!cover || getGameTileOf("top", cover->getPos()) != cover) return;
    if (cover->getHp() > 0) cover->setHp(cover->getHp() - 1);
    if (cover->getHp() <= 0) {
        if (cover->getTileType().secondeValue() == "01") setOilFlag(false);
        // The unlock step is handed the cover, so it runs while the cover is still on the board;
        // removeTile must stay after it.
        unlockObjectOfTopType(getObjectOf(cover->getPos()), cover);
        removeTile(cover, true);
        return;
    }
    TileType t = cover->getTileType();
    // The type's third value mirrors the hit points: going from 2 to 1 writes "01", and the sprite
    // is then chosen from the new type. The leading zero gives two digits for 1 to 9.
    t.setValueOf(2, "0" + std::to_string(cover->getHp()));
    cover->setType(t.toString());
    setSpriteOf(cover->getPos(), cover->getNormalType());
    if (Sprite* s = cover->getSprite()) s->setVisible(true); // a cover that holds shows again
}

// A surfacecollect tile takes the hit first. An ordinary surface on the same cell is reached only
// by a hit that finds no surfacecollect there.
void GameManage::crashSurfaceFromChess(const Vec2& cell, float delay, int reason) {
    GameTile* surface = getGameTileOf("surfacecollect", cell);
    if (!surface) surface = getGameTileOf("surface", cell);
    crashSurfaceFromChess(surface, delay, reason);
}

void GameManage::crashSurfaceFromChess(GameTile* surface, float, int) {
    if (!surface || !surface->getSprite()) return;
    // The wait depends on the surface and not on the delay passed in: surface_01_01 waits 0.6
    // seconds, while surface_01_02 goes to its end step without a pause.
    const float wait = surface->getNormalType() == "surface_01_01" ? 0.6f : 0.0f;
    auto held = BoardRefs::hold(surface);
    surface->getSprite()->runAction(Sequence::create(CallFunc::create([this, held] { crashEffectFunc(held.get()); }),
                                                     DelayTime::create(wait),
                                                     CallFunc::create([this, held] { crashSurfaceFunc(held.get()); }),
                                                     nullptr));
}

// A surfacecollect tile goes at the first hit. Of the surfaces, only second values 01 and 02 lose
// hit points; others, such as 03, stay unchanged.
void GameManage::crashSurfaceFunc(GameTile* surface) {
    if (!surface) return;
    const TileType& t = surface->getTileType();
    if (t.isKind("surfacecollect")) {
        removeTile(surface, true);
        return;
    }
    auto* s = dynamic_cast<GameSurface*>(surface);
    if (!s || !t.isKind("surface") || (t.secondeValue() != "01" && t.secondeValue() != "02")) return;
    if (getGameTileOf("surface", s->getPos()) != s) return;
    if (s->getHp() > 0) s->setHp(s->getHp() - 1);
    if (s->getHp() < 1) {
        removeTile(s, true);
        return;
    }
    // The change is made on a copy because t is a const reference. A surface_01_02 left with one
    // hit point becomes surface_01_01.
    TileType nt = t;
    nt.setValueOf(2, "0" + std::to_string(s->getHp()));
    s->setType(nt.toString());
    setSpriteOf(s->getPos(), s->getNormalType());
    if (Sprite* sp = s->getSprite()) sp->setVisible(true);
}

// --- Start and end steps -------------------------------------------------------------------------

void GameManage::crashEffectFunc(GameTile* item) {
    if (!item) return;
    Sprite* s = item->getSprite();
    const CrashRecord* record = recordOf(s);
    const int reason = record ? record->getReason() : 0;
    const TileType& t = item->getTileType();
    const std::string layer = t.layerName();
    if (layer == "object") {
        auto* piece = dynamic_cast<GameObject*>(item);
        // The flag is asked again here, when the step runs. A piece without it is neither hidden
        // nor reported, though its end step still follows.
        if (!piece || !piece->isCrashEffectEnable()) return;
        // Only fruits are hidden, since an obstacle may survive the hit with fewer hit points. A
        // fruit in a gather slide stays visible so that its movement can be seen.
        if (t.isFruit() && s && !s->getActionByTag(BoardTags::GatherSlide)) s->setVisible(false);
    } else if (layer == "top") {
        const std::string n = t.secondeValue();
        // Covers 01 and 02 hide at any stage, but 03 hides only at stage 01. A hidden cover that
        // still has hit points is shown again by crashTopFunc.
        if (s && (n == "01" || n == "02" || (n == "03" && t.thirdValue() == "01"))) s->setVisible(false);
    } else if (layer == "surface") {
        if (s && t.secondeValue() == "01") s->setVisible(false);
    }
    if (_delegate) _delegate->onCrash(reason, item);
}

void GameManage::crashObjectFunc(GameTile* item) {
    auto* piece = dynamic_cast<GameObject*>(item);
    if (!piece) return;
    Sprite* s = piece->getSprite();
    std::string turnInto;
    if (s) {
        s->setVisible(true);
        // Copies turnInto before the record is dropped, since clearing the user object can free
        // it. Visibility and the mark are reset before the board check, so even a piece that has
        // left is not stuck as hidden or crashing.
        if (CrashRecord* r = recordOf(s)) turnInto = r->getTurnInto();
        s->setUserObject(nullptr);
    }
    // A piece that left the board meanwhile is not touched again.
    if (getObjectOf(piece->getPos()) != piece) return;
    if (!turnInto.empty()) {
        _transformObject(piece, turnInto, true);
        return;
    }
    const TileType& t = piece->getTileType();
    if (t.isFruit()) {
        removeTile(piece, true);
        return;
    }
    if (!t.isObstacle()) return;
    const std::string n = t.secondeValue();
    // These kinds keep their hit points in the variant: obstacle_12_03 becomes obstacle_12_02, and
    // variant 1 is removed. Nothing is reported until that removal.
    if (n == "11" || n == "12" || n == "13") {
        const int h = t.variantNumber();
        if (h == 1) {
            removeTile(piece, true);
        } else if (h > 1) {
            TileType nt = t;
            nt.setValueOf(2, "0" + std::to_string(h - 1));
            piece->setType(nt.toString());
            setSpriteOf(piece->getPos(), piece->getNormalType());
            playHpAnimation(piece, h - 1);
            // Kind 11 is shaken through its sprite, fetched again because setSpriteOf came after s
            // was read. Kinds 12 and 13 are shown by a companion node, so that node is shaken
            // instead.
            Node* node = n == "11" ? static_cast<Node*>(piece->getSprite()) : _getNode(nodeNameOf(piece));
            if (n == "12") {
                Node* chips = BoardFx::createParticle("armatureSpin/guanz/lizi/danke_suipian.plist");
                chips->setPosition(cellCentre(piece->getPos()));
                addChild(chips, 12);
            }
            shakeNode(node);
        }
        return;
    }
    // The piece stays on the board and one collect is reported for each pig holding it. An
    // obstacle_38_01 can arrive here through a collision crash, as crashFromChess sends it to the
    // pigs instead.
    if (n == "38") {
        if (_delegate)
            for (size_t i = 0, k = pigsContaining(piece).size(); i < k; ++i) _delegate->onCollect(piece, 1);
        return;
    }
    removeTile(piece, true);
}

// Expects the hit points that remain after the hit: 3 shows the ok animation, 2 the broken one and
// other values the stand one. For kind 12 only the animation at 1 loops. Other kinds have no
// animation here.
void GameManage::playHpAnimation(GameObject* piece, int hp) {
    Node* node = _getNode(nodeNameOf(piece));
    if (!node) return;
    const std::string n = piece->getTileType().secondeValue();
    if (n == "12")
        BoardFx::setAnimation(node, hp == 3 ? "guanz_ok" : hp == 2 ? "guanz_broken" : "guanz_stand", hp == 1);
    else if (n == "13")
        BoardFx::playArmature(node, hp == 3 ? "danke_ok" : hp == 2 ? "danke_broken" : "danke_stand");
}

void GameManage::shakeNode(Node* node) {
    if (!node) return;
    // The angles are absolute and the last is 0, so the node ends upright after 0.32 seconds
    // whatever angle it had at the start.
    node->runAction(Sequence::create(RotateTo::create(0.07f, -7), RotateTo::create(0.07f, 7), RotateTo::create(0.07f, -3),
                                     RotateTo::create(0.07f, 3), RotateTo::create(0.04f, 0), nullptr));
}

// --- Hammer and vortex ---------------------------------------------------------------------------

void GameManage::crashElemHammer(GameObject* hammer, float delay, int) {
    // Pieces already due to crash in a shape are left out, as are the swap pair and other pieces
    // with third value 05. The last rule keeps one hammer from setting off another.
    const PieceList busy = getShapeCrashObjects();
    PieceList candidates;
    for (GameObject* p : getObjectsOfType(hammer->getTileType())) {
        if (p == hammer || isCrashing(p) || p->getTileType().thirdValue() == "05") continue;
        if (std::find(_swapPair.begin(), _swapPair.end(), p) != _swapPair.end()) continue;
        if (std::find(busy.begin(), busy.end(), p) != busy.end()) continue;
        candidates.push_back(p);
    }
    PieceList targets;
    // With two candidates both are struck. With none, the draw loop never runs, so there is no
    // modulo by zero, and the method returns before it locks the board.
    const size_t want = std::min<size_t>(3, candidates.size());
    // Draws repeat until a new candidate comes up; the bound only guards the impossible.
    for (int draws = 0; targets.size() < want && draws < 10000; ++draws) {
        GameObject* p = candidates[static_cast<size_t>(lrand48()) % candidates.size()];
        if (std::find(targets.begin(), targets.end(), p) == targets.end()) targets.push_back(p);
    }
    if (targets.empty()) return;
    lock();
    // The first strike's end unlocks; a timer unlocks if that end never comes.
    auto unlocked = std::make_shared<bool>(false);
    // Copies of this lambda sit in each strike's listener and in the timer. They share one flag,
    // so the single lock() is matched by exactly one unlock().
    auto unlockOnce = [this, unlocked] {
        if (*unlocked) return;
        *unlocked = true;
        unlock();
    };
    // Type and cell are copied because the callbacks run later, when the hammer itself may already
    // have been removed.
    const std::string hammerType = hammer->getType();
    const Vec2 hammerCell = hammer->getPos();
    float strikeLength = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        const Vec2 cell = targets[i]->getPos();
        Node* strike = BoardFx::createSkeleton("armatureSpin/chuiz/chuiz", 1.2f);
        strike->setPosition(cellCentre(cell) + Vec2(12, 16));
        strike->setName("hammerStrike");
        addChild(strike, 30);
        BoardFx::setEndListener(strike, [strike, i, unlockOnce] {
            if (i == 0) unlockOnce();
            strike->removeFromParent();
        });
        BoardFx::setAnimation(strike, "chuizi", false);
        strikeLength = BoardFx::lengthOf(strike, "chuizi");
        // The blow lands 0.4 seconds into the strike. The callback keeps the cell and not the
        // piece, so it hits whatever stands there by then, or nothing if the cell is empty.
        runAction(Sequence::create(DelayTime::create(0.4f), CallFunc::create([this, cell, hammerCell, delay, hammerType] {
                                       if (cell == hammerCell) return;
                                       GameObject* p = getObjectOf(cell);
                                       if (p && p->isCrashEffectEnable()) crashObject(p, delay, 6, "", hammerType);
                                   }),
                                   nullptr));
    }
    // Half a second longer than the animation, so a normal end comes first and this finds the flag
    // set. Even with a length of 0 it fires after the blows at 0.4 seconds.
    runAction(Sequence::create(DelayTime::create(strikeLength + 0.5f), CallFunc::create(unlockOnce), nullptr));
}

// The lock and the timed unlock are unconditional, so they stay paired even when no neighbour can
// be hit. The crashes start after 0.1 seconds and the board opens again after 0.6.
void GameManage::crashElemVortex(GameObject* vortex, float delay, int) {
    lock();
    const Vec2 c = vortex->getPos();
    const std::string vortexType = vortex->getType();
    static const Vec2 order[9] = {Vec2(-1, 1), Vec2(0, 1),   Vec2(1, 1),  Vec2(-1, 0), Vec2(0, 0),
                                  Vec2(1, 0),  Vec2(-1, -1), Vec2(0, -1), Vec2(1, -1)};
    for (const Vec2& o : order) {
        GameObject* p = getObjectOf(c + o);
        // The offset (0, 0) leads to the vortex itself, which is skipped here. The other eight
        // cells count only if they hold a piece that can crash and has a sprite to run the wait
        // on.
        if (!p || p == vortex || isCrashing(p) || !p->isCrashEffectEnable() || !p->getSprite()) continue;
        auto held = BoardRefs::hold(p);
        p->getSprite()->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this, held, delay, vortexType] {
                                                       // The piece's current cell is asked, so one that has
                                                       // moved is still hit where it now stands, and one
                                                       // that has left the board is not.
                                                       if (getObjectOf(held->getPos()) == held.get())
                                                           crashObject(held.get(), delay, 3, "", vortexType);
                                                   }),
                                                   nullptr));
    }
    runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] { unlock(); }), nullptr));
}

// --- Transformations -----------------------------------------------------------------------------

void GameManage::transformObject(GameObject* piece, float duration, const std::string& newType) {
    // The record refuses a second transformation while the first waits for its opening step. That
    // step clears it, so the mark does not last through the spin.
    if (!piece || hasTransformRecord(piece) || !piece->getSprite()) return;
    piece->setUserObject(TransformRecord::create(newType));
    Sprite* s = piece->getSprite();
    auto held = BoardRefs::hold(piece);
    // Moving the anchor alone would shift the picture, so the position moves by the same distance.
    // For a picture 70 high at scale 1, going from anchor y 0 to 0.5 adds 35 to y.
    auto anchorKeepingPlace = [](Node* n, const Vec2& anchor) {
        const Vec2 a = n->getAnchorPoint();
        const Size& size = n->getContentSize();
        n->setPosition(n->getPosition() + Vec2((anchor.x - a.x) * size.width * n->getScaleX(),
                                               (anchor.y - a.y) * size.height * n->getScaleY()));
        n->setAnchorPoint(anchor);
    };
    s->runAction(Sequence::create(
        CallFunc::create([this, held, newType] {
            // Cleared before the board check, so a piece that has left does not keep the mark. The
            // change made here is not reported to the delegate.
            held->setUserObject(nullptr);
            if (getObjectOf(held->getPos()) == held.get()) _transformObject(held.get(), newType, false);
        }),
        CallFuncN::create([anchorKeepingPlace](Node* n) { anchorKeepingPlace(n, Vec2(0.5f, 0.5f)); }),
        RotateBy::create(duration, -360), CallFuncN::create([anchorKeepingPlace](Node* n) {
            // The rotation is set to zero first because the shift in anchorKeepingPlace takes no
            // account of an angle.
            n->setRotation(0);
            anchorKeepingPlace(n, Vec2(0.5f, 0));
        }),
        nullptr));
}

// If the types compare equal, the piece object is kept and only its picture changes; otherwise it
// is removed and a new tile takes its cell. With report set, both ways tell the delegate once.
void GameManage::_transformObject(GameObject* piece, const std::string& newType, bool report) {
    const Vec2 cell = piece->getPos();
    if (Sprite* s = piece->getSprite()) s->setVisible(true);
    const TileType full(newType);
    // A final "_00" is cut from the name used for the picture and the insertion, so fruit_01_02_00
    // is looked up as fruit_01_02. The full string is still stored as the type further down.
    const std::string name = full.valueOf(3) == "00" ? newType.substr(0, newType.size() - 3) : newType;
    GameObject* now = piece;
    if (piece->getTileType().equals(full)) {
        setSpriteOf(cell, name);
        if (report) _onCollect(piece);
    } else {
        // The old tile must leave before the new one is inserted in the same cell. The cell was
        // copied at the top because the piece may not outlive this call.
        removeTile(piece, report);
        now = dynamic_cast<GameObject*>(insertGameTile(cell, name));
    }
    if (now) now->setType(newType);
    Node* flash = BoardFx::createSkeleton("armatureSpin/hx_Export/hs", 1.12f);
    flash->setPosition(cellCentre(cell));
    addChild(flash, 30);
    BoardFx::setEndListener(flash, [flash] { flash->removeFromParent(); });
    BoardFx::setAnimation(flash, "loop", false);
}

// --- Removal -------------------------------------------------------------------------------------

void GameManage::_onCollect(GameTile* item) {
    if (_delegate) _delegate->onCollect(item, 1);
}

// Each row owns a reference to its pieces, so every erased entry is matched by one release. The
// caller must hold the item, as removeTile does, or it could be freed halfway through.
void GameManage::removeFromAutoCrashRows(GameTile* item) {
    for (PieceList& row : _autoCrashRows) {
        auto it = std::find(row.begin(), row.end(), item);
        if (it == row.end()) continue;
        row.erase(it);
        item->release();
    }
}

void GameManage::removeTile(GameTile* item, bool report) {
    if (!item) return;
    // Dropping the board's own references below could free the item while t still refers to its
    // type. The report goes out first, while the tile is still on its cell.
    auto held = BoardRefs::hold(item);
    if (report) _onCollect(item);
    const TileType& t = item->getTileType();
    if (t.isFruit()) removeFromAutoCrashRows(item);
    forgetPaiCollector(item);
    if (t.isObstacle()) {
        const std::string n = t.secondeValue();
        // These kinds have a companion node filed under a name derived from the tile, so it is
        // removed before the tile leaves the board.
        if (n == "06" || n == "12" || n == "13" || n == "16" || n == "18") _removeNode(nodeNameOf(item));
        if (n == "18") {
            auto it = std::find(_snakes.begin(), _snakes.end(), item);
            if (it != _snakes.end()) {
                // _snakes owns a reference: the entry is erased first, then its reference is given
                // back. A piece that is not in the list is not released.
                _snakes.erase(it);
                item->release();
            }
        }
    }
    if (t.isKind("surface") && t.secondeValue() == "03") _removeNode(nodeNameOf(item));
    removeGameTile(item);
}
