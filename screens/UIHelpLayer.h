// UIHelpLayer: the help popup. Four tabs of picture grids (items, game modes, board objects,
// special pieces' effects), three pictures to a row, from the help table. Tapping a picture
// opens its card (title and text) directly below its row in the same list; each list has at
// most one card open, and keeps it across tab changes.
//
//   auto* help = new UIHelpLayer();
//   if (help->init()) { help->autorelease(); map->addChild(help, 33333); } else delete help;
#pragma once

#include "foundation/ConfigHelp.h"
#include "foundation/UIBaseLayer.h"

namespace engine {
namespace ui {
class Layout;
class ListView;
class Widget;
} // namespace ui
} // namespace engine

class UIHelpLayer : public UIBaseLayer {
public:
    // The tag of the open card in a list.
    static constexpr int kCardTag = 510;

    static UIHelpLayer* create();
    UIHelpLayer();

    bool init() override;
    const char* kind() const override { return "UIHelpLayer"; }

    void initUI();
    void onClickTab(engine::Ref* sender);
    void onClickCellItem(engine::Ref* sender);
    void onClickCellGameplay(engine::Ref* sender);
    void onClickCellObject(engine::Ref* sender);
    void onClickCellCrash(engine::Ref* sender);
    engine::ui::Widget* loadTipByInfo(T_HELP_DATA& info);

    // The list of a tab, 1 to 4.
    engine::ui::ListView* getList(int tab) const { return tab >= 1 && tab <= 4 ? _lists[tab - 1] : nullptr; }

private:
    void onClickCell(engine::Ref* sender, int tab);

    engine::ui::Layout* _root = nullptr;
    engine::ui::ListView* _lists[4] = {nullptr, nullptr, nullptr, nullptr};
};
