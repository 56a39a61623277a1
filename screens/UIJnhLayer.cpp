// The three-day event panel: its locked tabs, its day lists and their claims.
#include "screens/UIJnhLayer.h"

#include "core/Utils.h"
#include "foundation/TaskManager.h"
#include "foundation/UITips.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/Text.h"
#include "screens/IntegerRef.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIRewardLayer.h"

#include <boost/date_time/gregorian/gregorian.hpp>

using namespace engine;
using W = ScreenWidgets;

namespace {

// Shows three day lists of tasks behind tabs that unlock with the days since the first play, plus
// the final reward. The index in kDays links a tab, its list in _days and its task category, so
// the three must keep the same order. initUI finds the lists, selects day 1 through the tap
// handler and then fills all the lists, including those of locked days; the lock lies only in the
// tabs. Completed tasks carry their id on the claim button, from which onClicButtonGet finds the
// task, opens the reward popup and marks the reward taken.
struct DayTab {
    const char* tab;
    const char* title;
    const char* titleIdle;
    const char* titleChosen;
    const char* titleLocked;
};
// Day 1 has no locked title: the lock loop in onClickTab starts at index 1 or higher, so the null
// is never loaded.
const DayTab kDays[3] = {
    {"Image_an1", "day1", "ui/jnh/jnh_ts_a1.png", "ui/jnh/jnh_ts_b1.png", nullptr},
    {"Image_an2", "day2", "ui/jnh/jnh_ts_a2.png", "ui/jnh/jnh_ts_b2.png", "ui/jnh/jnh_ts_a2_01.png"},
    {"Image_an3", "day3", "ui/jnh/jnh_ts_a3.png", "ui/jnh/jnh_ts_b3.png", "ui/jnh/jnh_ts_a3_01.png"},
};

// The picture loaded and its size taken as the image's content size.
void showPicture(ui::ImageView* image, const char* picture) {
    // Callers pass lookup results straight in, so a missing image is simply skipped.
    if (!image) return;
    image->loadTexture(picture);
    // Read after loadTexture so that the size is the new picture's; the tab pictures replace each
    // other on the same widget.
    image->setContentSize(image->getVirtualRendererSize());
}

// Expects eight digits in the order year, month, day. ok turns true only for a real calendar day;
// text that cannot be parsed throws inside Boost and comes back as a default date with ok false.
boost::gregorian::date parseDate(const std::string& text, bool& ok) {
    ok = false;
    try {
        boost::gregorian::date day = boost::gregorian::from_undelimited_string(text);
        // Boost can also hold special values such as not-a-date-time, which cannot be used to
        // count days.
        ok = !day.is_special();
        return day;
    } catch (const std::exception&) {
        return boost::gregorian::date();
    }
}

} // namespace

UIJnhLayer::UIJnhLayer() {
    setShowColorBack(true);
}

UIJnhLayer* UIJnhLayer::create() {
    return initOrNull(new UIJnhLayer(), [](UIJnhLayer* l) { return l->init(); });
}

// A missing layout does not make init fail; _root then stays null.
bool UIJnhLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _root = UITips::loadCsbFile("ui/jnh.csb");
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    initUI();
    return true;
}

long UIJnhLayer::daysSinceFirstPlay() {
    const std::string today = kelvo::utils::getDate();
    // With nothing stored, today is the default and the result is 0, as on the first day.
    const std::string first = UserDefault::getInstance()->getStringForKey("FirstPlayTime", today);
    bool firstOk = false, todayOk = false;
    const boost::gregorian::date from = parseDate(first, firstOk);
    const boost::gregorian::date to = parseDate(today, todayOk);
    if (!firstOk || !todayOk) {
        log("three-day panel: the first-play date \"%s\" is not a date; taken as today", first.c_str());
        return 0;
    }
    // The subtraction works on calendar days, not on the digits: from 31 January to 1 February is
    // 1, although the digits differ by 70.
    return (to - from).days();
}

void UIJnhLayer::initUI() {
    W::setOutline(_root, "Label_51", Color4B(168, 82, 30, 255), 3);
    for (const DayTab& day : kDays) W::onClick(_root, day.tab, [this](Ref* sender) { onClickTab(sender); });
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    // The list names count from 1, so _days[0] is ListView_Day1. This has to come before
    // onClickTab, which shows and hides the lists through _days.
    for (int i = 0; i < 3; ++i) _days[i] = W::find<ui::ListView>(_root, "ListView_Day" + std::to_string(i + 1));
    onClickTab(W::findNode(_root, "Image_an1"));
    initContent();
    initFinalReward();
}

