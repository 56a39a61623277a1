// The popups' shared open and close bounce and the buttons' eye-catcher (see the header).
#include "foundation/UITips.h"

#include "foundation/Services.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/Layout.h"

// Loads popup layouts and builds the scale actions that open them, close them and make buttons
// pulse. Opening centres the layout and bounces it up from half size; closing bounces the layout
// while a separate timed sequence on the popup removes it. A layout file whose root is some other
// kind of node gives null, which the open and close helpers accept.
engine::ui::Layout* UITips::loadCsbFile(std::string path) {
    return dynamic_cast<engine::ui::Layout*>(engine::LayoutLoader::createNode(path));
}

void UITips::widgetRunOpenAction(engine::Node* layout) {
    if (!layout) return;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    layout->setScale(0.5f);
    // The position must refer to the anchor, here the centre, or the layout would not sit in the
    // middle and grow evenly.
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setPosition(win.width / 2, win.height / 2);
    layout->runAction(getOpenAction());
    Services::get().callPlayEffect("sounds/SFX/tan.mp3");
}

engine::ActionInterval* UITips::getOpenAction() {
    return engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.17f, 0.98f),
                                    engine::ScaleTo::create(0.16f, 1.0f));
}

engine::ActionInterval* UITips::getCloseAction() {
    return engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.17f, 0.5f));
}

engine::ActionInterval* UITips::getNormalBtnAction(float s) {
    return engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.03f * s, 0.94f * s),
                                                                  engine::ScaleTo::create(0.3f, s, s)));
}

void UITips::closeWithAction(engine::Node* popup, engine::Node* layout) {
    if (!popup) return;
    Services::get().callPlayEffect("sounds/tap.mp3");
    if (layout) layout->runAction(getCloseAction());
    // The delay equals the close bounce, 0.2 + 0.17 s, so both must change together. It runs even
    // without a layout.
    popup->runAction(engine::Sequence::create(engine::DelayTime::create(0.37f), engine::RemoveSelf::create()));
}
