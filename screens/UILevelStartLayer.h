// UILevelStartLayer: the star-reward panel of the top bar. Its top shows the current star
// task (the tasks of category 5): the reward for a number of stars over all levels, the
// player's progress and a claim button; below, the levels in groups of 30, each with the
// stars won in the group out of 90.
//
//   auto* panel = new UILevelStartLayer();
//   if (panel->init()) { panel->autorelease(); map->addChild(panel, 33333); } else delete panel;
//
// A claim marks the task's reward taken first, then opens the reward popup that grants it;
// a task already rewarded grants nothing. A target of 0 counts as reached; a task without
// a target leaves the top as laid out.
#pragma once

#include "foundation/UIBaseLayer.h"

#include <string>

namespace engine {
namespace ui {
class Layout;
class ListView;
} // namespace ui
} // namespace engine
class Task;

class UILevelStartLayer : public UIBaseLayer {
public:
    static UILevelStartLayer* create();
    UILevelStartLayer();

    bool init() override;
    const char* kind() const override { return "UILevelStartLayer"; }

    void initUI();
    void initTopStarContent();
    void updateList();
    void onClickReceive(engine::Ref* sender);
    void onClickJumpLevel(engine::Ref* sender);

    // The task the top part shows now; null when category 5 has none.
    Task* getShownTask() const { return _shown; }
    engine::ui::ListView* getList() const { return _list; }

private:
    engine::ui::Layout* _root = nullptr;
    std::string _hintFormat;
    engine::ui::ListView* _list = nullptr;
    Task* _shown = nullptr;
};
