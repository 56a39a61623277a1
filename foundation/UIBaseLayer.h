// UIBaseLayer: the base of the game's popups. A popup is a child layer of the current screen
// that builds its look from an editor layout; when it enters the stage it puts a dark
// backdrop (black at alpha 229, z -1) behind its content unless told not to.
//
//   bool MyPopup::init() {
//       if (!UIBaseLayer::init()) return false;
//       auto* layout = UITips::loadCsbFile("ui/my_popup.csb");
//       addChild(layout);
//       UITips::widgetRunOpenAction(layout);
//       return true;
//   }
//
// Close buttons bind onClickClose, which plays the tap sound and removes the popup at once.
// A popup registers its own touch listener where it needs one; the base has none.
#pragma once

#include "platform/engine/scene/Layer.h"

class UIBaseLayer : public engine::Layer {
public:
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "UIBaseLayer"; }

    virtual bool getShowColorBack() const { return showColorBack; }
    virtual void setShowColorBack(bool show) { showColorBack = show; }

    void onClickClose(engine::Ref* sender);

protected:
    UIBaseLayer() = default;
    bool showColorBack = true;
};
