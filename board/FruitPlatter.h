// FruitPlatter: a fruit platter spread over several cells (not a tile): the pieces it covers
// and the fruits still on it, each hit taking one off.
#pragma once

#include "board/GameTile.h"

#include <vector>

class FruitPlatter : public engine::Ref {
public:
    static FruitPlatter* create(int count);
    ~FruitPlatter() override;

    int getCount() const { return _count; }
    void setCount(int count) { _count = count < 0 ? 0 : count; }
    const std::vector<GameObject*>& getPieces() const { return _pieces; }
    void addPiece(GameObject* piece);
    bool contains(const GameObject* piece) const;

private:
    explicit FruitPlatter(int count) : _count(count < 0 ? 0 : count) {}
    int _count;
    std::vector<GameObject*> _pieces; // each retained
};
