// GameManage: construction of the object, the lock, the accessors, the per-frame step and
// the touch geometry.
#include "board/GameManage.h"

#include "board/BoardRefs.h"
#include "board/BoardTimings.h"
#include "board/BossPig.h"
#include "board/CrashDelegate.h"
#include "board/MatchSearch.h"
#include "board/Snake.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"

using namespace engine;

GameManage* GameManage::create() {
    // The new board is autoreleased, so the caller has to retain it, for instance by adding it to
    // a parent.
    auto* board = new GameManage();
    board->autorelease();
    return board;
}

GameManage::GameManage() {
    BoardTimings::load();
}

GameManage::~GameManage() {
    unscheduleAllCallbacks();
    stopAllActions();
    BoardRefs::releaseAll(_swapPair);
    BoardRefs::releaseAll(_shownPrompt);
    for (PieceList& p : _promptList) BoardRefs::releaseAll(p);
    for (PieceList& r : _autoCrashRows) BoardRefs::releaseAll(r);
    BoardRefs::releaseAll(_snakes);
    BoardRefs::releaseAll(_bossPigs);
    BoardRefs::releaseAll(_randomCells);
    // The map's keys are const pointers, but release() changes the reference count, hence the
    // cast.
    for (auto& [item, collector] : _paiCollectors) const_cast<GameTile*>(item)->release();
    if (_indicator) _indicator->release();
}

void GameManage::resetSharedState() {
    BoardTimings::reset();
    GameChessLayer::resetSharedState();
    setOilFlag(false);
}

// --- Locks ---------------------------------------------------------------------------------------

void GameManage::lock() {
    // Locks nest: each lock() needs its own unlock() before the board is free again.
    ++_lockCount;
    _lockFlag = true;
    if (_record) _record->setLock(true);
}

void GameManage::unlock() {
    // After two lock() calls the first unlock() only lowers the count from 2 to 1; the second
    // clears the flag. A surplus unlock() leaves the count at 0, never below.
    if (_lockCount <= 1) {
        _lockCount = 0;
        _lockFlag = false;
        if (_record) _record->setLock(false);
    } else {
        --_lockCount;
    }
}

void GameManage::unlockForce() {
    _lockCount = 0;
    _lockFlag = false;
    if (_record) _record->setLock(false);
}

bool GameManage::isLock() {
    return _lockFlag || _falling || (_record && _record->getLock());
}

// --- Accessors -----------------------------------------------------------------------------------

void GameManage::setGameRecord(GameRecord* record) {
    // Resetting the unique_ptr to the pointer it already holds would delete the record and leave
    // it dangling.
    if (record == _record.get()) return;
    _record.reset(record);
}

void GameManage::setGameObjectsList(const std::vector<GameObject*>& list) {
    BoardRefs::assign(_swapPair, list);
}

// --- Per-frame step ------------------------------------------------------------------------------

bool GameManage::isQuiet() {
    return !isLock() && _phase == 0 && !_moved && _swapPair.size() != 2 && !MatchSearch::hasShapeCrash(*this);
}

int GameManage::updateLogic(float dt) {
    if (isLock()) {
        // The board may change while locked, so a remembered "no hint found" no longer holds.
        clearPromptCache();
        return 0;
    }
    if (_swapPair.size() == 2) {
        clearPromptCache();
        // The checks can take either piece off the board, so this retained copy keeps both alive
        // for the calls below.
        std::vector<GameObject*> pair = _swapPair;
        BoardRefs::retainAll(pair);
        resetIncreaseObjects();
        const bool matched = checkAllCrash();
        // Runs even when a match was found, since one swap can do both.
        const bool combined = checkEffectSwapCrash();
        if (matched) {
            for (GameObject* p : pair) checkLiziCollected(p);
        }
        if (matched || combined) {
            // Phase 0 picks this up once no matches are left and starts the obstacle phases at 1.
            _moved = true;
            if (_delegate) _delegate->onMoveStep();
        }
        BoardRefs::releaseAll(_swapPair);
        BoardRefs::releaseAll(pair);
        return 0;
    }
    switch (_phase) {
    case 0:
        if (checkAllCrash()) {
            clearPromptCache();
            break;
        }
        if (_moved) {
            _moved = false;
            _phase = 1;
            clearPromptCache();
            break;
        }
        resetAllObjPos();
        if (_delegate) _delegate->onUpdate();
        if (checkUnmoves()) break;
        if (_record) {
            _record->updateUnTouchClock(dt);
            // Hints start once the untouched clock reaches 4; touchChess() sets it back to 0.
            if (_record->getUnTouchClock() >= 4.0f && _promptsEnabled) startDoPrompts(3.0f);
        }
        break;
    case 1:
        // The phase stays at 1 until the shaking ends, so conveyors don't move before that.
        if (isObjectShakeing()) break;
        checkConvey();
        _phase = 2;
        break;
    case 6:
        checkJam();
        _phase = 7;
        break;
    default: {
        // New matches crash first and leave the phase unchanged, so its check waits for a frame
        // without any.
        if (checkAllCrash()) break;
        switch (_phase) {
        case 2: checkColorChanger(); break;
        case 3: checkJuicePot(); break;
        case 4: checkTrees(); break;
        case 5: checkPineApple(); break;
        case 7: checkOilCan(); break;
        case 8: checkSnake(); break;
        }
        // Phase 8 wraps to 0, which ends the cycle for this move.
        _phase = _phase >= 8 ? 0 : _phase + 1;
        break;
    }
    }
    return 0;
}

// --- Touch geometry ------------------------------------------------------------------------------

void GameManage::touchChess() {
    if (_record) _record->setUnTouchClock(0);
    stopDoPrompts();
}

Vec2 GameManage::convertToChessPos(const Vec2& parentPoint) const {
    // Undoes position, then scale: with position (100, 50) and scale 2, the point (300, 250)
    // becomes (100, 100).
    const Vec2 p = parentPoint - getPosition();
    return Vec2(p.x / getScaleX(), p.y / getScaleY());
}

Vec2 GameManage::convertToLayerPos(const Vec2& cell) const {
    const Size& t = getTileSize();
    // Gives the cell's bottom-left corner in the parent's space: column 2, tile width 80, scale
    // 0.5 and position x 100 give x = 180.
    return Vec2(cell.x * t.width * getScaleX(), cell.y * t.height * getScaleY()) + getPosition();
}
