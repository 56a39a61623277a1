// Input: swipes and tap-tap, the swap and slide tests, the swap and refusal animations and
// the selection frame.
#include "board/GameManage.h"

#include "board/BoardRefs.h"
#include "board/BoardTags.h"
#include "board/CrashDelegate.h"
#include "board/GameTile.h"
#include "board/MatchSearch.h"
#include "board/MoveSearch.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Sprite.h"

#include <cmath>

using namespace engine;

// Turns touches into swaps by two routes. A drag runs from touchBegan to touchMove, which acts as
// soon as the finger has gone far enough. A tap ends in touchEnd, which keeps one piece in
// _swapPair and tries a swap when a neighbour is tapped next. Both routes ask canTouchSlideBy and
// isSwapAble, then play doSwapAction, which changes the board when its animation ends, or
// doUnSwapAction, which leaves it unchanged. Each animation takes the board lock and gives it back
// at its end.
Vec2 GameManage::swipeDirection(float dx, float dy, float tileWidth) {
    // With a tile 90 wide the limit is 30: dx = 31, dy = 10 gives (1, 0), while dx = 30 still
    // gives ZERO. An exact diagonal fits neither branch and also gives ZERO.
    const float third = tileWidth / 3;
    if (std::fabs(dx) > std::fabs(dy)) {
        if (dx > third) return Vec2(1, 0);
        if (dx < -third) return Vec2(-1, 0);
    } else if (std::fabs(dx) < std::fabs(dy)) {
        if (dy > third) return Vec2(0, 1);
        if (dy < -third) return Vec2(0, -1);
    }
    return Vec2::ZERO;
}

bool GameManage::touchBegan(const Vec2& point) {
    touchChess();
    if (isLock() || point.x < 0 || point.y < 0) return false;
    _touchStart = point;
    GameObject* piece = getObjectByPosition(point);
    if (!piece || !piece->canTouch()) {
        _touchedPiece = nullptr;
        return false;
    }
    _touchedPiece = piece;
    return true;
}

// Runs for each move of the finger until a swipe is recognised. While the swipe is too short or
// the neighbour can't be moved, _touchedPiece stays set, so the same drag can still go another
// way.
void GameManage::touchMove(const Vec2& point) {
    if (isLock() || !_touchedPiece) return;
    // The touched piece may have left the board since the touch began.
    if (getObjectOf(_touchedPiece->getPos()) != _touchedPiece) {
        _touchedPiece = nullptr;
        return;
    }
    const Vec2 dir = swipeDirection(point.x - _touchStart.x, point.y - _touchStart.y, getTileSize().width);
    if (dir == Vec2::ZERO) return;
    if (!canTouchSlideBy(_touchedPiece, dir)) return;
    GameObject* touched = _touchedPiece;
    GameObject* target = getObjectOf(touched->getPos() + dir);
    BoardRefs::releaseAll(_swapPair);
    // Clearing this ends the gesture: later moves of the drag return at once, and touchEnd doesn't
    // take the release for a tap.
    _touchedPiece = nullptr;
    if (isSwapAble(touched, target)) {
        doSwapAction(touched, target);
        setGameObjectsList({touched, target});
    } else {
        doUnSwapAction(touched, target);
    }
}

// The piece under the release point counts, not the one where the touch began. With a full pair in
// _swapPair the tap is ignored, and tapping the selected piece again keeps it selected.
void GameManage::touchEnd(const Vec2& point) {
    if (!_touchedPiece) return;
    _touchedPiece = nullptr;
    GameObject* piece = getObjectByPosition(point);
    if (!piece || !piece->canTouch()) return;
    if (_swapPair.empty()) {
        setGameObjectsList({piece});
        showIndicatorIn(piece->getPos());
        return;
    }
    if (_swapPair.size() != 1) return;
    GameObject* selected = _swapPair[0];
    const Vec2 d = piece->getPos() - selected->getPos();
    if (d == Vec2::ZERO) return;
    // The two distances add up to 1 only for direct neighbours: (2,3) to (3,3) gives 1, a diagonal
    // step gives 2. The selected piece must also still be in its cell, since the board may have
    // changed between the taps.
    if (std::fabs(d.x) + std::fabs(d.y) == 1 && getObjectOf(selected->getPos()) == selected &&
        canTouchSlideBy(selected, d)) {
        GameObject* first = selected;
        // _swapPair may hold the last reference to this piece, and it is refilled or released
        // below, so the piece is kept alive until the end of the branch.
        first->retain();
        if (isSwapAble(piece, first)) {
            doSwapAction(piece, first);
            setGameObjectsList({first, piece});
        } else {
            doUnSwapAction(piece, first);
            BoardRefs::releaseAll(_swapPair);
        }
        first->release();
        return;
    }
    setGameObjectsList({piece});
    showIndicatorIn(piece->getPos());
}

