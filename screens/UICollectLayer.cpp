// The collection-task panel: its target slots, its reward and its slide.
#include "screens/UICollectLayer.h"

#include "foundation/TaskManager.h"
#include "foundation/UITips.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "screens/IntegerRef.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIRewardLayer.h"

#if SCREENS_HAVE_BOARD
#include "board/ObjectHelper.h"
#include "platform/engine/scene/Sprite.h"
#endif

#include <algorithm>
#include <cctype>

using namespace engine;
using W = ScreenWidgets;

namespace {

// Slots are numbered from 0, so the layout's widgets end in 0 to 3.
constexpr int kSlots = 4;

// Returns a reference so that setPictureSource can replace the function in place. Built without
// the board, the default gives null for every key, and no slot is filled.
UICollectLayer::PictureSource& pictureSource() {
    static UICollectLayer::PictureSource source = [](const std::string& name) -> Node* {
#if SCREENS_HAVE_BOARD
        return ObjectHelper::getObjectSpByName(name);
#else
        (void)name;
        return nullptr;
#endif
    };
    return source;
}

std::string slot(const char* name, int i) {
    return name + std::to_string(i);
}

// The key as a label: its first letter upper-cased when it is a lower-case a to z.
std::string labelOf(std::string key) {
    if (!key.empty() && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
    return key;
}

} // namespace

// An empty function is ignored, so initUI can call the source without testing it. Set it before
// create(): the pictures are fetched during init.
void UICollectLayer::setPictureSource(PictureSource source) {
    if (source) pictureSource() = std::move(source);
}

UICollectLayer::UICollectLayer() {
    setShowColorBack(true);
}

UICollectLayer* UICollectLayer::create() {
    return initOrNull(new UICollectLayer(), [](UICollectLayer* l) { return l->init(); });
}

bool UICollectLayer::init() {
    if (!UIBaseLayer::init()) return false;
    setShowColorBack(false);
    _root = UITips::loadCsbFile("ui/sjrw.csb");
    if (_root) addChild(_root);
    initUI();
    return true;
}

// The state is the number attached to the root: 1 for slid out, -1 for hidden, with -1 also the
// fallback.
int UICollectLayer::getState() const {
    return IntegerRef::valueOf(_root, -1);
}

// The task check comes first, and even without a layout, so the completion flags read below are up
// to date.
void UICollectLayer::initUI() {
    TaskManager* tasks = TaskManager::getInstance();
    tasks->checkCollectTaskComplete(TASK_TYPE_COLLECT, TASK_CATEGORY_COLLECT, true);
    if (!_root) return;
    W::onClick(_root, "Button_Hide", [this](Ref* sender) { onClickShowOrHide(sender); });
    // Position and attached state must agree, because the toggle picks its direction from the
    // state alone.
    _root->setPositionX(kHiddenX);
    IntegerRef::attach(_root, -1);

    std::vector<Task*> list = tasks->getTaskListByCategory(TASK_CATEGORY_COLLECT, true);
    Task* shown = nullptr;
    // Picks the first task with something left to do or to claim: with A claimed and B complete
    // but unclaimed, B is shown.
    for (Task* task : list)
        if (!(task->isComplete() && task->isGetReward())) {
            shown = task;
            break;
        }
    // When everything is claimed the last task stays on show with its reward button disabled. An
    // empty list leaves null, and all slots are hidden below.
    if (!shown && !list.empty()) shown = list.back();

    int i = 0;
    if (shown) {
        const std::vector<std::string>& keys = shown->getParams();
        const std::vector<int>& targets = shown->getTargets();
        UserDefault* store = UserDefault::getInstance();
        // k walks the task's keys and i the slots, and they can drift apart. With keys a, b, c and
        // no picture for b, a takes slot 0 and c slot 1, yet c still reads targets[2].
        for (size_t k = 0; k < keys.size() && i < kSlots; ++k) {
            Node* target = W::findNode(_root, slot("Target", i));
            if (!target) {
                ++i; // a slot the layout lacks: the key goes with it
                continue;
            }
            target->setVisible(false);
            Node* picture = pictureSource()(keys[k]);
            if (!picture) continue; // no picture: the next key takes this slot
            picture->setScale(0.7f);
            // The laid-out target only marks the place. The picture hangs on the root instead, so
            // the position goes from the target's parent to world space and back into the root's
            // space.
            picture->setPosition(_root->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition())));
            _root->addChild(picture, 1);
            // The key's own target, by the key's position in the task.
            const int goal = k < targets.size() ? targets[k] : 0;
            // The label shows what is still missing, never below zero: goal 40 with 12 collected
            // gives "/28", with 55 collected "/0".
            const int collected = store->getIntegerForKey("TASK_COLLECT_" + keys[k], 0);
            W::setText(_root, slot("AtlasLabelCount", i), W::slashCount(std::max(0, goal - collected)));
            W::setText(_root, slot("Label_TASK", i), labelOf(keys[k]));
            // Set up inside the slot loop, so it is repeated with the same values for each filled
            // slot, and a task without any picture leaves the button as the layout has it.
            auto* reward = W::find<ui::Button>(_root, "RewardObject");
            const std::vector<int>& ids = shown->getRewardIds();
            const std::vector<int>& counts = shown->getRewardCounts();
            if (reward) {
                if (!ids.empty()) W::setButtonPictures(reward, W::toolPicture(ids[0]));
                W::onClick(reward, [this](Ref* sender) { onClickBottomGetReward(sender); });
                // The task's id travels on the button; onClickBottomGetReward reads it back from
                // its sender.
                IntegerRef::attach(reward, shown->getId());
                reward->setEnabled(shown->isComplete() && !shown->isGetReward());
            }
            if (!counts.empty()) W::setText(_root, "AtlasLabelRewardCount", W::slashCount(counts[0]));
            ++i;
        }
    }
    // Hides what was not filled: with two keys placed, i is 2 and the widgets of slots 2 and 3
    // disappear.
    for (; i < kSlots; ++i)
        for (const char* name : {"TargetBg", "Target", "Label_TASK", "AtlasLabelCount"})
            W::setVisible(_root, slot(name, i), false);
}

