// BossPig: a boss pig spread over several cells (not a tile): the pieces it covers and its
// map object's "num".
#pragma once

#include "board/GameTile.h"

#include <vector>

class BossPig : public engine::Ref {
public:
    static BossPig* create(int num);
    ~BossPig() override;

    int getNum() const { return _num; }
    const std::vector<GameObject*>& getPieces() const { return _pieces; }
    void addPiece(GameObject* piece);
    bool contains(const GameObject* piece) const;

private:
    explicit BossPig(int num) : _num(num) {}
    int _num;
    std::vector<GameObject*> _pieces; // each retained
};
