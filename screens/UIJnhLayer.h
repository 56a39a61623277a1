// UIJnhLayer: the three-day event panel for new players. Three day tabs, each listing that
// day's tasks (categories 0, 1 and 2) with a claim button per completed task, and the final
// reward (category 3's first task) shown at the top. Day 2 opens on the calendar day after
// the first launch ("FirstPlayTime") and day 3 the day after that; until then their tabs
// are locked.
//
//   auto* panel = new UIJnhLayer();
//   if (panel->init()) { panel->autorelease(); map->addChild(panel, 33333); } else delete panel;
//
// A stored first-play date that is not a date counts as today.
#pragma once

#include "foundation/UIBaseLayer.h"

namespace engine {
namespace ui {
class Layout;
class ListView;
} // namespace ui
} // namespace engine

class UIJnhLayer : public UIBaseLayer {
public:
    static UIJnhLayer* create();
    UIJnhLayer();

    bool init() override;
    const char* kind() const override { return "UIJnhLayer"; }

    void initUI();
    void onClickTab(engine::Ref* sender);
    void initContent();
    void initFinalReward();
    void onClicButtonGet(engine::Ref* sender);

    // Whole days from the stored first-play date to today (0 when the stored text is no date).
    static long daysSinceFirstPlay();
    engine::ui::ListView* getDayList(int day) const { return day >= 1 && day <= 3 ? _days[day - 1] : nullptr; }

private:
    engine::ui::Layout* _root = nullptr;
    engine::ui::ListView* _days[3] = {nullptr, nullptr, nullptr};
};
