// The side mode's introduction.
#include "screens/PlayCopyDlicLayer.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Scene.h"
#include "screens/LeversCopyDlic.h"
#include "screens/ScreenWidgets.h"

using namespace engine;
using W = ScreenWidgets;

// Introduces the side mode with a close button and a start button, the latter replacing the
// running scene with one built around a new side-mode map.
PlayCopyDlicLayer* PlayCopyDlicLayer::create() {
    return initOrNull(new PlayCopyDlicLayer(), [](PlayCopyDlicLayer* l) { return l->init(); });
}

bool PlayCopyDlicLayer::init() {
    if (!initWithLayout("GUI/Moxipop_Play_Copy_%d.json")) return false;
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    W::onClick(_root, "Button_start", [this](Ref* sender) { onClickOK(sender); });
    return true;
}

void PlayCopyDlicLayer::onClickOK(Ref*) {
    // The map is created before the scene is touched, so if that fails the player stays on the
    // current scene.
    if (LeversCopyDlic* copy = LeversCopyDlic::create())
        Director::getInstance()->replaceScene(MainLayer::createScene(copy));
}
