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

class FruitTreeObject : public GameObject {
public:
    static FruitTreeObject* create(const engine::Vec2& cell, engine::Sprite* sprite,
                                   const engine::ValueMap& properties);
    using GameObject::GameObject;
};
