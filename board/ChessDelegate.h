// ChessDelegate: how the board map asks its owner for the item of an object-layer or
// surface-layer cell, while it reads the map and whenever a piece or surface is inserted.
// Returning null leaves the cell without an item.
#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/Value.h"

class GameObject;
class GameSurface;

namespace engine {
class Sprite;
}

class ChessDelegate {
public:
    virtual GameObject* genarateObject(const engine::Vec2& cell, engine::Sprite* sprite,
                                       const engine::ValueMap& properties) = 0;
    virtual GameSurface* genarateSurface(const engine::Vec2& cell, engine::Sprite* sprite,
                                         const engine::ValueMap& properties) = 0;

protected:
    ~ChessDelegate() = default;
};
