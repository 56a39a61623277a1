// The fill pass of the board map: every frame, pieces fall into empty cells (through
// portals), slide diagonally around what cannot fall, and generator cells make new pieces.
#include "board/GameChessLayer.h"

#include "board/BoardTags.h"
#include "board/FallParam.h"
#include "board/GameTile.h"
#include "core/Log.h"
#include "foundation/GameConstants.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Sprite.h"

#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

// Holds a reference for as long as the actions that capture it live.
template <typename T>
std::shared_ptr<T> hold(T* ref) {
    // There is no null check, unlike in BoardRefs::hold, so the caller must pass a real object.
    ref->retain();
    return std::shared_ptr<T>(ref, [](T* r) { r->release(); });
}

bool isFallingSprite(const Sprite* s) {
    return s && s->getActionByTag(BoardTags::Fall) != nullptr;
}

} // namespace

void GameChessLayer::update(float) {
    if (_lockFlag) return;
    // Only fallObject starts a fall sequence: without one since a scan that found none,
    // nothing can be falling.
    if (_falling || _fallStarted) {
        // Cleared before the scan, so a fall that fillPass() starts later in this frame sets it
        // again and the next update looks once more. The scan comes before the full-board return
        // because the last pieces may still be moving when every cell is already taken.
        _fallStarted = false;
        _falling = false;
        for (auto& [tag, p] : _pieces)
            if (isFallingSprite(p->getSprite())) {
                _falling = true;
                break;
            }
    }
    // Every floor cell holds a piece: nothing to fill.
    if (_piecesOnFloor >= _floorCells) return;
    fillPass();
}

// Fills what it can in one call: straight drops and new pieces first, then diagonal slides for
// cells nothing can reach from above. Going bottom-up lets a stack fall together, as a piece that
// moves down frees its cell before the row above is handled. If a needed piece is still falling,
// the whole pass ends and a later update tries again.
void GameChessLayer::fillPass() {
    const Vec2 down(0, -1);
    // Vertical pass, bottom-up.
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            const Vec2 c(static_cast<float>(x), static_cast<float>(y));
            if (!_fillRules.isPosBeFilled(c)) continue;
            if (_fillRules.isFreshPos(c)) {
                std::string type = genarateType(c, getPropertiesOf("ground", c));
                GameObject* piece = insertObject(c, type);
                if (!piece) {
                    kelvo::log("GameChessLayer: no tile of the generated type \"%s\"; a plain fruit instead", type.c_str());
                    piece = insertObject(c, plainFruitTypes[static_cast<size_t>(lrand48()) % plainFruitTypes.size()]);
                }
                // Neither type gave a piece: the cell stays empty and comes up again in a later
                // pass.
                if (!piece) continue;
                // The piece belongs to c at once, but its sprite starts one tile higher so that
                // the one-cell move down ends exactly on c.
                if (Sprite* s = piece->getSprite()) s->setPosition(s->getPosition() + Vec2(0, _tile.height));
                fallObject(piece, {_fallActionBy(down)});
                _falling = true;
                continue;
            }
            const Vec2 f = _fillRules.frontOf(c);
            GameObject* p = getObjectOf(f);
            if (!p || !p->canFall() || !isLinkable(c, f)) continue;
            // A second fall sequence on the same sprite would add its moves to those still
            // running.
            if (isFallingSprite(p->getSprite())) return;
            std::vector<FiniteTimeAction*> steps;
            Sprite* sprite = p->getSprite();
            // The front is the cell directly above unless a portal leads into c; then the piece
            // has to jump instead of sliding.
            if (f == c - down)
                steps.push_back(_fallActionBy(down));
            else
                steps.push_back(_conveyAction(sprite, c, down, down, -1));
            // Extends the drop through the empty cells below. A piece at (2,5) over three empty
            // linked cells gets c = (2,4), then (2,3) and (2,2): three steps, or 0.24 s at a fall
            // unit of 0.08.
            Vec2 cur = c;
            // Portals can form a cycle: no walk is longer than the board.
            for (int guard = _w * _h; guard > 0; --guard) {
                const Vec2 next = _fillRules.nextOf(cur);
                if (!isEmptyPos(next) || !isLinkable(next, cur)) break;
                if (next == cur + down)
                    steps.push_back(_fallActionBy(down));
                else
                    steps.push_back(_conveyAction(sprite, next, down, down, -1));
                cur = next;
            }
            // The piece takes its final cell before the animation runs, so the rest of this pass
            // already works with the new layout.
            shiftObjectTo(p, cur);
            fallObject(p, steps);
            _falling = true;
        }
    // Slide pass, top-down.
    for (int y = _h - 1; y >= 0; --y)
        for (int x = 0; x < _w; ++x) {
            const Vec2 c(static_cast<float>(x), static_cast<float>(y));
            if (!_fillRules.isPosBeFilled(c) || _fillRules.isFreshPos(c) || _fillRules.canBeFilledVertical(c)) continue;
            // A cell fed by a portal takes pieces only through it, never by a slide.
            if (_fillRules.frontOf(c) != c + Vec2(0, 1)) continue;
            // Alternates which upper neighbour is asked first, so slides don't favour one side.
            // The counter moves on for each cell that gets here, even if no piece slides.
            const bool rightFirst = (s_slideCounter % 2) != 0;
            ++s_slideCounter;
            const Vec2 sides[2] = {rightFirst ? Vec2(1, 1) : Vec2(-1, 1), rightFirst ? Vec2(-1, 1) : Vec2(1, 1)};
            for (const Vec2& side : sides) {
                const Vec2 from = c + side;
                GameObject* p = getObjectOf(from);
                if (!p || !p->canFall() || !isLinkable(from, c)) continue;
                if (isFallingSprite(p->getSprite())) return;
                shiftObjectTo(p, c);
                // From (4,6) to (5,5) the offset is (1,-1). A slide takes one fall unit, the same
                // as a straight drop.
                fallObject(p, {_fallActionBy(c - from)});
                _falling = true;
                break;
            }
        }
}

