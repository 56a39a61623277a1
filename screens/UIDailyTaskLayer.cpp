// The daily-task panel: the day's task rows and the chest row.
#include "screens/UIDailyTaskLayer.h"

#include "foundation/TaskManager.h"
#include "foundation/UITips.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/TextAtlas.h"
#include "screens/IntegerRef.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIRewardLayer.h"

using namespace engine;
using W = ScreenWidgets;

namespace {
// Builds the daily-task panel once from TaskManager's current state, then lets taps change it in
// place. init runs the collect-task check, and initUI clones one row per daily task and places one
// chest per daily-count task. Claimable rows and chests carry their task id through IntegerRef;
// the two tap handlers read it back, update their own widget and meet in claim. The chests share
// one node name, by which getChests finds them among the root's children.
const char kChestName[] = "DailyChest";
// The tap handler knows the last chest by this id, while initUI knows it by position, so the id
// has to match the last chest task in the table.
constexpr int kLastChestId = 203;
} // namespace

UIDailyTaskLayer::UIDailyTaskLayer() {
    setShowColorBack(true);
}

UIDailyTaskLayer* UIDailyTaskLayer::create() {
    return initOrNull(new UIDailyTaskLayer(), [](UIDailyTaskLayer* l) { return l->init(); });
}

// A layout that fails to load does not fail init: _root stays null, initUI returns at once and the
// panel is empty.
bool UIDailyTaskLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _root = UITips::loadCsbFile("ui/mrrw.csb");
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    // Has to run before initUI, which reads each task's completion only once while building the
    // rows.
    TaskManager::getInstance()->checkCollectTaskComplete(TASK_TYPE_COLLECT, TASK_CATEGORY_DAILY, false);
    initUI();
    return true;
}

void UIDailyTaskLayer::initUI() {
    if (!_root) return;
    W::setOutline(W::findNode(W::findNode(_root, "bg"), "Image_Title"), "Label_Title", Color4B(216, 122, 17, 255), 3);
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    W::onClick(_root, "Button_back", [this](Ref* sender) { onClickClose(sender); });
    W::setText(_root, "AtlasLabel_CompleteCount",
               std::to_string(UserDefault::getInstance()->getIntegerForKey("TASK_DAILY_COMPLETE_COUNT", 0)));

    TaskManager* tasks = TaskManager::getInstance();
    auto* list = W::find<ui::ListView>(_root, "ListView_Task");
    ui::Layout* model = UITips::loadCsbFile("ui/mrrw_1.csb");
    for (Task* task : tasks->getDailyTasks()) {
        // Without the list or the row model no row is built, but the chests below are still
        // created.
        if (!list || !model) break;
        auto* row = dynamic_cast<ui::Layout*>(model->clone());
        const std::vector<int>& ids = task->getRewardIds();
        const std::vector<int>& counts = task->getRewardCounts();
        // Only the first reward is shown, the same index 0 that claim grants.
        if (!ids.empty()) W::setImage(row, "TaskReward", W::toolPicture(ids[0]));
        if (!counts.empty()) W::setText(row, "TaskReward_Count", W::slashCount(counts[0]));
        W::setText(row, "TaskContent", task->getFirstText());
        auto* get = W::find<ui::Button>(row, "Button_get");
        W::showEnabled(W::find<ui::Button>(row, "Button_go"), false);
        // Only a complete task's button gets a handler and an id; claim relies on this, as it does
        // not test completion itself.
        if (task->isComplete()) {
            W::onClick(get, [this](Ref* sender) { onClickButtonGet(sender); });
            IntegerRef::attach(get, task->getId());
        } else if (get) {
            get->setEnabled(false);
            W::setImage(get, "Image_Claim", "ui/ty/TY_claim01.png");
        }
        // Comes after the completion branch so that a taken reward decides the row's final look.
        if (task->isGetReward()) {
            W::showEnabled(get, false);
            W::setVisible(row, "Image_Complete", true);
        }
        list->pushBackCustomItem(row);
    }

    std::vector<Task*> chests = tasks->getTaskListByCategory(TASK_CATEGORY_DAILY_COUNT, false);
    for (size_t i = 0; i < chests.size(); ++i) {
        Task* task = chests[i];
        const float fi = static_cast<float>(i);
        // The label shows the first target, or 0 for a task that has none.
        const int target = task->getTargets().empty() ? 0 : task->getTargets()[0];
        auto* label = ui::TextAtlas::create(std::to_string(target), "ui/wz/SZ_js.png", 17, 23, "/");
        label->setPosition(137 + 117 * fi, 279);
        _root->addChild(label, 22);
        auto* chest = ui::Button::create("ui/gk/GK_lb1.png");
        chest->setName(kChestName);
        IntegerRef::attach(chest, task->getId());
        // Labels step by 117 and chests by 119, so for i = 2 the label is at x 371 and the chest
        // at 376.
        chest->setPosition(Vec2(138 + 119 * fi, 334));
        _root->addChild(chest, 22);
        W::onClick(chest, [this](Ref* sender) { onClickBottomGetReward(sender); });
        const bool rewarded = task->isGetReward();
        // A rewarded chest stays enabled; tapping it ends at claim's check for a taken reward.
        if (!task->isComplete() && !rewarded) chest->setEnabled(false);
        if (rewarded) chest->loadTextureNormal("ui/gk/GK_lb4.png");
        if (i == 0) chest->setScale(0.8f);
        if (i == 1) chest->setScale(0.9f);
        // Set last, because the final chest has its own pair of pictures and must override the one
        // chosen above. With three chests this is i = 2.
        if (i + 1 == chests.size()) chest->loadTextureNormal(rewarded ? "ui/gk/GK_lb5.png" : "ui/gk/GK_lb2.png");
    }
}

std::vector<ui::Button*> UIDailyTaskLayer::getChests() const {
    std::vector<ui::Button*> out;
    if (!_root) return out;
    for (Node* child : _root->getChildren())
        if (child->getName() == kChestName)
            if (auto* button = dynamic_cast<ui::Button*>(child)) out.push_back(button);
    return out;
}

// An unknown id or a reward already taken returns before anything changes.
void UIDailyTaskLayer::claim(int taskId) {
    TaskManager* tasks = TaskManager::getInstance();
    Task* task = tasks->getTaskById(taskId);
    if (!task || task->isGetReward()) return;
    // Marked first: a second tap finds the reward taken.
    tasks->setTaskGetReward(taskId, true);
    const std::vector<int>& ids = task->getRewardIds();
    const std::vector<int>& counts = task->getRewardCounts();
    if (!ids.empty() && !counts.empty())
        if (auto* reward = UIRewardLayer::create(E_ITEM_ID(ids[0]), counts[0])) addChild(reward, 33);
}

// The rows are never rebuilt, so the handler itself has to switch this one to its completed look.
void UIDailyTaskLayer::onClickButtonGet(Ref* sender) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    W::showEnabled(button, false);
    if (button) W::setVisible(button->getParent(), "Image_Complete", true);
    claim(IntegerRef::valueOf(sender, -1));
}

void UIDailyTaskLayer::onClickBottomGetReward(Ref* sender) {
    const int id = IntegerRef::valueOf(sender, -1);
    if (auto* chest = dynamic_cast<ui::Button*>(sender))
        chest->loadTextureNormal(id == kLastChestId ? "ui/gk/GK_lb5.png" : "ui/gk/GK_lb4.png");
    claim(id);
}
