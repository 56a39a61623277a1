// The fruit piece and its increase counter.
#include "board/FruitObject.h"

#include "platform/engine/scene/Label.h"

#include <algorithm>

// Shows a fruit's counter on its label and tracks how many fruits are above 1. The label has to be
// set first, since setIncrease() does nothing without one.
FruitObject* FruitObject::create(const engine::Vec2& cell, engine::Sprite* sprite,
                                 const engine::ValueMap& properties) {
    return createTile<FruitObject>(cell, sprite, properties);
}

int FruitObject::s_countersAboveOne = 0;

FruitObject::~FruitObject() {
    if (_increase > 1) --s_countersAboveOne;
    if (_label) {
        _label->removeFromParent();
        _label->release();
    }
}

void FruitObject::setLabel(engine::Label* label) {
    engine::setRetained(_label, label);
}

void FruitObject::resetIncrease() {
    _increase = 1;
    setIncrease(1);
}

void FruitObject::setIncrease(int n) {
    if (!_label) return;
    const int before = _increase;
    _increase = std::clamp(n, 1, 9);
    // Adds the change in "above 1": going from 1 to 3 adds 1, 3 to 5 adds 0, and 3 to 1 takes 1
    // away.
    s_countersAboveOne += (_increase > 1) - (before > 1);
    _label->setString("*" + std::to_string(_increase));
    _label->setVisible(_increase > 1);
}
