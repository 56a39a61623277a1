// UIDailyTaskLayer: the day's tasks. Today's daily tasks, each with its first reward and a
// claim button once complete, and below them a row of chests (the tasks of category 6) that
// open as more daily tasks are completed. Claims mark the task's reward taken and grant the
// first reward through the reward popup. The panel reads the tasks once, when it is built.
//
//   auto* panel = new UIDailyTaskLayer();
//   if (panel->init()) { panel->autorelease(); map->addChild(panel, 33333); } else delete panel;
#pragma once

#include "foundation/UIBaseLayer.h"

namespace engine {
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace engine

class UIDailyTaskLayer : public UIBaseLayer {
public:
    static UIDailyTaskLayer* create();
    UIDailyTaskLayer();

    bool init() override;
    const char* kind() const override { return "UIDailyTaskLayer"; }

    void initUI();
    void onClickButtonGet(engine::Ref* sender);
    void onClickBottomGetReward(engine::Ref* sender);

    engine::ui::Layout* getLayoutRoot() const { return _root; }
    // The chest buttons in table order.
    std::vector<engine::ui::Button*> getChests() const;

private:
    // Marks the task's reward taken and grants its first reward, once.
    void claim(int taskId);

    engine::ui::Layout* _root = nullptr;
};
