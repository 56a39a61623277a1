// One hidden candy: its picture, its ice cells, freeing and riding conveyors.
#include "level/IceCandy.h"

#include "board/GameChessLayer.h"
#include "board/ObjectHelper.h"
#include "platform/engine/actions/Actions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace engine;

namespace {

constexpr float kCell = 90; // map pixels per cell

// A key the map object lacks reads as 0, so a missing "x" or "y" places the candy at the map's
// edge.
float floatOf(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? 0.0f : it->second.asFloat();
}

} // namespace

// Two-step construction: a failed init deletes the candy at once, since it is not yet in the
// autorelease pool. A successful one is autoreleased, so the caller must add it to a parent to
// keep it.
IceCandy* IceCandy::create(const ValueMap& object, GameChessLayer* map) {
    auto* candy = new IceCandy();
    if (!candy->init(object, map)) {
        delete candy;
        return nullptr;
    }
    candy->autorelease();
    return candy;
}

// The smaller count goes first, so a 2-by-1 and a 1-by-2 candy share "..._1x2.png"; init turns the
// sprite for the wide case.
std::string IceCandy::pictureOf(const std::string& hideType, int n, int m) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "images/%s_%dx%d.png", hideType.c_str(), std::min(n, m), std::max(n, m));
    return buf;
}

bool IceCandy::init(const ValueMap& object, GameChessLayer* map) {
    _object = object;
    _x = floatOf(object, "x");
    _y = floatOf(object, "y");
    _width = floatOf(object, "width");
    _height = floatOf(object, "height");
    // Sizes round up to whole cells: a width of 100 pixels gives ceil(1.11) = 2 columns.
    const int n = static_cast<int>(std::ceil(_width / kCell));
    const int m = static_cast<int>(std::ceil(_height / kCell));
    auto type = object.find("type");
    std::string name = ObjectHelper::objectTypeOfName(type == object.end() ? "" : type->second.asString());
    if (name.size() < 3) return false;
    name.resize(name.size() - 3); // the variant "_01"
    _picture = pictureOf(name, n, m);
    if (!Sprite::initWithFile(_picture)) return false;
    _movable = n == 1 && m == 1;
    if (m < n) {
        setRotation(90);
        setFlippedY(true);
    }
    // The sprite is placed by its centre in map pixels, so this must come before _x and _y are
    // divided into cells below.
    setPosition(_x + _width / 2, _y + _height / 2);
    _x /= kCell;
    _y /= kCell;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) {
            const Vec2 cell(_x + i, _y + j);
            // The side of 0.9 leaves a gap between neighbours: cell 2 spans 2.0 to 2.9 and cell 3
            // starts at 3.0, so no point falls in two rectangles although edges count as inside.
            if (map && map->getGameTileOf("surface", cell)) _iceRects.emplace_back(cell.x, cell.y, 0.9f, 0.9f);
        }
    return true;
}

int IceCandy::removeIceRect(const Vec2& point) {
    bool removed = false;
    for (auto it = _iceRects.begin(); it != _iceRects.end(); ++it) {
        if (point.x >= it->origin.x && point.x <= it->origin.x + it->size.width && point.y >= it->origin.y &&
            point.y <= it->origin.y + it->size.height) {
            // Erasing invalidates the iterator, so the loop must end here; one call removes at
            // most one rectangle.
            _iceRects.erase(it);
            removed = true;
            break;
        }
    }
    // A candy without ice (left) is freed by the first break that reaches it.
    if (_iceRects.empty()) {
        // The extra reference keeps the candy alive when its parent lets go; autorelease then
        // hands that reference to the pool, so the object outlasts this call.
        retain();
        removeFromParent();
        autorelease();
        return 1;
    }
    return removed ? 0 : -1;
}

// A width of 180 pixels makes 2 columns and scores 2 * 2 * 100 = 400.
int IceCandy::getCrashSocre() const {
    const int c = static_cast<int>(std::ceil(_width / kCell));
    return c * c * 100;
}

void IceCandy::onConvey(FiniteTimeAction* move, const Vec2& cell) {
    if (!_movable) return;
    if (move) runAction(move);
    // The cell changes at once, not when the move ends, so lookups by getX and getY already see
    // the destination. A null move updates the cell without animation.
    _x = cell.x;
    _y = cell.y;
    // The rectangle now begins at the cell's centre, so a break at that centre, such as (3.5,
    // 3.5), hits it only because removeIceRect counts the edges as inside.
    if (!_iceRects.empty()) _iceRects.front().origin = Vec2(cell.x + 0.5f, cell.y + 0.5f);
}
