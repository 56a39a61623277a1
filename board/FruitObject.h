// FruitObject: every fruit piece. Adds the increase counter of order mode (1..9) and its
// label "*N", shown only while the counter is above 1.
#pragma once

#include "board/GameTile.h"

namespace engine {
class Label;
}

class FruitObject : public FallObject {
public:
    static FruitObject* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    using FallObject::FallObject;
    ~FruitObject() override;

    // The label is not owned; it is removed from the scene when the fruit goes.
    virtual void setLabel(engine::Label* label);
    engine::Label* getLabel() const { return _label; }
    virtual void resetIncrease();
    virtual int getIncrease() const { return _increase; }
    // Nothing without a label; else clamps to 1..9, shows "*n" and the label when n > 1.
    virtual void setIncrease(int n);
    // How many live fruits count above 1 (the label follower has nothing to do without one).
    static int countersAboveOne() { return s_countersAboveOne; }

private:
    static int s_countersAboveOne;
    int _increase = 1;
    engine::Label* _label = nullptr;
};