FiniteTimeAction* GameChessLayer::_fallActionBy(const Vec2& v) const {
    return MoveBy::create(s_durationFallUnit, Vec2(v.x * _tile.width, v.y * _tile.height));
}

FiniteTimeAction* GameChessLayer::_conveyAction(Node* node, const Vec2& d, const Vec2& out, const Vec2& in, float t) const {
    // A negative t asks for the default of two fall units, one for leaving and one for arriving,
    // so each half moves at the speed of a normal fall.
    return getConveyAction(node, d, out, in, t < 0 ? 2 * s_durationFallUnit : t);
}

FiniteTimeAction* GameChessLayer::getConveyAction(Node* node, const Vec2& d, const Vec2& out, const Vec2& in, float t) const {
    const Vec2 anchor = node ? node->getAnchorPoint() : Vec2(0.5f, 0);
    // The jump lands one tile before the destination, against the direction of arrival: for d =
    // (3,2) and in = (0,-1) that is where (3,3) is drawn, and the last move brings the sprite down
    // onto d.
    const Vec2 place = spritePositionAt(d, anchor) - Vec2(in.x * _tile.width, in.y * _tile.height);
    return Sequence::create(MoveBy::create(t / 2, Vec2(out.x * _tile.width, out.y * _tile.height)), Place::create(place),
                            MoveBy::create(t / 2, Vec2(in.x * _tile.width, in.y * _tile.height)), nullptr);
}

void GameChessLayer::fallObject(GameObject* piece, const std::vector<FiniteTimeAction*>& steps) {
    Sprite* sprite = piece ? piece->getSprite() : nullptr;
    if (!sprite) return;
    // The callbacks share this reference, so the piece stays alive until the sequence is gone,
    // even if it leaves the board in mid-fall.
    auto held = hold(piece);
    std::vector<FiniteTimeAction*> all;
    all.push_back(CallFunc::create([held, sprite] { held->fallStart(sprite); }));
    all.insert(all.end(), steps.begin(), steps.end());
    // Runs after the last step but before fallEnd(), so the move function sees the piece at its
    // destination with its fall not yet ended.
    all.push_back(CallFunc::create([this, held] {
        if (_moveFunction) _moveFunction(held.get());
    }));
    all.push_back(CallFunc::create([held, sprite] { held->fallEnd(sprite); }));
    Action* seq = Sequence::create(all);
    // isFallingSprite() finds a fall by this tag. It sits on the whole sequence, so the piece
    // counts as falling until the closing callbacks have run.
    seq->setTag(BoardTags::Fall);
    sprite->runAction(seq);
    _fallStarted = true;
}

std::string GameChessLayer::genarateType(const Vec2& cell, const ValueMap& ground) {
    auto text = [&](const char* key) {
        auto it = ground.find(key);
        return it == ground.end() ? std::string() : it->second.asString();
    };
    const std::string fallType = text("fallType"), chestnuts = text("chestnutArray");
    std::string type;
    // A cell counts as having its own rule if its fallType is neither empty nor "default", or if
    // it has a chestnutArray; "default" alone goes to the ordinary generator.
    if (((!fallType.empty() && fallType != "default") || !chestnuts.empty()) && _genarateFunctionEx) {
        FallParam param = FallParam::from(cell, ground);
        type = _genarateFunctionEx(param);
    } else if (_genarateFunction) {
        // Also the fallback of a rule cell whose owner set no extended generator.
        type = _genarateFunction();
    }
    // Reached with no generator set or with an empty answer from one. lrand48() is never negative,
    // so the remainder is a valid index as long as the list isn't empty.
    if (type.empty()) type = plainFruitTypes[static_cast<size_t>(lrand48()) % plainFruitTypes.size()];
    return type;
}
