// Snake: the snake head (obstacle 18). It crawls along a path of cells read from its map
// object's polyline, laying trail pieces (its body), with hit points and a cool-down.
#pragma once

#include "board/GameTile.h"

#include <functional>
#include <vector>

class Snake : public GameObjectEx {
public:
    static Snake* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    using GameObjectEx::GameObjectEx;
    ~Snake() override;

    // The path from the object's "polylinePoints" (offsets from its "x", "y", y down); only
    // straight segments add cells. Hit points and their maximum from "HP", cool-down "CD".
    void initSnake(const engine::ValueMap& properties, const engine::Size& tileSize,
                   const std::function<engine::Vec2(const engine::Vec2&)>& pointToCell);
    // 1 at 80 % of the hit points or more, 2 at 50 % or more, else 3.
    int getHpState() const;

    std::vector<GameObject*>& getBody() { return _body; }
    void addBody(GameObject* piece);
    void removeBody(GameObject* piece);
    int getMaxHp() const { return _maxHp; }
    int getHp() const { return _hp; }
    void setHp(int hp) { _hp = hp; }
    int getCD() const { return _cd; }
    int getCounter() const { return _counter; }
    void setCounter(int c) { _counter = c; }
    int getPathIndex() const { return _pathIndex; }
    void setPathIndex(int i) { _pathIndex = i; }
    const std::vector<engine::Vec2>& getPath() const { return _path; }
    bool isHit() const { return _hit; }
    void setHit(bool h) { _hit = h; }

private:
    std::vector<GameObject*> _body; // each retained
    int _maxHp = 1;
    int _hp = 1;
    int _cd = 1;
    int _counter = 1;
    int _pathIndex = 0;
    std::vector<engine::Vec2> _path;
    bool _hit = false;
};
