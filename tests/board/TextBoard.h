// TextBoard: a BoardView written as text, for the pure grid logic's tests (no engine runs).
// Rows are given top row first, one token per cell, separated by spaces:
//
//   r g b y p o    plain fruits of colours 01..06 (fruit_0N_01)
//   r2 .. r7       the same colour with a variant: 2 row, 3 column, 4 cross, 5 hammer,
//                  6 vortex, 7 diagonal clearer
//   *              a rainbow piece (fruit_11_01)
//   X              a fixed obstacle (obstacle_11_01: no fall, no touch, no match)
//   O              a falling obstacle (obstacle_15_01: falls, no touch, no match)
//   J              a jelly (obstacle_06_01, matches with jellies)
//   -              floor without a piece       .   no floor
//   a "^" suffix   a cover over the piece (it can no longer fall or be touched)
//
//   TextBoard b({"r r - r",
//                "g g r g"});
//   b.at(2, 1);   // the piece at column 2, row 1 (rows count from the bottom)
#pragma once

#include "board/BoardView.h"
#include "board/LinkBlocks.h"

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

class TextBoard : public BoardView {
public:
    TextBoard(std::initializer_list<std::string> rowsTopFirst);
    explicit TextBoard(const std::vector<std::string>& rowsTopFirst);
    ~TextBoard() override;
    TextBoard(const TextBoard&) = delete;
    TextBoard& operator=(const TextBoard&) = delete;

    GameObject* at(int x, int y) const { return getObjectOf(engine::Vec2(static_cast<float>(x), static_cast<float>(y))); }
    // A wall blocking the move from a cell in direction d (and back).
    void addWall(int x, int y, int dx, int dy);
    void addPortal(int fromX, int fromY, int toX, int toY);
    void setGroundFallType(int x, int y, const std::string& fallType);
    // Exchanges two pieces' cells.
    void swap(GameObject* a, GameObject* b);
    // Every piece as its token, top row first (the inverse of the constructor).
    std::string text() const;

    static GameObject* makePiece(const std::string& token, const engine::Vec2& cell);
    static std::string tokenOf(const GameObject* piece);

    int getBoardWidth() const override { return _w; }
    int getBoardHeight() const override { return _h; }
    GameObject* getObjectOf(const engine::Vec2& cell) const override;
    const PieceMap& getAllObjects() const override { return _pieces; }
    bool hasFloorAt(const engine::Vec2& cell) const override;
    bool hasTopAt(const engine::Vec2& cell) const override;
    bool isLinkable(const engine::Vec2& a, const engine::Vec2& b) const override;
    bool getPortalDestination(const engine::Vec2& entrance, engine::Vec2& destination) const override;
    bool getPortalEntrance(const engine::Vec2& destination, engine::Vec2& entrance) const override;
    bool getGroundFallType(const engine::Vec2& cell, std::string& fallType) const override;

private:
    void build(const std::vector<std::string>& rows);

    int _w = 0, _h = 0;
    PieceMap _pieces; // each retained
    std::set<int> _floor, _covers;
    DirectionTable _walls, _linkBlocks;
    std::vector<std::pair<engine::Vec2, engine::Vec2>> _portals;
    std::vector<std::pair<int, std::string>> _ground;
};
