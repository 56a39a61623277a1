// Surfaces, covers and floor tiles.
#include "board/GameSurface.h"

#include "foundation/Common.h"

#include <cstdlib>

using namespace engine;

namespace {
// A missing key gives an empty string, so callers need no check of their own.
std::string text(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second.asString();
}
} // namespace

GameSurface* GameSurface::create(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    return createTile<GameSurface>(cell, sprite, properties);
}
// The base class is built before _hp, so _type is already set when the hit points are read from
// its variant.
GameSurface::GameSurface(const Vec2& cell, Sprite* sprite, const ValueMap& properties)
    : GameTile(cell, sprite, properties), _hp(_type.variantNumber()) {}

GameSurface1* GameSurface1::create(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    return createTile<GameSurface1>(cell, sprite, properties);
}

GameTop* GameTop::create(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    return createTile<GameTop>(cell, sprite, properties);
}
// The hit points start from the variant as in GameSurface and can change later, while the two
// flags are read once from the properties and have no setter.
GameTop::GameTop(const Vec2& cell, Sprite* sprite, const ValueMap& properties)
    : GameTile(cell, sprite, properties),
      _hp(_type.variantNumber()),
      _crashCollision(tileFlag(properties, "crashCollision")),
      _limitCrashRule(tileFlag(properties, "limitCrashRule")) {}

GameConveyor* GameConveyor::create(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    return createTile<GameConveyor>(cell, sprite, properties);
}
GameConveyor::GameConveyor(const Vec2& cell, Sprite* sprite, const ValueMap& properties)
    : GameTile(cell, sprite, properties),
      _offsetIn(parseOffset(text(properties, "offsetIn"))),
      _offsetOut(parseOffset(text(properties, "offsetOut"))) {}

Vec2 GameConveyor::parseOffset(const std::string& value) {
    std::vector<std::string> parts;
    Common::split(value, ",", parts);
    // This check protects the read of parts[1] below. For "1,-1" the result is (1, -1); parts
    // after the second are ignored, and atoi drops a fraction and turns text that is not a number
    // into 0.
    if (parts.size() < 2) return Vec2::ZERO;
    return Vec2(static_cast<float>(std::atoi(parts[0].c_str())), static_cast<float>(std::atoi(parts[1].c_str())));
}