void UICollectLayer::onClickShowOrHide(Ref* sender) {
    // The state changes only when the slide ends, so a tap during the 0.2 s would still read the
    // old one; it is ignored while any action runs on the root.
    if (!_root || _root->getActionManager()->getNumberOfRunningActionsInTarget(_root) > 0) return;
    auto* tab = dynamic_cast<ui::Button*>(sender);
    const bool shown = getState() == 1;
    const float x = shown ? kHiddenX : 0;
    const int next = shown ? -1 : 1;
    // Sliding and state change form one sequence on the root, so getState() reports the new side
    // only once the panel has arrived.
    _root->runAction(Sequence::create(MoveTo::create(0.2f, Vec2(x, 0)),
                                      CallFunc::create([this, next] { IntegerRef::attach(_root, next); })));
    W::setButtonPictures(tab, shown ? "ui/ty/TY_sj_right.png" : "ui/ty/TY_sj_left.png");
}

// A sender without an attached id falls back to -1; if no task is found, nothing happens.
void UICollectLayer::onClickBottomGetReward(Ref* sender) {
    Task* task = TaskManager::getInstance()->getTaskById(IntegerRef::valueOf(sender, -1));
    if (!task || task->isGetReward()) return;
    // Marked before the reward popup is made, so another click on the same task stops at the test
    // above.
    task->setGetReward(true);
    const std::vector<int>& ids = task->getRewardIds();
    const std::vector<int>& counts = task->getRewardCounts();
    // Only the first reward of the task is shown, and only when both its id and its count exist.
    if (!ids.empty() && !counts.empty())
        if (auto* reward = UIRewardLayer::create(E_ITEM_ID(ids[0]), counts[0])) addChild(reward, 23);
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
}
