// BoardView: the small read-only face of a board that the pure grid logic works on (match
// search, move test, fill rules, hints). GameChessLayer implements it over its TMX map;
// tests implement it over a grid written as text, with no engine running.
//
// Cells are whole-number (column, row) pairs in a two-float vector, row 0 at the bottom;
// a cell's tag is x + width * y. Pieces sit in an ordered map by tag, so every walk "in the
// order of the piece map" is the order of ascending tags.
#pragma once

#include "platform/engine/base/Types.h"

#include <map>
#include <string>
#include <vector>

class GameObject;

using PieceMap = std::map<int, GameObject*>;
using PieceList = std::vector<GameObject*>;

class BoardView {
public:
    virtual ~BoardView() = default;

    virtual int getBoardWidth() const = 0;
    virtual int getBoardHeight() const = 0;
    // The piece at a valid cell, else null.
    virtual GameObject* getObjectOf(const engine::Vec2& cell) const = 0;
    virtual const PieceMap& getAllObjects() const = 0;
    // A valid cell with a floor tile.
    virtual bool hasFloorAt(const engine::Vec2& cell) const = 0;
    // A cover (a "top" item) over the cell.
    virtual bool hasTopAt(const engine::Vec2& cell) const = 0;
    // Whether an item may pass between neighbouring cells (diagonals included).
    virtual bool isLinkable(const engine::Vec2& a, const engine::Vec2& b) const = 0;
    // The portal destination of an entrance cell.
    virtual bool getPortalDestination(const engine::Vec2& entrance, engine::Vec2& destination) const = 0;
    // The portal entrance that leads into a destination cell.
    virtual bool getPortalEntrance(const engine::Vec2& destination, engine::Vec2& entrance) const = 0;
    // The "fallType" of the cell's ground object; false when the cell's ground object has
    // none (or the map has no ground objects).
    virtual bool getGroundFallType(const engine::Vec2& cell, std::string& fallType) const = 0;

    bool isValidPos(const engine::Vec2& cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < getBoardWidth() && cell.y < getBoardHeight();
    }
    int pos2Tag(const engine::Vec2& cell) const {
        return static_cast<int>(cell.x) + getBoardWidth() * static_cast<int>(cell.y);
    }
    engine::Vec2 tag2Pos(int tag) const {
        const int w = getBoardWidth();
        return engine::Vec2(static_cast<float>(tag % w), static_cast<float>(tag / w));
    }
    // A floor cell without a piece.
    bool isEmptyPos(const engine::Vec2& cell) const { return hasFloorAt(cell) && !getObjectOf(cell); }
};
