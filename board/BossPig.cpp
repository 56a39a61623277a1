// The boss pig's pieces.
#include "board/BossPig.h"

#include <algorithm>

// Keeps a list of distinct pieces: addPiece() skips null and repeats, so each entry has exactly
// one retain for the destructor's release to match.
BossPig* BossPig::create(int num) {
    auto* p = new BossPig(num);
    p->autorelease();
    return p;
}

BossPig::~BossPig() {
    for (GameObject* piece : _pieces) piece->release();
}

void BossPig::addPiece(GameObject* piece) {
    if (!piece || contains(piece)) return;
    piece->retain();
    _pieces.push_back(piece);
}

bool BossPig::contains(const GameObject* piece) const {
    return std::find(_pieces.begin(), _pieces.end(), piece) != _pieces.end();
}
