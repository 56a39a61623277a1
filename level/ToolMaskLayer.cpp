// The booster mask: the button's glow and the touches it lets through.
#include "level/ToolMaskLayer.h"
#include "level/TouchBinding.h"

#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/Touch.h"

using namespace engine;

// Covers the level while a booster's target is picked and sorts touches by where they land. init
// places the glow over the button and fixes the area that lets touches through; the touch listener
// lives from onEnter to onExit. A touch outside the area is claimed and starts the mask's removal,
// which in turn unbinds the listener.
ToolMaskLayer* ToolMaskLayer::create(int tag, Node* button) {
    return initOrNull(new ToolMaskLayer(), [&](ToolMaskLayer* m) { return m->init(tag, button); });
}

ToolMaskLayer::~ToolMaskLayer() { TouchBinding::stop(_touchListener); }

bool ToolMaskLayer::init(int tag, Node* button) {
    if (!Layer::init()) return false;
    if (button && button->getParent()) {
        // The button sits in another part of the scene, so its world position is used as the
        // mask's own coordinates; this fits only a mask placed unscaled at the origin.
        const Vec2 p = button->getParent()->convertToWorldSpace(button->getPosition());
        if (auto* glow = editor::Armature::create("UI_jineng_button")) {
            glow->getAnimation()->play("button_guang");
            glow->setPosition(p.x - 2, p.y + 1);
            const float height = button->getContentSize().height;
            // A button without height leaves the glow at its own scale, as the formula divides by
            // the height.
            if (height > 0) glow->setScale(glow->getContentSize().width / height * button->getScale());
            addChild(glow, 1, tag);
        }
    }
    const Size win = Director::getInstance()->getWinSize();
    _passRect = Rect(0, 200, win.width, 650);
    return true;
}

void ToolMaskLayer::onEnter() {
    Layer::onEnter();
    // Binds only when nothing is bound; onExit nulls the pointer, so entering again makes a new
    // listener.
    if (!_touchListener) _touchListener = TouchBinding::listen(this, this);
}

void ToolMaskLayer::onExit() {
    Layer::onExit();
    TouchBinding::stop(_touchListener);
}

bool ToolMaskLayer::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // Edges included: the board's rows at y = 200 and y = 850 pass.
    if (p.x >= _passRect.getMinX() && p.x <= _passRect.getMaxX() && p.y >= _passRect.getMinY() &&
        p.y <= _passRect.getMaxY())
        return false;
    runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(), nullptr));
    return true;
}
