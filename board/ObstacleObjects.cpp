// Jelly, egg, pot, oil can, juice pot and fruit tree pieces.
#include "board/ObstacleObjects.h"

#include "board/BoardTags.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Sprite.h"

#include <algorithm>

using namespace engine;

JellyObject* JellyObject::create(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    return createTile<JellyObject>(cell, sprite, properties);
}
// Hiding comes after the base step, so the sprite ends hidden whatever visibility that step
// leaves.
void JellyObject::onConvey() {
    FallObject::onConvey();
    if (_sprite) _sprite->setVisible(false);
}

EggObject* EggObject::create(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    return createTile<EggObject>(cell, sprite, properties);
}
void EggObject::onConvey() {
    FallObject::onConvey();
    if (_sprite) _sprite->setVisible(false);
}

PotObject* PotObject::create(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    return createTile<PotObject>(cell, sprite, properties);
}
void PotObject::onConvey() {
    FallObject::onConvey();
    if (_sprite) _sprite->setVisible(false);
}

OilCanObject* OilCanObject::create(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    return createTile<OilCanObject>(cell, sprite, properties);
}
void OilCanObject::onConvey() {
    GameObjectEx::onConvey();
    if (_sprite) _sprite->setVisible(false);
}

JuicePot* JuicePot::create(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    return createTile<JuicePot>(cell, sprite, properties);
}

// The flag is set even when there is no sprite yet; onConvey and fallEnd read it later and start
// the shake then. Nothing in this class clears it.
void JuicePot::triggleBomb() {
    if (_triggered) return;
    _triggered = true;
    runShakeAction(_sprite);
}

// The tag lookup keeps a node to one shake. MoveBy is relative, so two running together would add
// their offsets. Each up and down pair cancels out, which brings the node back to its starting
// height every 0.2 s.
void JuicePot::runShakeAction(Node* node) {
    if (!node || node->getActionByTag(BoardTags::Shake)) return;
    Action* shake = RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(0, 3)), MoveBy::create(0.1f, Vec2(0, -3)), nullptr));
    // The guard above finds a running shake by this tag alone.
    shake->setTag(BoardTags::Shake);
    node->runAction(shake);
}

// Starts the shake again if the conveyor step ended it; if it still runs, the tag guard makes this
// a no-op.
void JuicePot::onConvey() {
    GameTile::onConvey();
    if (_triggered) runShakeAction(_sprite);
}

void JuicePot::fallStart(Node*) {}

// Works on the node handed in, which need not be the piece's own sprite.
void JuicePot::fallEnd(Node* node) {
    if (_triggered) runShakeAction(node);
}

FruitTreeObject* FruitTreeObject::create(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    return createTile<FruitTreeObject>(cell, sprite, properties);
}

// A missing, zero or negative "maxGrowth" leaves the default of 3, so the maximum is at least 1
// and a new tree is not ripe.
FruitTreeObject::FruitTreeObject(const Vec2& cell, Sprite* sprite, const ValueMap& properties)
    : GameObject(cell, sprite, properties) {
    auto it = properties.find("maxGrowth");
    if (it != properties.end() && it->second.asInt() > 0) _maxGrowth = it->second.asInt();
}

// With a maximum of 3, a growth of 5 is stored as 3 and -1 as 0.
void FruitTreeObject::setGrowth(int growth) {
    _growth = std::max(0, std::min(growth, _maxGrowth));
}
