// FTBoardScreen: what the tutorial overlay needs of a screen with a board under it (the
// level screen implements it): which cells the board has, where a cell's centre lies, and
// the board's scale. The overlay tells such a screen from any other (the level map) by this
// interface, never by a node tag; touches it lets through reach the screen by the engine's
// own dispatch.
#pragma once

#include "platform/engine/base/Types.h"

class FTBoardScreen {
public:
    virtual ~FTBoardScreen() = default;
    // Whether (column, row) is a cell of the board.
    virtual bool hasFTBoardCell(const engine::Vec2& cell) = 0;
    // The centre of a cell in the screen node's own coordinates.
    virtual engine::Vec2 getFTCellCentre(const engine::Vec2& cell) = 0;
    // The board's scale (a cell is 90 x scale points wide).
    virtual float getFTBoardScale() = 0;
};
