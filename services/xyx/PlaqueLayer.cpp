// The cross-promotion plaque.
#include "services/xyx/PlaqueLayer.h"

#include "core/Log.h"
#include "platform/engine/actions/ActionsInstant.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"
#include "platform/engine/scene/Sprite.h"
#include "services/xyx/XYXManager.h"

#include <algorithm>

using namespace engine;

// Builds a dark layer with one picture and reacts to touches and the back key until it removes
// itself. init must run first, as create does, because setImage and closeArea use the picture
// sprite it makes. setImage then fits the picture to the window, and the touch handler tests
// against the resulting bounds. The link is read at the moment of the touch, so it can be set
// after the picture.
PlaqueLayer* PlaqueLayer::create() {
    return initOrNull(new PlaqueLayer(), [](PlaqueLayer* p) { return p->init(); });
}

bool PlaqueLayer::init() {
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 200))) return false;
    Director* director = Director::getInstance();
    _picture = Sprite::create();
    _picture->setPosition(director->getVisibleOrigin() +
                          Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2));
    addChild(_picture);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    // Listeners bound to a node in this way are dropped with it, so the captured pointer does not
    // outlive the plaque.
    _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

void PlaqueLayer::setImage(const std::string& path) {
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    if (!texture) return;
    const Size size = texture->getContentSize();
    _picture->setTexture(texture);
    _picture->setTextureRect(Rect(Vec2(0, 0), size));
    const Size window = Director::getInstance()->getWinSize();
    // The tighter direction decides: a 1920 by 960 picture in a 960 by 640 window gives ratios 2
    // and 1.5, so r is 2 and the scale 0.5. A smaller picture has r below 1 and keeps scale 1.
    const float r = std::max(size.width / window.width, size.height / window.height);
    _picture->setScale(r > 1 ? 1 / r : 1);
}

Rect PlaqueLayer::closeArea() const {
    const Rect box = _picture->getBoundingBox();
    const Size content = _picture->getContentSize();
    // At scale 1 a 600 by 300 picture gets a 100 by 50 area flush with its top-right corner.
    return Rect(box.getMaxX() - box.size.width / 6, box.getMaxY() - box.size.height / 6, content.width / 6,
                content.height / 6);
}

// Every touch is taken, so nothing beneath the plaque can be tapped while it is open.
bool PlaqueLayer::onTouchBegan(Touch* touch, Event*) {
    // The picture's bounding box is in the space of its parent, this layer, so the touch is
    // brought into that space first.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // Tested before the picture, because the two overlap and a touch in the corner must close
    // rather than open the link.
    if (closeArea().containsPoint(point)) {
        // Run as an action, the removal happens when actions are next stepped, not while this
        // handler is still using the layer.
        runAction(CallFunc::create([this] { removeFromParent(); }));
    } else if (_picture->getBoundingBox().containsPoint(point)) {
        kelvo::log("click");
        // The plaque stays open after the link is opened; without a link the touch has no further
        // effect.
        if (!_url.empty()) kelvo::XYXManager::openLink(_url);
    }
    return true;
}

void PlaqueLayer::onKeyReleased(EventKeyboard::KeyCode key, Event*) {
    if (key == EventKeyboard::KeyCode::KEY_BACK) runAction(RemoveSelf::create());
}
