// The match search: runs of three or more similar pieces and two-by-two squares, split into
// groups, each group's shape (line of four or five, L or T, square) and centre, the items
// hit beside a group, and a piece's effect type. Pure over a BoardView.
//
// Cost: the whole-board search is O(N * L) cell steps with a per-cell "already found" flag,
// and grouping is linear in the matched pieces through a cell index (see the benchmarks).
#pragma once

#include "board/BoardView.h"

class TileType;

namespace MatchSearch {

// Shape types of a group (and effect types of a piece).
enum Shape { ShapeNone = 0, ShapeLine = 1, ShapeSquare = 2, ShapeRainbow = 5, ShapeCross = 6 };

// A piece takes part in matches: it exists and has its crashRule flag.
bool takesPart(const GameObject* piece);

// The runs right and up (two or more pieces each) and the square up-right of the piece, then
// the piece itself; empty when none.
PieceList getCrashObjectsOf(const BoardView& board, GameObject* piece);
// Every matched piece of the board, cells from the bottom-left, no repeats, in order found.
PieceList getShapeCrashObjects(const BoardView& board);
bool hasShapeCrash(const BoardView& board);
// Whether getCrashObjectsOf(piece) is not empty.
bool startsMatch(const BoardView& board, const GameObject* piece);

// The group of `start` within `list`: grown by orthogonal neighbours similar to `start`
// (members visited in order, those added during a pass included), then a square completed.
PieceList devideOnce(GameObject* start, const PieceList& list);
std::vector<PieceList> devideObjects(const PieceList& list);

int checkEffectType(const PieceList& group);
bool _isEffectRainbow(const PieceList& group);
bool _isEffectLine(const PieceList& group);
bool _isEffectL(const PieceList& group);
bool _isEffectT(const PieceList& group);
bool _isEffectTian(const PieceList& group);
// The piece nearest to all others (Manhattan, +0.5 per piece off both axes); null when
// the smallest sum is 100 or more.
GameObject* _getCentre(const PieceList& group);

// 0 plain (hammer, vortex and diagonal clearers too), 1 row or column clearer, 5 rainbow,
// 6 cross clearer; 0 for anything that is not a fruit.
int _getEffectType(const GameObject* piece);
int effectTypeOf(const TileType& type);

// The pieces beside a group that a match hits: neighbours (up, down, left, right) of every
// group piece that can fall, not in the group, that are fruits or have crashCollision.
PieceList getCollisionObjects(const BoardView& board, const PieceList& group);

} // namespace MatchSearch
