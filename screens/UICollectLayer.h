// UICollectLayer: the side panel of the current collection task (category 7): up to four
// targets, each with the picture of the board item to collect, its name and how many are
// still missing, and a reward button that is active once the task is complete. A tab button
// slides the panel in from the left edge and out again. No screen of the game opens it.
//
//   auto* panel = new UICollectLayer();
//   if (panel->init()) { panel->autorelease(); screen->addChild(panel, 20); } else delete panel;
//
// The panel is filled once, when it opens. A target key without a picture is left out
// without leaving a gap; each slot's missing count is the one of its own key.
#pragma once

#include "foundation/UIBaseLayer.h"

#include <functional>
#include <string>

namespace engine {
namespace ui {
class Layout;
}
} // namespace engine

class UICollectLayer : public UIBaseLayer {
public:
    // The root's x while slid out and while shown.
    static constexpr float kHiddenX = -571;

    static UICollectLayer* create();
    UICollectLayer();

    bool init() override;
    const char* kind() const override { return "UICollectLayer"; }

    void initUI();
    void onClickShowOrHide(engine::Ref* sender);
    void onClickBottomGetReward(engine::Ref* sender);

    // The picture of a collection item by the name the task tables write (the board's
    // ObjectHelper::getObjectSpByName where the board is built in); null when it has none.
    using PictureSource = std::function<engine::Node*(const std::string& itemName)>;
    static void setPictureSource(PictureSource source);

    engine::ui::Layout* getLayoutRoot() const { return _root; }
    // -1 slid out, 1 shown.
    int getState() const;

private:
    engine::ui::Layout* _root = nullptr;
};
