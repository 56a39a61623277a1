// BoardText: a board as text, one line per row, top row first, as `board` and
// `board surface` print it and as the tests write hand-made boards:
//
//   8: fruit_01 fruit_02:row obstacle_12:3 - .
//
// An item's token is its kind and number as the map names its type ("fruit_01"), then
// its state after a ":" where it has one: a special fruit's kind of special (row, col, cross,
// hammer, vortex, diag) and a "!" when it is due to detonate; an obstacle's hit points or
// variant when not 1 (a snake head always shows its hit points); a cover's or surface's hit
// points. "-" is a floor cell without an item, "." a cell without floor. `board surface`
// shows a cell's cover, collectable surface and surface, top first, joined by "+".
#pragma once

#include <string>

class GameChessLayer;
class GameTile;

namespace BoardText {

std::string tokenOf(const GameTile* item);
// The piece of every cell.
std::string pieces(const GameChessLayer& board);
// The covers and surfaces of every cell.
std::string surfaces(const GameChessLayer& board);
// The tile type a token names ("fruit_02:row" is "fruit_02_02"); "" for "-" and ".".
std::string typeOfToken(const std::string& token);

} // namespace BoardText
