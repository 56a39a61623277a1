// The cell rules of the fill pass: where a cell's piece comes from (front) and goes to
// (next) through portals, which cells make new pieces (generators), which empty cells are
// due to be filled, and whether a cell can be filled from above. Pure over a BoardView.
//
// The floor never changes, so the highest floor row of every column is read once.
#pragma once

#include "board/BoardView.h"

#include <vector>

class FillRules {
public:
    explicit FillRules(const BoardView& board);
    // Reads the floor again (after the board's floor is first known).
    void refresh();

    // The portal entrance leading into c, else the cell above.
    engine::Vec2 frontOf(const engine::Vec2& c) const;
    // The portal destination of c, else the cell below.
    engine::Vec2 nextOf(const engine::Vec2& c) const;
    bool isPortalDestination(const engine::Vec2& c) const;
    // No cell of the column above c has floor.
    bool isTopCell(const engine::Vec2& c) const;
    // A generator: a top cell, unless its ground object's "fallType" says otherwise ("not":
    // never; any other value: always); a portal destination never is.
    bool isFreshPos(const engine::Vec2& c) const;
    // An empty cell that something should fill now.
    bool isPosBeFilled(const engine::Vec2& c) const;
    // The walk up the fronts reaches a piece that can fall into the cell below it, or a
    // generator, before a cell without floor or the board's edge.
    bool canBeFilledVertical(const engine::Vec2& c) const;

private:
    bool holdsFallingPiece(const engine::Vec2& c) const;

    const BoardView& _board;
    std::vector<int> _topRow; // per column: highest floor row, -1 without floor
};
