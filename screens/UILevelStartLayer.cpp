// The star-reward panel: the current star task and the level groups.
#include "screens/UILevelStartLayer.h"

#include "foundation/CLeversInfo.h"
#include "foundation/MapsLoader.h"
#include "foundation/TaskManager.h"
#include "foundation/UITips.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/LoadingBar.h"
#include "screens/IntegerRef.h"
#include "screens/ScreenWidgets.h"
#include "screens/TextFormat.h"
#include "screens/UIRewardLayer.h"

#include <algorithm>

using namespace engine;
using W = ScreenWidgets;

namespace {
// Shows one star task with its claim button above a list of level groups with their star sums.
// init keeps the hint's text as a format before anything overwrites it, then initUI draws the top
// and builds one cell per 30 levels. initTopStarContent picks the task to show and can run
// repeatedly: updateList and onClickReceive call it to redraw the top, while the group cells keep
// the sums from when they were built.
constexpr int kGroup = 30;
// Equals three stars for each of the 30 levels in a group, so it has to change together with
// kGroup.
constexpr int kGroupStars = 90;
} // namespace

UILevelStartLayer::UILevelStartLayer() {
    setShowColorBack(true);
}

UILevelStartLayer* UILevelStartLayer::create() {
    return initOrNull(new UILevelStartLayer(), [](UILevelStartLayer* l) { return l->init(); });
}

bool UILevelStartLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _root = UITips::loadCsbFile("ui/xxjl.csb");
    if (_root) addChild(_root);
    W::setOutline(W::findNode(_root, "bt"), "Label_55", Color4B(168, 82, 30, 255), 3);
    // Must be read before initUI, because initTopStarContent writes the filled text into the same
    // node and the placeholder is then gone.
    _hintFormat = W::getText(W::findNode(_root, "txt_ts"));
    _list = W::find<ui::ListView>(_root, "ListViewItems");
    if (_root) UITips::widgetRunOpenAction(_root);
    initUI();
    return true;
}

void UILevelStartLayer::initUI() {
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    initTopStarContent();
    if (!_list) return;
    ui::Layout* model = UITips::loadCsbFile("ui/xxjl_cell.csb");
    if (!model) return;
    const int levels = MapsLoader::sharedLoader()->mapCount();
    const std::vector<LeverItemInfo>& records = *CLeversInfo::sharedLeversList();
    // With 70 levels g takes the values 1, 31 and 61, and k counts the cells 0, 1 and 2.
    for (int g = 1, k = 0; g <= levels; g += kGroup, ++k) {
        auto* cell = dynamic_cast<ui::Layout*>(model->clone());
        // Four pictures repeat in turn: k = 3 uses number 4 and k = 4 starts again at 1.
        W::setImage(cell, "img_ys", "ui/xxjl/XXJL_qie" + std::to_string(k % 4 + 1) + ".png");
        auto* jump = W::find<ui::Button>(cell, "Button_gk");
        W::onClick(jump, [this](Ref* sender) { onClickJumpLevel(sender); });
        IntegerRef::attach(jump, g);
        if (Node* title = W::findNode(jump, "TextLevel")) {
            // The format comes from this clone's own label, so each cell starts with a fresh
            // placeholder; g = 31 fills in 31 and 60.
            W::setText(title, TextFormat::fill(W::getText(title), {g, g + kGroup - 1}));
            W::setOutline(jump, "TextLevel", Color4B(212, 114, 31, 255), 2);
        }
        int stars = 0;
        // Cuts the last group at the final level: with 70 levels, group 61 adds up levels 61 to
        // 70.
        const int last = std::min(g + kGroup - 1, levels);
        // Levels count from 1 and records from 0. A level without a record adds no stars.
        for (int level = g; level <= last; ++level)
            if (level - 1 < static_cast<int>(records.size())) stars += records[level - 1].star;
        Node* progress = W::findNode(cell, "xxsl");
        if (Node* count = W::findNode(progress, "txt_xx")) W::setText(count, TextFormat::fill(W::getText(count), {stars, kGroupStars}));
        // For example, 45 stars fill half the bar.
        if (auto* bar = W::find<ui::LoadingBar>(progress, "xx_jdt")) bar->setPercent(stars * 100.f / kGroupStars);
        _list->pushBackCustomItem(cell);
    }
}

