// Fill-pass cell rules.
#include "board/FillRules.h"

#include "board/GameTile.h"

using engine::Vec2;

// Answers the fill pass's questions about single cells from the board's current state; only the
// top floor rows are cached, by refresh(). frontOf() and nextOf() hide the portals, so the other
// rules can follow a piece's path as if it were one column. The board is kept by reference and
// must outlive this object.
FillRules::FillRules(const BoardView& board) : _board(board) {
    refresh();
}

void FillRules::refresh() {
    const int w = _board.getBoardWidth(), h = _board.getBoardHeight();
    _topRow.assign(static_cast<size_t>(w > 0 ? w : 0), -1);
    for (int x = 0; x < w; ++x)
        for (int y = h - 1; y >= 0; --y)
            if (_board.hasFloorAt(Vec2(static_cast<float>(x), static_cast<float>(y)))) {
                _topRow[static_cast<size_t>(x)] = y;
                break;
            }
}

Vec2 FillRules::frontOf(const Vec2& c) const {
    Vec2 entrance;
    if (_board.getPortalEntrance(c, entrance)) return entrance;
    return c + Vec2(0, 1);
}

Vec2 FillRules::nextOf(const Vec2& c) const {
    Vec2 destination;
    if (_board.getPortalDestination(c, destination)) return destination;
    return c + Vec2(0, -1);
}

bool FillRules::isPortalDestination(const Vec2& c) const {
    Vec2 entrance;
    return _board.getPortalEntrance(c, entrance);
}

bool FillRules::isTopCell(const Vec2& c) const {
    if (c.x < 0 || static_cast<size_t>(c.x) >= _topRow.size()) return false;
    // A column without floor has -1 here, so all its cells with y of 0 or more count as top cells.
    return _topRow[static_cast<size_t>(c.x)] <= static_cast<int>(c.y);
}

bool FillRules::isFreshPos(const Vec2& c) const {
    if (isPortalDestination(c)) return false;
    bool fresh = isTopCell(c);
    std::string fallType;
    if (_board.getGroundFallType(c, fallType)) fresh = fallType != "not";
    return fresh;
}

bool FillRules::holdsFallingPiece(const Vec2& c) const {
    GameObject* p = _board.getObjectOf(c);
    return p && p->canFall();
}

bool FillRules::isPosBeFilled(const Vec2& c) const {
    if (!_board.isEmptyPos(c)) return false;
    const Vec2 f = frontOf(c);
    if (!_board.isEmptyPos(f)) return true;
    if (isPortalDestination(f)) return true;
    // An empty front that is a generator gets its own new piece first, so this cell waits.
    if (isFreshPos(f)) return false;
    const Vec2 ff = frontOf(f);
    // With c at (3,2) and a piece that can fall at (3,4), c is not due: the fill pass handles
    // (3,3) and carries that piece on down to c.
    if (holdsFallingPiece(ff)) return false;
    for (const Vec2& side : {f + Vec2(-1, 0), f + Vec2(1, 0)})
        if (holdsFallingPiece(side) && _board.isLinkable(side, ff)) return false;
    return true;
}

bool FillRules::canBeFilledVertical(const Vec2& c) const {
    // Portals may form a cycle; a walk never needs more steps than there are cells.
    const int bound = _board.getBoardWidth() * _board.getBoardHeight() + 1;
    Vec2 below = c;
    Vec2 p = frontOf(c);
    for (int step = 0; step < bound && _board.isValidPos(p); ++step) {
        if (!_board.hasFloorAt(p)) return false;
        // The first piece met decides: one that can't fall blocks whatever is above it.
        if (GameObject* piece = _board.getObjectOf(p)) return piece->canFall() && _board.isLinkable(p, below);
        if (isFreshPos(p)) return true;
        below = p;
        p = frontOf(p);
    }
    return false;
}
