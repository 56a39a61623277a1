// GameTile, GameObject, GameObjectEx, FallObject and Drip.
#include "board/GameTile.h"

#include "board/BoardFx.h"
#include "board/BoardTags.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/scene/Sprite.h"

#include <atomic>

namespace {
// Builds the items that stand in board cells and gives them their reactions to falling and
// conveying. The create functions go through createTile, which returns null without a "type" and
// otherwise an autoreleased item, so a caller that keeps one must retain it. The property map is
// read only during construction; later changes go through the setters. fallStart and fallEnd act
// on the node passed in, while onConvey acts on the item's own layer sprite. The serial counter is
// shared by all items and atomic, so two items made at once still get different numbers.
std::atomic<uint64_t> nextSerial{1};

std::string typeOf(const engine::ValueMap& properties) {
    auto it = properties.find("type");
    return it == properties.end() ? std::string() : it->second.asString();
}
} // namespace

bool tileFlag(const engine::ValueMap& properties, const char* key) {
    auto it = properties.find(key);
    return it != properties.end() && it->second.asBool();
}

// --- GameTile ------------------------------------------------------------------------------

GameTile* GameTile::create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties) {
    return createTile<GameTile>(cell, sprite, properties);
}

// Constructed directly, without createTile's check, an item whose properties have no "type" gets
// an empty type name instead of failing.
GameTile::GameTile(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties)
    : _pos(cell), _type(typeOf(properties)), _sprite(sprite), _serial(nextSerial++) {}

GameTile::~GameTile() {
    // Balances the reference taken in setUserObject. The sprite and the user data are plain
    // pointers and are left alone.
    engine::safeRelease(_userObject);
}

std::string GameTile::getNormalType() const {
    return _type.valueOf(0) + "_" + _type.valueOf(1) + "_" + _type.valueOf(2);
}

void GameTile::setUserObject(engine::Ref* object) {
    engine::setRetained(_userObject, object);
}

std::string GameTile::HashStr() const {
    return std::to_string(_serial);
}

void GameTile::stopShake() {
    // Stopping by tag leaves the sprite's other actions running.
    if (_sprite) _sprite->stopActionByTag(BoardTags::Shake);
}

void GameTile::onConvey() {
    stopShake();
}

// --- GameObject ----------------------------------------------------------------------------

GameObject* GameObject::create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties) {
    return createTile<GameObject>(cell, sprite, properties);
}

GameObject::GameObject(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties)
    : GameTile(cell, sprite, properties),
      _canFall(tileFlag(properties, "canFall")),
      _canTouch(tileFlag(properties, "canTouch")),
      _crashCollision(tileFlag(properties, "crashCollision")),
      _crashEffect(tileFlag(properties, "crashEffect")),
      _crashRule(tileFlag(properties, "crashRule")) {}

// Pieces that don't override these hooks fall without any change of look.
void GameObject::fallStart(engine::Node*) {}
void GameObject::fallEnd(engine::Node*) {}

// --- GameObjectEx, FallObject, Drip ----------------------------------------------------------

GameObjectEx* GameObjectEx::create(const engine::Vec2& cell, engine::Sprite* sprite,
                                   const engine::ValueMap& properties) {
    return createTile<GameObjectEx>(cell, sprite, properties);
}

void GameObjectEx::onConvey() {
    GameTile::onConvey();
    if (_sprite) _sprite->setVisible(true);
}

FallObject* FallObject::create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties) {
    return createTile<FallObject>(cell, sprite, properties);
}

void FallObject::fallStart(engine::Node* node) {
    // Narrower and taller: a node at scale 1 becomes 85% wide and 115% high. The scale is set, not
    // multiplied, so repeated calls don't add up.
    if (node) node->setScale(0.85f, 1.15f);
}

void FallObject::fallEnd(engine::Node* node) {
    if (node) node->runAction(BoardFx::createTimelineAction(node, "res/putong.csb", "fruit"));
}

Drip* Drip::create(const engine::Vec2& cell, engine::Sprite* sprite, const engine::ValueMap& properties) {
    return createTile<Drip>(cell, sprite, properties);
}

void Drip::fallStart(engine::Node* node) {
    if (node) node->setScale(0.8f, 1.2f);
}

void Drip::fallEnd(engine::Node* node) {
    if (node) node->runAction(BoardFx::createTimelineAction(node, "res/shuidi.csb", "fruit"));
}