bool GameManage::canTouchSlideBy(GameObject* piece, const Vec2& direction) {
    if (!piece) return false;
    GameObject* neighbour = getObjectOf(piece->getPos() + direction);
    if (!neighbour) return false;
    if (_delegate && (!_delegate->isObjectBeHandled(piece) || !_delegate->isObjectBeHandled(neighbour))) return false;
    return piece->canTouch() && neighbour->canTouch();
}

// Tries the swap on the board itself, then undoes it, so no return may come between the two
// swapObject calls. The match search covers the whole board, while the combination test looks at
// this pair only.
bool GameManage::isSwapAble(GameObject* first, GameObject* second) {
    if (!first || !second || !isLinkable(first->getPos(), second->getPos())) return false;
    swapObject(first, second);
    bool able = MatchSearch::hasShapeCrash(*this) || MoveSearch::isCombinablePair(first, second);
    swapObject(first, second);
    return able;
}

void GameManage::doSwapAction(GameObject* first, GameObject* second) {
    hideIndicator();
    Sprite* a = first->getSprite();
    Sprite* b = second->getSprite();
    if (a) a->stopActionByTag(BoardTags::Swap);
    if (b) b->stopActionByTag(BoardTags::Swap);
    // For first at (3,2) and second at (2,2), v is (1,0): second's sprite moves one tile to the
    // right and first's one tile to the left.
    const Vec2 v = first->getPos() - second->getPos();
    lock();
    if (b) {
        Action* move = MoveBy::create(0.1f, Vec2(v.x * getTileSize().width, v.y * getTileSize().height));
        move->setTag(BoardTags::Swap);
        b->runAction(move);
    }
    auto f = BoardRefs::hold(first);
    auto s = BoardRefs::hold(second);
    FiniteTimeAction* end = CallFunc::create([this, f, s] {
        // The cells change only now, when the sprites have arrived, and before the unlock, so the
        // board isn't released with the old layout. The held references keep both pieces alive
        // until then.
        swapObject(s.get(), f.get());
        unlock();
    });
    if (a) {
        Action* seq = Sequence::create(
            MoveBy::create(0.1f, Vec2(-v.x * getTileSize().width, -v.y * getTileSize().height)), end, nullptr);
        seq->setTag(BoardTags::Swap);
        a->runAction(seq);
    } else {
        // Without a sprite to carry the end step, the board runs it after the same 0.1 s, so the
        // lock is still released.
        runAction(Sequence::create(DelayTime::create(0.1f), end, nullptr));
    }
}

void GameManage::doUnSwapAction(GameObject* first, GameObject* second) {
    hideIndicator();
    Sprite* a = first->getSprite();
    Sprite* b = second->getSprite();
    if (a) a->stopActionByTag(BoardTags::Swap);
    if (b) b->stopActionByTag(BoardTags::Swap);
    const Vec2 d = second->getPos() - first->getPos();
    // Squeezes the sprite along the direction of the move and stretches it across: a horizontal
    // pair gets 0.8 in x and 1.2 in y.
    const float sx = d.x != 0 ? 0.8f : 1.2f, sy = d.y != 0 ? 0.8f : 1.2f;
    lock();
    auto nudge = [&](float sign) {
        FiniteTimeAction* go = Spawn::create(ScaleBy::create(0.11f, sx, sy), MoveBy::create(0.11f, d * (30.0f * sign)), nullptr);
        return go;
    };
    if (a) {
        FiniteTimeAction* go = nudge(1);
        Action* seq = Sequence::create(go, go->reverse(), nullptr);
        seq->setTag(BoardTags::Swap);
        a->runAction(seq);
    }
    // Only one of the two sprites carries this step, so the single lock gets a single unlock.
    // Going and returning takes 0.11 + 0.11 s, which the fallback delay of 0.22 s matches.
    FiniteTimeAction* done = CallFunc::create([this] { unlock(); });
    if (b) {
        FiniteTimeAction* go = nudge(-1);
        Action* seq = Sequence::create(go, go->reverse(), done, nullptr);
        seq->setTag(BoardTags::Swap);
        b->runAction(seq);
    } else {
        runAction(Sequence::create(DelayTime::create(0.22f), done, nullptr));
    }
}

void GameManage::showIndicatorIn(const Vec2& cell) {
    if (!_indicator) {
        _indicator = Sprite::create("images/kuang.png");
        if (!_indicator) _indicator = Sprite::create();
        // This reference is separate from the one the parent takes, and hideIndicator gives it
        // back. Later calls find the frame already blinking and only move it.
        _indicator->retain();
        _indicator->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(_indicator, 10, "indicator");
        _indicator->runAction(RepeatForever::create(
            Sequence::create(FadeIn::create(0.3f), FadeOut::create(0.5f), DelayTime::create(0.5f), nullptr)));
    }
    _indicator->setPosition(spritePositionAt(cell, _indicator->getAnchorPoint()));
}

void GameManage::hideIndicator() {
    if (!_indicator) return;
    _indicator->removeFromParent();
    _indicator->release();
    _indicator = nullptr;
}
