// The board's items: GameTile, the root of everything that stands in a cell, and the piece
// classes without behaviour of their own: GameObject (a piece of the "object" layer with its
// five flags), GameObjectEx (shown again by its layer sprite after a conveyor step),
// FallObject (obstacles without a class of their own; stretched while falling) and Drip.
//
// Items are reference-counted; the map's registries hold one reference each. The sprite is
// the tile layer's sprite of the item's cell and is not owned.
#pragma once

#include "board/TileType.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/base/Value.h"

#include <cstdint>
#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

class GameTile : public engine::Ref {
public:
    // Null when the properties have no "type".
    static GameTile* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    ~GameTile() override;

    const TileType& getTileType() const { return _type; }
    TileType& getTileType() { return _type; }
    std::string getType() const { return _type.toString(); }
    bool isType(const std::string& name) const { return _type.is(name); }
    // Parts 0, 1 and 2 joined with "_" (the "00" tag dropped).
    std::string getNormalType() const;
    void setType(const std::string& name) { _type = TileType(name); }

    const engine::Vec2& getPos() const { return _pos; }
    float getPosX() const { return _pos.x; }
    float getPosY() const { return _pos.y; }
    void setPos(const engine::Vec2& cell) { _pos = cell; }

    engine::Sprite* getSprite() const { return _sprite; }
    void setSprite(engine::Sprite* sprite) { _sprite = sprite; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    engine::Ref* getUserObject() const { return _userObject; }
    void setUserObject(engine::Ref* object);

    // This tile's type is the receiver of TileType::equals.
    bool isSimilar(const GameTile* other) const { return other && _type.equals(other->_type); }
    // A text unique to the item for its whole life (a serial number, never reused), used
    // in the names of its companion nodes.
    std::string HashStr() const;

    // The conveyor step has put the item into its new cell.
    virtual void onConvey();

    GameTile(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);

protected:
    void stopShake();

    engine::Vec2 _pos;
    TileType _type;
    engine::Sprite* _sprite = nullptr;
    void* _userData = nullptr;
    engine::Ref* _userObject = nullptr;
    uint64_t _serial;
};

// A piece of the "object" layer. Flags come from the tile properties of the same names.
class GameObject : public GameTile {
public:
    static GameObject* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);

    bool canFall() const { return _canFall; }
    void setCanFall(bool b) { _canFall = b; }
    bool canTouch() const { return _canTouch; }
    void setCanTouch(bool b) { _canTouch = b; }
    bool isCrashCollisionEnable() const { return _crashCollision; }
    void setCrashCollision(bool b) { _crashCollision = b; }
    bool isCrashEffectEnable() const { return _crashEffect; }
    void setCrashEffect(bool b) { _crashEffect = b; }
    bool isCrashRuleEnable() const { return _crashRule; }
    void setCrashRule(bool b) { _crashRule = b; }

    virtual void fallStart(engine::Node* node);
    virtual void fallEnd(engine::Node* node);

    GameObject(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);

protected:
    bool _canFall = false;
    bool _canTouch = false;
    bool _crashCollision = false;
    bool _crashEffect = false;
    bool _crashRule = false;
};

class GameObjectEx : public GameObject {
public:
    static GameObjectEx* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    void onConvey() override;
    using GameObject::GameObject;
};

class FallObject : public GameObjectEx {
public:
    static FallObject* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    void fallStart(engine::Node* node) override;
    void fallEnd(engine::Node* node) override;
    using GameObjectEx::GameObjectEx;
};

class Drip : public GameObject {
public:
    static Drip* create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties);
    void fallStart(engine::Node* node) override;
    void fallEnd(engine::Node* node) override;
    using GameObject::GameObject;
};

// Makes an item of class T, or null when the properties have no "type".
template <typename T>
T* createTile(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties) {
    if (properties.find("type") == properties.end()) return nullptr;
    T* t = new T(cell, sprite, properties);
    t->autorelease();
    return t;
}

// The tile property `key` read as a flag (false when absent, "0", "false" or empty).
bool tileFlag(const engine::ValueMap& properties, const char* key);
