// CrashDelegate: everything that happens on the board, reported to the level screen.
// The four operations without a default must be provided by the implementer.
//
// Crash reasons (onCrash, and kept with every crashing piece): 0 none (a cover or surface
// takes a hit, a snake survives one), 1 part of a matched group, 2 hit beside a match or
// part of a dead snake, 3 in the range of a special piece, a combination or a hit rainbow,
// 4 one of the two swapped pieces of a combination, 5 taken by the full-board crash of two
// rainbows, 6 struck by a hammer piece.
#pragma once

#include "platform/engine/base/Types.h"

#include <string>

class GameConveyor;
class GameObject;
class GameTile;
class TileType;

class CrashDelegate {
public:
    virtual ~CrashDelegate() = default;

    virtual void onMoveStep() = 0;
    virtual void onCrash(int reason, GameTile* tile) = 0;
    virtual void onCollect(GameTile* tile, int count) = 0;
    virtual void onUpdate() {}
    virtual void onShapeCrash(int shapeType, int size) {
        (void)shapeType;
        (void)size;
    }
    virtual void onSwapEffectCrash(GameTile* first, GameTile* second) {
        (void)first;
        (void)second;
    }
    virtual void onFullScreenCrash(const engine::Vec2& cell, const std::string& name) {
        (void)cell;
        (void)name;
    }
    virtual void onNoMoves() = 0;
    virtual void onConvey(GameConveyor* conveyor, const engine::Vec2& destination, bool jump) {
        (void)conveyor;
        (void)destination;
        (void)jump;
    }
    virtual bool isCustomType(TileType& type) {
        (void)type;
        return false;
    }
    virtual bool isObjectBeHandled(GameObject* piece) {
        (void)piece;
        return true;
    }
};
