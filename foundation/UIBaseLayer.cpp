// The popup base's backdrop and close (see the header).
#include "foundation/UIBaseLayer.h"

#include "foundation/Services.h"
#include "platform/engine/director/Director.h"

namespace {
// Tag of the backdrop, so that entering the stage again never stacks a second one.
constexpr int kBackdropTag = 0x5AC0;
} // namespace

bool UIBaseLayer::init() {
    return Layer::init();
}

void UIBaseLayer::onEnter() {
    Layer::onEnter();
    if (!showColorBack || getChildByTag(kBackdropTag)) return;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* back = engine::LayerColor::create(engine::Color4B(0, 0, 0, 229), win.width, win.height);
    addChild(back, -1, kBackdropTag);
}

void UIBaseLayer::onExit() {
    Layer::onExit();
}

void UIBaseLayer::onClickClose(engine::Ref*) {
    Services::get().callPlayEffect("sounds/tap.mp3");
    // Closing twice, or after the popup already left its parent, does nothing more.
    if (getParent()) removeFromParentAndCleanup(true);
}
