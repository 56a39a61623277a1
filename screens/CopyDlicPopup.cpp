// The side-mode popups' backdrop, layout, bounce and close.
#include "screens/CopyDlicPopup.h"

#include "foundation/Services.h"
#include "foundation/UITips.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/Widget.h"
#include "screens/ScreenWidgets.h"

using namespace engine;

// Builds the parts the popups share: a dark backdrop at z -1, behind the widget tree, and the tree
// itself, which is added and bounced open only when it loads. Leaving the stage ends _life before
// the base class exits.
bool CopyDlicPopup::initWithLayout(const std::string& layoutPattern) {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 229), win.width, win.height), -1);
    _root = editor::WidgetReader::getInstance()->widgetFromJsonFile(ScreenWidgets::localized(layoutPattern));
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    return true;
}

void CopyDlicPopup::onExit() {
    _life.end(); // a late share result finds the popup gone
    Layer::onExit();
}

void CopyDlicPopup::onClickClose(Ref*) {
    Services::get().callPlayEffect("sounds/tap.mp3");
    // The parent check makes a close after removal do nothing. Removal can drop the last
    // reference, so it stays last.
    if (getParent()) removeFromParent();
}
