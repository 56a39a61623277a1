// Swap combinations: two special pieces, or a rainbow piece with a fruit, swapped together;
// and the auto-crash rows of pieces marked to detonate row by row.
#include "board/GameManage.h"

#include "board/BoardRefs.h"
#include "board/BoardTimings.h"
#include "board/CrashDelegate.h"
#include "board/MatchSearch.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;

// Sorts the swapped pair by effect, collects the pieces it hits, crashes the pair at once and the
// targets after d1. False means no combination took place, and the board has not been locked.
bool GameManage::checkEffectSwapCrash() {
    if (_swapPair.size() != 2) return false;
    GameObject* a = _swapPair[0];
    GameObject* b = _swapPair[1];
    if (!a->getTileType().isFruit() || !b->getTileType().isFruit()) return false;
    const int ea = _getEffectType(a), eb = _getEffectType(b);
    auto inS = [&](int e) { return ea == e || eb == e; };
    const int rainbow = MatchSearch::ShapeRainbow, line = MatchSearch::ShapeLine, cross = MatchSearch::ShapeCross;
    float d0 = DURATION_CRASH, d1 = 0;
    int mode = 0;
    PieceList targets;
    bool turned = false;
    if (!inS(rainbow)) {
        if (ea == line && eb == line) {
            targets = getObjectsOfCross(a->getPos());
        } else if ((inS(line) && inS(cross)) || (ea == cross && eb == cross)) {
            for (GameObject* p : getObjectsOfCross(a->getPos()))
                if (p != a) targets.push_back(p);
            for (GameObject* p : getObjectsOfDiagonal(a->getPos())) targets.push_back(p);
        }
    } else {
        d1 = DURATION_DELAY_RAINBOW;
        GameObject* partner = ea == rainbow ? b : a;
        // With a rainbow and a piece of effect 0, all pieces of that piece's type are the targets.
        if (inS(0)) {
            targets = getObjectsOfType(partner->getTileType());
            mode = 1;
        } else if (ea == rainbow && eb == rainbow) {
            for (auto& [tag, p] : getAllObjects()) targets.push_back(p);
            if (_delegate) _delegate->onFullScreenCrash(a->getPos(), "tsx");
            mode = 2;
        } else {
            const std::string pv = partner->getTileType().thirdValue();
            bool any = false;
            for (GameObject* v : getObjectsOfType(partner->getTileType())) {
                TileType nt = v->getTileType();
                const bool inPair = v == a || v == b;
                // Plain fruits and the pair take on the partner's effect; other special pieces of
                // the colour keep theirs. A partner ending in 02 or 03 gives each piece one of
                // those two at random.
                if (nt.thirdValue() == "01" || inPair) {
                    if (pv == "02" || pv == "03")
                        nt.setValueOf(2, (lrand48() % 2) ? "03" : "02");
                    else if (pv == "04")
                        nt.setValueOf(2, "04");
                }
                // The fourth value "00" is the mark autoCrashObjects looks for. With a partner
                // fruit_03_04, a plain fruit_03_01 becomes fruit_03_04_00.
                if (nt.size() == 3) nt.appendValue("00");
                transformObject(v, DURATION_TRANSFORM, nt.toString());
                any = true;
            }
            // The pair's crash must last at least as long as the transformation.
            if (any) d0 = std::max(DURATION_CRASH, DURATION_TRANSFORM);
            _autoCrashPending = true;
            mode = 1;
            turned = true;
        }
    }
    targets.erase(std::remove_if(targets.begin(), targets.end(), [this](GameObject* p) { return isCrashing(p); }),
                  targets.end());
    if (_delegate) _delegate->onSwapEffectCrash(a, b);
    // This test comes before the pair is taken out of the targets, so a rainbow whose partner is
    // the last of its colour still counts. Turned pieces are no targets here, hence the second
    // condition.
    if (targets.empty() && !turned) return false;
    lock();
    targets.erase(std::remove_if(targets.begin(), targets.end(), [&](GameObject* p) { return p == a || p == b; }),
                  targets.end());
    // A pair member that is being transformed is left to crash with its row.
    if (!hasTransformRecord(a)) crashFromChess(a, d0, 4, "", "");
    if (!hasTransformRecord(b)) crashFromChess(b, d0, 4, "", "");
    // The targets are held until their crash: any may leave the board in the meantime.
    auto list = std::make_shared<BoardRefs::HeldList<GameObject>>(targets);
    // The type is copied because the piece may be gone when the delayed crash runs.
    const std::string aType = a->getType();
    scheduleOnce(
        [this, list, mode, d0, aType](float) {
            for (GameObject* t : list->items) {
                // A target that has left its cell in the meantime is skipped.
                if (getObjectOf(t->getPos()) != t) continue;
                if (mode == 0)
                    crashObject(t, d0, 3, "", aType);
                else if (mode == 1)
                    crashObject(t, d0, 3, "", "");
                else
                    crashFromChess(t, d0, 5, "", "");
            }
        },
        d1, "crashDelay");
    // The unlock waits for the delay plus the longer of the two crash times, so no input arrives
    // while targets are crashing.
    scheduleOnce([this](float) { unlock(); }, d1 + std::max(DURATION_CRASH + 0.01f, d0) + 0.1f, "crashEffectObjects");
    return true;
}

// Each call crashes one row, from the top down, and returns true; false means no row is left.
bool GameManage::autoCrashObjects() {
    if (_autoCrashPending && _autoCrashRows.empty()) {
        for (int y = getBoardHeight() - 1; y >= 0; --y) {
            PieceList row;
            for (GameObject* p : getObjectsOfLine(y))
                if (p->getTileType().isFruit() && p->getTileType().valueOf(3) == "00") row.push_back(p);
            if (row.empty()) continue;
            // Rows wait over several calls, so their pieces are held until their own row has been
            // crashed.
            BoardRefs::retainAll(row);
            _autoCrashRows.push_back(row);
        }
        if (_autoCrashRows.empty()) _autoCrashPending = false;
    }
    if (_autoCrashRows.empty()) return false;
    PieceList row = _autoCrashRows.front();
    _autoCrashRows.erase(_autoCrashRows.begin());
    if (_autoCrashRows.empty()) _autoCrashPending = false;
    PieceList onBoard;
    // An earlier row's crash may already have removed some of these pieces.
    for (GameObject* p : row)
        if (getObjectOf(p->getPos()) == p) onBoard.push_back(p);
    crashObjects(onBoard, 3);
    BoardRefs::releaseAll(row);
    return true;
}
