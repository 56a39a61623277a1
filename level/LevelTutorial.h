// LevelTutorial: the one question the level screen asks of the tutorial's screens (the
// overlay of the step being shown, FTUIManager) before the board swaps a piece. Until the
// tutorial's screens are in, no step shows an overlay and every piece may be touched.
//
//   bool ok = LevelTutorial::allowsTouchAt(piece->getPos());
#pragma once

#include "platform/engine/base/Types.h"

class LevelTutorial {
public:
    // The step being shown lets the player touch the piece at `cell`: true with no step or
    // no overlay; otherwise the overlay's touch map decides (the first entry closer than 0.2
    // to the cell answers its flag; no entry: true only for an empty map).
    static bool allowsTouchAt(const engine::Vec2& cell);
};
