// The obstacle pieces with a behaviour of their own: JellyObject (06), EggObject (13) and
// PotObject (12), shown by their companion animation nodes; OilCanObject (16); JuicePot,
// which shakes once triggered; and FruitTreeObject.
#pragma once

#include "board/GameTile.h"

// Jelly, egg and pot: their sprite hides after a conveyor step, their node shows them.
class JellyObject : public FallObject {
public:
    static JellyObject* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    using FallObject::FallObject;
    void onConvey() override;
};

class EggObject : public FallObject {
public:
    static EggObject* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    using FallObject::FallObject;
    void onConvey() override;
};

class PotObject : public FallObject {
public:
    static PotObject* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    using FallObject::FallObject;
    void onConvey() override;
};

class OilCanObject : public GameObjectEx {
public:
    static OilCanObject* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    using GameObjectEx::GameObjectEx;
    void onConvey() override;
};

class JuicePot : public GameObject {
public:
    static JuicePot* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    using GameObject::GameObject;

    bool isTriggerd() const { return _triggered; }
    // The first call sets the flag and starts the shake.
    void triggleBomb();
    // Forever 3 px up and down in 0.1 s each, tagged 12345; nothing when already shaking.
    void runShakeAction(engine::Node* node);

    void onConvey() override;
    void fallStart(engine::Node* node) override;
    void fallEnd(engine::Node* node) override;

private:
    bool _triggered = false;
};

// A fruit tree grows from 0 to its maximum ("maxGrowth", 3 when absent); its animation state
// is its growth, and its variant names what it yields (GameManage::_getTreeFruitType).
class FruitTreeObject : public GameObject {
public:
    static FruitTreeObject* create(const engine::Vec2& cell, engine::Sprite* sprite,
                                   const engine::ValueMap& properties);
    FruitTreeObject(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);

    int getGrowth() const { return _growth; }
    // Kept within 0 .. the maximum.
    void setGrowth(int growth);
    int getMaxGrowth() const { return _maxGrowth; }
    bool isRipe() const { return _growth >= _maxGrowth; }
    // The animation state number: the growth, 0 .. the maximum.
    int getState() const { return _growth; }

private:
    int _growth = 0;
    int _maxGrowth = 3;
};
