// The items of the layers other than "object": GameSurface (a surface, hit points in its
// variant), GameSurface1 (a collectable surface), GameTop (a cover over a piece, with its
// crashCollision and limitCrashRule flags) and GameConveyor (a floor tile with its conveyor
// offsets "offsetIn" and "offsetOut").
#pragma once

#include "board/GameTile.h"

class GameSurface : public GameTile {
public:
    static GameSurface* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    GameSurface(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    int getHp() const { return _hp; }
    void setHp(int hp) { _hp = hp; }

private:
    int _hp;
};

class GameSurface1 : public GameTile {
public:
    static GameSurface1* create(const engine::Vec2& cell, engine::Sprite* sprite,
                                const engine::ValueMap& properties);
    using GameTile::GameTile;
};

class GameTop : public GameTile {
public:
    static GameTop* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    GameTop(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    int getHp() const { return _hp; }
    void setHp(int hp) { _hp = hp; }
    bool isCrashCollisionEnable() const { return _crashCollision; }
    bool isLimitCrashRule() const { return _limitCrashRule; }

private:
    int _hp;
    bool _crashCollision;
    bool _limitCrashRule;
};

class GameConveyor : public GameTile {
public:
    static GameConveyor* create(const engine::Vec2& cell, engine::Sprite* sprite,
                                const engine::ValueMap& properties);
    GameConveyor(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    const engine::Vec2& getOffsetIn() const { return _offsetIn; }
    const engine::Vec2& getOffsetOut() const { return _offsetOut; }

    // "dx,dy" as a vector of whole numbers; fewer than two parts give (0, 0).
    static engine::Vec2 parseOffset(const std::string& text);

private:
    engine::Vec2 _offsetIn;
    engine::Vec2 _offsetOut;
};
