// IceCandy: one candy hidden under the ice of an ice-candy level. It covers one or more
// cells; each of its cells with ice is an ice rectangle, and breaking the ice of all of them
// frees the candy. A candy of exactly one cell rides conveyors.
//
//   IceCandy* candy = IceCandy::create(object, board);   // an object of the map's "hide" group
//   candy->removeIceRect(Vec2(2.5f, 3.5f));               // 1: freed, 0: one removed, -1: none
#pragma once

#include "platform/engine/base/Value.h"
#include "platform/engine/scene/Sprite.h"

#include <string>
#include <vector>

class GameChessLayer;

namespace engine {
class FiniteTimeAction;
}

class IceCandy : public engine::Sprite {
public:
    // Null when its picture cannot be loaded.
    static IceCandy* create(const engine::ValueMap& object, GameChessLayer* map);
    // The object is a map object: "x", "y" (its lower-left corner in bottom-up map pixels),
    // "width", "height" and "type" (a hide word).
    virtual bool init(const engine::ValueMap& object, GameChessLayer* map);

    // Removes the first ice cell that holds `point` (edges included): 1 when no ice cell is
    // left (the candy then leaves its parent), 0 when others remain, -1 when none held it.
    int removeIceRect(const engine::Vec2& point);
    int getCrashSocre() const;
    // A movable candy runs the move and follows it to `cell` with its ice cell.
    void onConvey(engine::FiniteTimeAction* move, const engine::Vec2& cell);

    // The picture's file for a hide type ("hide_01") and a size in cells.
    static std::string pictureOf(const std::string& hideType, int n, int m);

    float getX() const { return _x; }
    float getY() const { return _y; }
    bool isMovable() const { return _movable; }
    const std::vector<engine::Rect>& getIceRects() const { return _iceRects; }
    const std::string& getPicture() const { return _picture; }
    const char* kind() const override { return "IceCandy"; }

protected:
    IceCandy() = default;

    float _x = 0, _y = 0;
    float _height = 0, _width = 0;
    std::vector<engine::Rect> _iceRects;
    bool _movable = false;
    engine::ValueMap _object;
    std::string _picture;
};