// Runs in three passes whose order matters: all tabs to idle, the chosen tab highlighted, then the
// locked look applied. The first pass also gives locked tabs the idle pictures, so the lock has to
// be drawn again on every call.
void UIJnhLayer::onClickTab(Ref* sender) {
    auto* chosen = dynamic_cast<Node*>(sender);
    if (!chosen) return;
    for (int i = 0; i < 3; ++i) {
        auto* tab = W::find<ui::ImageView>(_root, kDays[i].tab);
        showPicture(tab, "ui/jnh/jnh_an2.png");
        if (auto* title = W::find<ui::ImageView>(tab, kDays[i].title)) {
            title->loadTexture(kDays[i].titleIdle);
            title->setPosition(70, 20);
        }
        if (_days[i]) _days[i]->setVisible(false);
    }
    for (int i = 0; i < 3; ++i) {
        // The chosen tab is recognised by its node name, which must match the name in kDays.
        if (chosen->getName() != kDays[i].tab) continue;
        auto* tab = W::find<ui::ImageView>(_root, kDays[i].tab);
        showPicture(tab, "ui/jnh/jnh_an1.png");
        if (auto* title = W::find<ui::ImageView>(tab, kDays[i].title)) {
            title->loadTexture(kDays[i].titleChosen);
            title->setPosition(87, 25);
        }
        if (_days[i]) _days[i]->setVisible(true);
    }
    const long days = daysSinceFirstPlay();
    // 0 days locks indexes 1 and 2, 1 day locks only index 2, and from 2 days on the loop below
    // does not run.
    const int firstLocked = days == 0 ? 1 : days == 1 ? 2 : 3; // index of the first locked tab
    for (int i = firstLocked; i < 3; ++i) {
        auto* tab = W::find<ui::ImageView>(_root, kDays[i].tab);
        if (!tab) continue;
        // Nothing in this class turns touch on again, so a tab locked when the panel opens stays
        // locked until a new panel is built.
        tab->setTouchEnabled(false);
        showPicture(tab, "ui/jnh/jnh_an3.png");
        if (auto* title = W::find<ui::ImageView>(tab, kDays[i].title)) title->loadTexture(kDays[i].titleLocked);
    }
}

// The day index doubles as the task category, 0 to 2. The cells are clones of one model, and
// without the model all the lists stay empty.
void UIJnhLayer::initContent() {
    ui::Layout* model = UITips::loadCsbFile("ui/jnh_t.csb");
    if (!model) return;
    TaskManager* tasks = TaskManager::getInstance();
    for (int day = 0; day < 3; ++day) {
        if (!_days[day]) continue;
        // Numbering starts again at 1 for each day.
        int i = 1;
        for (Task* task : tasks->getTaskListByCategory(E_TASK_CATEGORY(day), true)) {
            auto* cell = dynamic_cast<ui::Layout*>(model->clone());
            cell->setTouchEnabled(false);
            W::setText(cell, "Task_Index", std::to_string(i++));
            const std::vector<int>& ids = task->getRewardIds();
            const std::vector<int>& counts = task->getRewardCounts();
            if (!ids.empty()) {
                W::setImage(cell, "Task_Reward_Object", W::toolPicture(ids[0]));
                // The count is shown only together with a reward picture.
                if (!counts.empty()) W::setText(cell, "TaskReward_Count", W::slashCount(counts[0]));
            }
            if (auto* content = W::find<ui::Text>(cell, "Label_Task_Content")) {
                content->setString(task->getFirstText());
                // With the anchor at the left edge the text grows to the right from a fixed start.
                // The start is then moved 90 to the left of the layout's x, for example from 200
                // to 110.
                content->setAnchorPoint(Vec2(0, 0.5f));
                content->setPositionX(content->getPositionX() - 90);
                content->setFontSize(24);
            }
            auto* get = W::find<ui::Button>(cell, "Button_Task_Get");
            auto* go = W::find<ui::Button>(cell, "Button_Task_Go");
            W::showEnabled(go, false);
            // Only a completed task gets the handler and the id; onClicButtonGet does not check
            // completion again.
            if (tasks->isTaskComplete(task->getId())) {
                W::onClick(get, [this](Ref* sender) { onClicButtonGet(sender); });
                IntegerRef::attach(get, task->getId());
            } else if (get) {
                get->setEnabled(false);
                W::setImage(get, "Image_25", "ui/ty/TY_claim01.png");
            }
            // Placed after the completion branch so that a taken reward overrides the look set
            // there.
            if (tasks->isTaskGetReward(task->getId())) {
                W::showEnabled(get, false);
                W::setVisible(cell, "Image_Complete", true);
            }
            _days[day]->pushBackCustomItem(cell);
        }
    }
}

void UIJnhLayer::initFinalReward() {
    std::vector<Task*> finals = TaskManager::getInstance()->getTaskListByCategory(E_TASK_CATEGORY(3), true);
    if (finals.empty()) return;
    const std::vector<int>& ids = finals[0]->getRewardIds();
    const std::vector<int>& counts = finals[0]->getRewardCounts();
    // Up to three rewards, as many as the task lists.
    for (size_t i = 0; i < 3; ++i) {
        // The picture names count from 0 and the count labels from 1: i = 1 fills Item_1 and
        // AtlasLabel_sl2. Each list is checked on its own because their lengths may differ.
        if (i < ids.size()) W::setImage(_root, "Item_" + std::to_string(i), W::toolPicture(ids[i]));
        if (i < counts.size()) W::setText(_root, "AtlasLabel_sl" + std::to_string(i + 1), W::slashCount(counts[i]));
    }
}

// The cell is switched to its completed look first, since initContent does not run again after a
// claim.
void UIJnhLayer::onClicButtonGet(Ref* sender) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    W::showEnabled(button, false);
    W::setVisible(button->getParent(), "Image_Complete", true);
    const int id = IntegerRef::valueOf(sender, -1);
    TaskManager* tasks = TaskManager::getInstance();
    Task* task = tasks->getTaskById(id);
    // Stops a second grant for a task whose reward is already taken.
    if (!task || tasks->isTaskGetReward(id)) return;
    const std::vector<int>& ids = task->getRewardIds();
    const std::vector<int>& counts = task->getRewardCounts();
    if (!ids.empty() && !counts.empty())
        if (auto* reward = UIRewardLayer::create(E_ITEM_ID(ids[0]), counts[0])) addChild(reward, 33);
    // The mark is what the check above finds on a later call with the same id.
    tasks->setTaskGetReward(id, true);
}
