// CopyDlicPopup: what the side mode's three popups share (PlayCopyDlicLayer,
// OutTimesCpoyDlicLayer, OutMovesCpoyDlicLayer): a plain layer with a full-screen black
// backdrop of alpha 229, a widget tree from an editor ".json" layout whose "%d" is the
// language index, the popup's open bounce, and a close that plays the tap sound and
// removes the popup.
#pragma once

#include "platform/engine/scene/Layer.h"
#include "screens/LifeToken.h"

#include <string>

namespace engine {
namespace ui {
class Widget;
}
} // namespace engine

class CopyDlicPopup : public engine::Layer {
public:
    void onExit() override;
    void onClickClose(engine::Ref* sender);
    engine::ui::Widget* getLayoutRoot() const { return _root; }

protected:
    CopyDlicPopup() = default;
    // The layer, the backdrop and the widget tree of `layoutPattern`; false only when the
    // layer cannot initialise (a missing layout leaves the popup empty).
    bool initWithLayout(const std::string& layoutPattern);

    engine::ui::Widget* _root = nullptr;
    LifeToken _life;
};
