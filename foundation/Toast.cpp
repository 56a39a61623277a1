// The toast's look and its rise, pause and fade (see the header).
#include "foundation/Toast.h"

#include "foundation/Services.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Scale9Sprite.h"
#include "platform/engine/scene/Scene.h"

namespace common {

// Builds the toast hidden and hands it to the scene, so the caller only has to call show(). The
// autorelease gives up the creating reference; from then on the scene keeps the toast alive, and
// it must be used before its removal.
Toast* Toast::makeText(engine::Scene* scene, const std::string& text, int length) {
    if (!scene) return nullptr;
    auto* toast = new Toast();
    if (!toast->init()) {
        delete toast;
        return nullptr;
    }
    toast->autorelease();
    toast->_displayTime = length == 1 ? 2.5f : 1.5f;

    engine::Label* label = engine::Label::createWithSystemFont(text, "arial", 20, engine::Size::ZERO,
                                                               engine::TextHAlignment::CENTER);
    engine::Size labelSize = label->getContentSize();
    // Leaves 10 units of margin on each side: a label of 100 by 24 gets a background of 120 by 44.
    engine::Size backSize(labelSize.width + 20, labelSize.height + 20);
    // When the background cannot be created, the toast still works and shows the bare text.
    if (engine::Scale9Sprite* back = engine::Scale9Sprite::create("common/button.png")) {
        back->setContentSize(backSize);
        toast->addChild(back);
    }
    label->setPosition(0, 0);
    toast->addChild(label, 1);
    toast->setContentSize(backSize);

    engine::Size win = engine::Director::getInstance()->getWinSize();
    toast->setPosition(win.width / 2, 0);
    toast->setVisible(false);
    scene->addChild(toast, 1000);
    return toast;
}

void Toast::show() {
    setVisible(true);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // Removal must stay last, since it ends the toast's life. With length 1 the run takes 0.3 +
    // 2.5 + 0.5 = 3.3 s, otherwise 2.3 s.
    runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(0.3f, engine::Vec2(win.width / 2, win.height / 2)), 2.0f),
        engine::DelayTime::create(_displayTime), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
}

namespace {
// The library's toast: the foundation's toasts and the main loop's messages show through it.
const bool installed = [] {
    // Runs during static initialisation, as the initialiser of a constant whose value does not
    // matter.
    Services::get().showToast = [](engine::Scene* scene, const std::string& text, int longFlag) {
        if (Toast* toast = Toast::makeText(scene, text, longFlag)) toast->show();
    };
    return true;
}();
} // namespace

} // namespace common
