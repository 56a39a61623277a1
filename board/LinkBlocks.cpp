// Deriving the blocked diagonal moves from the walls.
#include "board/LinkBlocks.h"

using engine::Vec2;

// Turns a table of walls into a table of blocked moves and answers from it whether two cells may
// be joined. A direction becomes one of nine bits from the signs of its parts, so (1, -1) and (2,
// -2) both give bit 6. deriveLinkBlocks copies each walled cell's set and adds the closed
// diagonals. Tags are x + width * y throughout, so isLinkable needs the width the table was built
// with.
uint16_t DirectionSet::bit(const Vec2& d) {
    const int dx = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
    const int dy = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
    return static_cast<uint16_t>(1u << ((dx + 1) * 3 + (dy + 1)));
}

namespace {
int tagOf(const Vec2& c, int width) {
    return static_cast<int>(c.x) + width * static_cast<int>(c.y);
}
} // namespace

DirectionTable deriveLinkBlocks(const DirectionTable& walls, const LinkGrid& grid) {
    auto valid = [&](const Vec2& c) { return c.x >= 0 && c.y >= 0 && c.x < grid.width && c.y < grid.height; };
    // B(c, e): c's wall set holds e, or the cell beyond c along e has no floor.
    auto blocked = [&](const Vec2& c, const Vec2& e) {
        if (valid(c)) {
            auto it = walls.find(tagOf(c, grid.width));
            if (it != walls.end() && it->second.has(e)) return true;
        }
        return !grid.hasFloor(c + e);
    };
    static const Vec2 diagonals[] = {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)};
    DirectionTable blocks;
    for (const auto& [tag, set] : walls) {
        const Vec2 p(static_cast<float>(tag % grid.width), static_cast<float>(tag / grid.width));
        DirectionSet entry = set;
        for (const Vec2& d : diagonals) {
            const Vec2 h(d.x, 0), v(0, d.y);
            // For d = (1, 1) the move closes when right and up are both blocked at p, when up is
            // blocked at p and at its right neighbour, or when right is blocked at p and at the
            // cell above.
            if ((blocked(p, h) && blocked(p, v)) || (blocked(p, v) && blocked(p + h, v)) ||
                (blocked(p, h) && blocked(p + v, h)))
                entry.add(d);
        }
        blocks[tag] = entry;
    }
    return blocks;
}

bool isLinkable(const DirectionTable& linkBlocks, int width, int height, const Vec2& a, const Vec2& b) {
    if (linkBlocks.empty()) return true;
    auto holds = [&](const Vec2& c, const Vec2& d) {
        if (!(c.x >= 0 && c.y >= 0 && c.x < width && c.y < height)) return false;
        auto it = linkBlocks.find(tagOf(c, width));
        return it != linkBlocks.end() && it->second.has(d);
    };
    // One entry is enough: a wall recorded on either side blocks the move both ways.
    return !holds(a, b - a) && !holds(b, a - b);
}
