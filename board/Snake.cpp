// The snake head: its path, hit points and body.
#include "board/Snake.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// A missing key reads as 0.
float number(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? 0.0f : it->second.asFloat();
}
} // namespace

Snake* Snake::create(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    return createTile<Snake>(cell, sprite, properties);
}

Snake::~Snake() {
    for (GameObject* piece : _body) piece->release();
}

// Each call takes one reference, which removeBody or the destructor gives back.
void Snake::addBody(GameObject* piece) {
    piece->retain();
    _body.push_back(piece);
}

// A piece that is not in the body is left alone, since no reference is held for it. The entry is
// erased before the release, which may destroy the piece.
void Snake::removeBody(GameObject* piece) {
    auto it = std::find(_body.begin(), _body.end(), piece);
    if (it == _body.end()) return;
    _body.erase(it);
    piece->release();
}

// Replaces the path, hit points and cool-down, but leaves the path index, the counter and the body
// as they are.
void Snake::initSnake(const ValueMap& properties, const Size& tileSize,
                      const std::function<Vec2(const Vec2&)>& pointToCell) {
    _path.clear();
    const Vec2 origin(number(properties, "x"), number(properties, "y"));
    auto it = properties.find("polylinePoints");
    if (it != properties.end()) {
        std::vector<Vec2> points;
        for (const Value& v : it->second.asValueVector()) {
            const ValueMap& p = v.asValueMap();
            // The offsets run downwards while the origin's y runs upwards, hence the subtraction:
            // an offset of 70 from y 700 gives 630.
            points.emplace_back(origin.x + number(p, "x"), origin.y - number(p, "y"));
        }
        // The first point supplies the starting cell. Each segment then adds cells from k = 1, so
        // a corner shared by two segments is not entered twice.
        if (!points.empty()) _path.push_back(pointToCell(points[0]));
        for (size_t i = 1; i < points.size(); ++i) {
            const Vec2 from = points[i - 1], to = points[i];
            const Vec2 start = pointToCell(from);
            const bool xDiffers = from.x != to.x, yDiffers = from.y != to.y;
            if (xDiffers == yDiffers) continue; // diagonal or no move: no cells
            if (xDiffers) {
                // Part of a tile is dropped: with tiles 70 wide, a run of 210 adds 3 cells and a
                // run of 200 adds 2. The tile size must not be zero.
                const int steps = static_cast<int>(std::fabs(to.x - from.x) / tileSize.width);
                const float dir = to.x > from.x ? 1.0f : -1.0f;
                for (int k = 1; k <= steps; ++k) _path.emplace_back(start.x + dir * k, start.y);
            } else {
                const int steps = static_cast<int>(std::fabs(to.y - from.y) / tileSize.height);
                const float dir = to.y > from.y ? 1.0f : -1.0f;
                for (int k = 1; k <= steps; ++k) _path.emplace_back(start.x, start.y + dir * k);
            }
        }
    }
    _maxHp = _hp = static_cast<int>(number(properties, "HP"));
    _cd = static_cast<int>(number(properties, "CD"));
}

// With a maximum of 10, 5 hit points are 50 % and give state 2, and 4 give state 3. A maximum of 0
// or less skips the division and gives state 3.
int Snake::getHpState() const {
    const float p = _maxHp > 0 ? static_cast<float>(_hp) / static_cast<float>(_maxHp) * 100.0f : 0.0f;
    if (p >= 80) return 1;
    if (p >= 50) return 2;
    return 3;
}
