// The busy overlay's spinner, touch swallowing and key handling (see the header).
#include "foundation/ActivityIndicator.h"

#include "platform/engine/actions/Actions.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"

// Builds the overlay and attaches it to the running scene, whose child it stays until a key
// release or cancelIndicator removes it. Both find their target through the scene: one as the
// node's own parent, the other by kTag. Without a running scene, init still succeeds but the
// overlay is attached to nothing.
bool ActivityIndicator::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 125))) return false;
    engine::Director* director = engine::Director::getInstance();
    if (engine::Scene* scene = director->getRunningScene()) scene->addChild(this, 1, kTag);
    setAnchorPoint(engine::Vec2(0, 0));
    setPosition(0, 0);

    engine::Size win = director->getWinSize();
    if (engine::Sprite* spinner = engine::Sprite::create("common/Indicator.png")) {
        spinner->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        spinner->setPosition(win.width / 2, win.height / 2);
        addChild(spinner, 2);
        // Each action turns the sprite by 360 degrees in one second, so the repeats join without a
        // jump.
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, -360)));
    }

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch; swallowing applies only to claimed touches.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ActivityIndicator::onEnter() {
    LayerColor::onEnter();
    setKeypadEnabled(true);
}

void ActivityIndicator::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {
    removeFromParentAndCleanup(true);
}

void ActivityIndicator::cancelIndicator() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // One call removes one node, and finding none is no error.
    if (engine::Node* indicator = scene->getChildByTag(kTag)) indicator->removeFromParentAndCleanup(true);
}