void UILevelStartLayer::initTopStarContent() {
    std::vector<Task*> tasks = TaskManager::getInstance()->getTaskListByCategory(TASK_CATEGORY_STAR, true);
    _shown = nullptr;
    // Takes the first task that is not both complete and claimed. If there is none, the last task
    // stays on show.
    for (Task* task : tasks)
        if (!task->isComplete() || !task->isGetReward()) {
            _shown = task;
            break;
        }
    if (!_shown && !tasks.empty()) _shown = tasks.back();
    if (!_shown) return; // the top stays as laid out

    auto* claim = W::find<ui::Button>(_root, "Button_lq");
    W::onClick(claim, [this](Ref* sender) { onClickReceive(sender); });
    IntegerRef::attach(claim, _shown->getId());
    Node* reward = W::findNode(_root, "dj");
    const std::vector<int>& ids = _shown->getRewardIds();
    const std::vector<int>& counts = _shown->getRewardCounts();
    if (!ids.empty()) W::setImage(reward, "img_dj", W::toolPicture(ids[0]));
    if (!counts.empty()) W::setText(reward, "txt_sl", W::slashCount(counts[0]));

    const std::vector<int>& targets = _shown->getTargets();
    if (targets.empty()) {
        // A task without a target has nothing to reach: it cannot be claimed.
        if (claim) claim->setEnabled(false);
        return;
    }
    const int target = targets[0];
    const int total = TaskManager::getInstance()->getTotalStar();
    // Capped at the target, so a total of 35 for a target of 20 reads 20/20.
    const int reached = std::min(target, total);
    // A target of 0 (or below) is reached by any total.
    const bool done = target <= 0 || reached >= target;
    Node* progress = W::findNode(_root, "xxsl");
    W::setText(progress, "txt_xx", std::to_string(reached) + "/" + std::to_string(target));
    // Testing done first also keeps a target of 0 out of the division. A total of 12 for a target
    // of 20 gives 60 percent.
    if (auto* bar = W::find<ui::LoadingBar>(progress, "xx_jdt"))
        bar->setPercent(done ? 100.f : reached * 100.f / static_cast<float>(target));
    Node* hint = W::findNode(_root, "txt_ts");
    // The stars still missing, such as 20 - 12 = 8. The number can be negative once the target is
    // passed, but the hint is hidden then.
    W::setText(hint, TextFormat::fill(_hintFormat, {target - total}));
    if (!done) {
        if (hint) hint->setVisible(true);
        if (claim) claim->setEnabled(false);
        W::setImage(claim, "Image_8", "ui/ty/TY_claim01.png");
    } else {
        // The button is also enabled for a last task already claimed; onClickReceive ignores that
        // tap.
        if (hint) hint->setVisible(false);
        if (claim) claim->setEnabled(true);
    }
}

void UILevelStartLayer::updateList() {
    initTopStarContent();
}

void UILevelStartLayer::onClickReceive(Ref* sender) {
    Task* task = TaskManager::getInstance()->getTaskById(IntegerRef::valueOf(sender, -1));
    if (!task || task->isGetReward()) return;
    // Has to be set before the refresh at the end, which would otherwise pick this same task
    // again.
    task->setGetReward(true);
    const std::vector<int>& ids = task->getRewardIds();
    const std::vector<int>& counts = task->getRewardCounts();
    if (!ids.empty() && !counts.empty())
        if (auto* reward = UIRewardLayer::create(E_ITEM_ID(ids[0]), counts[0])) addChild(reward, 22);
    initTopStarContent();
}

// Removal may release the last reference to the panel, so no member may be used after it.
void UILevelStartLayer::onClickJumpLevel(Ref*) {
    if (getParent()) removeFromParent();
}
