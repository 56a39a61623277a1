// The move test and its slide tests, the colour range that keeps a cell out of a match,
// and the shuffle's permutation. Pure over a BoardView (the permutation draws lrand48).
#pragma once

#include "board/BoardView.h"

#include <set>
#include <string>

namespace MoveSearch {

// Both touchable and linkable; a rainbow needs a fruit partner.
bool canSlideWith(const BoardView& board, const GameObject* a, const GameObject* b);
// With the piece at a's cell + v; false into an empty cell.
bool canSlideBy(const BoardView& board, const GameObject* a, const engine::Vec2& v);

// Two pieces whose swap combines: a rainbow with any fruit, or two line or cross clearers
// (effect types above 0). The swap test and the dead-board test share this rule.
bool isCombinablePair(const GameObject* a, const GameObject* b);

// Whether the player has a move: seven patterns per matchable piece in piece-map order.
bool isCrashAble(const BoardView& board);

// The plain names of the colours a fruit at the cell would complete a line of three or a
// square with (one entry per pattern, so a name may repeat).
std::vector<std::string> completedColours(const BoardView& board, const engine::Vec2& cell);
// The names of `set` (plain fruit types) that would not complete a line of three or a
// square at the cell.
std::set<std::string> genFruitTypeRange(const BoardView& board, const engine::Vec2& cell,
                                        const std::set<std::string>& set);

// Shuffles in place: for i, k = lrand48() % (n - i); when k != 0, entries i and i + k swap.
template <typename T>
void shuffleOrder(std::vector<T>& list);

} // namespace MoveSearch

#include <cstdlib>

template <typename T>
void MoveSearch::shuffleOrder(std::vector<T>& list) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(lrand48()) % (n - i);
        if (k != 0) std::swap(list[i], list[i + k]);
    }
}
