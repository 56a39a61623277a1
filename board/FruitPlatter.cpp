// The fruit platter record.
#include "board/FruitPlatter.h"

#include "board/BoardRefs.h"

#include <algorithm>

// Keeps the covered pieces as a list without null or repeats, each retained once in addPiece() and
// released once by releaseAll() when the platter is destroyed.
FruitPlatter* FruitPlatter::create(int count) {
    auto* p = new FruitPlatter(count);
    p->autorelease();
    return p;
}

FruitPlatter::~FruitPlatter() {
    BoardRefs::releaseAll(_pieces);
}

void FruitPlatter::addPiece(GameObject* piece) {
    if (!piece || contains(piece)) return;
    piece->retain();
    _pieces.push_back(piece);
}

bool FruitPlatter::contains(const GameObject* piece) const {
    return std::find(_pieces.begin(), _pieces.end(), piece) != _pieces.end();
}
