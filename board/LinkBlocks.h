// Walls between cells and the moves they block. The wall table gives each walled cell the
// straight directions a wall blocks; the link-block table adds the diagonal moves whose
// corner is closed on both sides (by walls or by cells without floor). isLinkable answers
// from the link-block table alone. Pure: no engine needed.
#pragma once

#include "platform/engine/base/Types.h"

#include <cstdint>
#include <functional>
#include <map>

// A set of unit moves (diagonals included), one bit per direction.
class DirectionSet {
public:
    void add(const engine::Vec2& d) { _bits |= bit(d); }
    bool has(const engine::Vec2& d) const { return (_bits & bit(d)) != 0; }
    bool empty() const { return _bits == 0; }
    bool operator==(const DirectionSet& o) const { return _bits == o._bits; }

private:
    static uint16_t bit(const engine::Vec2& d);
    uint16_t _bits = 0;
};

// Cell tag -> directions.
using DirectionTable = std::map<int, DirectionSet>;

struct LinkGrid {
    int width = 0;
    int height = 0;
    std::function<bool(const engine::Vec2&)> hasFloor;
};

// The link-block table of a wall table.
DirectionTable deriveLinkBlocks(const DirectionTable& walls, const LinkGrid& grid);

// True when the table is empty; false when a's entry holds b - a or b's holds a - b.
// Cells off the grid have no entry.
bool isLinkable(const DirectionTable& linkBlocks, int width, int height, const engine::Vec2& a,
                const engine::Vec2& b);
