// The task panels on the sample task tables: the star rewards, the three-day event and the
// day's tasks. Their progress, their locked tabs and chests, and claims that grant once.
#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/MapsLoader.h"
#include "foundation/TaskManager.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/TextAtlas.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIDailyTaskLayer.h"
#include "screens/UIJnhLayer.h"
#include "screens/UILevelStartLayer.h"
#include "screens/UIRewardLayer.h"
#include "tests/screens/ShopsFixture.h"

using namespace engine;
using W = ScreenWidgets;

namespace {

// Seeds the shared store, user profile and task manager, opens one of the three task panels, and
// reads its widgets back by node name to compare texts, pictures and enabled states. The panels
// are checked against the state present when they open, so a test sets its stars, flags or
// replacement table before calling open. Claim tests note the balance, tap the button, then call
// the click handler directly a second time. The balance, the number of reward popups and the
// task's reward flag together show that one grant was made.
class TaskPanels : public shops_test::ShopsFixture {
protected:
    static UserDefault* store() { return UserDefault::getInstance(); }
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
    static TaskManager* tasks() { return TaskManager::getInstance(); }
    // Sets two separate flags. Complete without rewarded is a claim still waiting; complete with
    // rewarded is a finished task. The id must exist in the task table because the lookup result
    // is used directly, so a test with its own table writes that first.
    static void done(int id, bool rewarded) {
        tasks()->getTaskById(id)->setComplete(true);
        tasks()->setTaskGetReward(id, rewarded);
    }
    // Writes the star total straight to the store. It is independent of the stars kept in the
    // level records, which the level group test sets instead.
    static void setStars(int total) { store()->setIntegerForKey("TASK_GET_STAR_COUNT", total); }
    // Names such as txt_xx occur in several subtrees, so callers pass the nearest parent as root
    // to read the intended one.
    static std::string text(Node* root, const std::string& name) { return W::getText(W::findNode(root, name)); }
    static std::string picture(Node* root, const std::string& name) {
        auto* image = W::find<ui::ImageView>(root, name);
        return image ? image->getTextureFile() : "<none>";
    }
};

// --- Star rewards --------------------------------------------------------------------------

TEST_F(TaskPanels, StarTaskBelowItsTargetShowsProgressAndAHint) {
    // With 210 and 211 already rewarded, the panel has to move on to the next task, 212.
    done(210, true);
    done(211, true);
    setStars(40);
    auto* panel = open(UILevelStartLayer::create());
    ASSERT_NE(panel->getShownTask(), nullptr);
    EXPECT_EQ(panel->getShownTask()->getId(), 212); // target 60
    Node* progress = W::findNode(panel, "xxsl");
    EXPECT_EQ(text(progress, "txt_xx"), "40/60");
    // 40 of 60 is 66.666... percent, hence the tolerance. The hint below counts what is left: 60 -
    // 40 = 20.
    EXPECT_NEAR(W::find<ui::LoadingBar>(progress, "xx_jdt")->getPercent(), 66.67f, 0.01f);
    EXPECT_EQ(text(panel, "txt_ts"), "再获得20颗星星可以领取");
    EXPECT_TRUE(W::findNode(panel, "txt_ts")->isVisible());
    auto* claim = W::find<ui::Button>(panel, "Button_lq");
    EXPECT_FALSE(claim->isEnabled());
    EXPECT_EQ(picture(claim, "Image_8"), "ui/ty/TY_claim01.png");
    // Tool 14 is the cat coin: the next test claims this same task and finds 30 more cat coins.
    EXPECT_EQ(picture(W::findNode(panel, "dj"), "img_dj"), W::toolPicture(14));
    EXPECT_EQ(text(W::findNode(panel, "dj"), "txt_sl"), "/30");
}

TEST_F(TaskPanels, StarTaskReachedIsClaimedOnceThenTheLastStaysFull) {
    done(210, true);
    done(211, true);
    // 75 lies above the target of 60. The text must be capped at 60/60 and the bar at 100 rather
    // than show 75/60 and 125 percent.
    setStars(75);
    auto* panel = open(UILevelStartLayer::create());
    EXPECT_EQ(text(W::findNode(panel, "xxsl"), "txt_xx"), "60/60");
    EXPECT_FLOAT_EQ(W::find<ui::LoadingBar>(W::findNode(panel, "xxsl"), "xx_jdt")->getPercent(), 100);
    EXPECT_FALSE(W::findNode(panel, "txt_ts")->isVisible());
    auto* claim = W::find<ui::Button>(panel, "Button_lq");
    ASSERT_TRUE(claim->isEnabled());
    const unsigned catCoins = user()->getCatCoins();
    tapWidget(claim);
    panel->onClickReceive(claim); // a second tap (a real one lands on the reward popup)
    EXPECT_EQ(user()->getCatCoins(), catCoins + 30);
    EXPECT_EQ(countKind<UIRewardLayer>(panel), 1);
    EXPECT_TRUE(tasks()->isTaskGetReward(212));
    // Everything rewarded: the last task at 100 %, and a claim does nothing.
    EXPECT_EQ(panel->getShownTask()->getId(), 212);
    panel->onClickReceive(claim);
    EXPECT_EQ(countKind<UIRewardLayer>(panel), 1);
}

TEST_F(TaskPanels, StarTargetOfZeroAndAMissingTargetDivideNothing) {
    // Replaces the star table with two heading lines and a single task. The fourth field is the
    // target, here 0.
    files.write("config/GameStar.csv", "h\nh\n210,5,,0,1,25,zero,,,,5\n");
    setStars(0);
    auto* panel = open(UILevelStartLayer::create());
    EXPECT_EQ(text(W::findNode(panel, "xxsl"), "txt_xx"), "0/0");
    // Zero stars against a target of zero counts as reached: the bar is full and the claim is
    // open, with no 0/0 reaching the percentage.
    EXPECT_FLOAT_EQ(W::find<ui::LoadingBar>(W::findNode(panel, "xxsl"), "xx_jdt")->getPercent(), 100);
    EXPECT_TRUE(W::find<ui::Button>(panel, "Button_lq")->isEnabled());
}

TEST_F(TaskPanels, TaskWithoutATargetCannotBeClaimed) {
    // Here the fourth field is empty, which differs from 0: there is no target to reach, so even
    // 99 stars leave the claim disabled.
    files.write("config/GameStar.csv", "h\nh\n210,5,,,1,25,none,,,,5\n");
    setStars(99);
    auto* panel = open(UILevelStartLayer::create());
    EXPECT_EQ(text(W::findNode(panel, "xxsl"), "txt_xx"), "0/0"); // as laid out
    EXPECT_FALSE(W::find<ui::Button>(panel, "Button_lq")->isEnabled());
    EXPECT_EQ(findKind<UIRewardLayer>(panel), nullptr);
}

TEST_F(TaskPanels, LevelGroupsOfThirtyWithTheirStars) {
    const int levels = MapsLoader::sharedLoader()->mapCount();
    // 61 levels make two full groups of thirty and a third holding one level. That last group is
    // still titled 61-90 and counted out of 90, which is 30 levels with 3 stars each.
    ASSERT_EQ(levels, 61);
    std::vector<LeverItemInfo>& records = *CLeversInfo::sharedLeversList();
    // Indexes start at 0, so these are levels 1, 30, 31 and 61, the edges of the groups. The sums
    // are 3 + 2 = 5, then 1, then 3; an off-by-one in the grouping would move a star to its
    // neighbour.
    records[0].star = 3;
    records[29].star = 2;
    records[30].star = 1;
    records[60].star = 3;
    auto* panel = open(UILevelStartLayer::create());
    std::vector<ui::Widget*> groups = panel->getList()->getItems();
    ASSERT_EQ(groups.size(), 3u);
    const char* titles[] = {"1-30关", "31-60关", "61-90关"};
    const char* counts[] = {"5/90", "1/90", "3/90"};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(picture(groups[k], "img_ys"), "ui/xxjl/XXJL_qie" + std::to_string(k + 1) + ".png");
        EXPECT_EQ(text(groups[k], "TextLevel"), titles[k]);
        EXPECT_EQ(text(W::findNode(groups[k], "xxsl"), "txt_xx"), counts[k]);
    }
    // A group's button closes the panel.
    tapWidget(groups[1], "Button_gk");
    EXPECT_EQ(panel->getParent(), nullptr);
}

// --- The three-day event -------------------------------------------------------------------

TEST_F(TaskPanels, TabsUnlockDayByDaySinceTheFirstLaunch) {
    // Dates are written as year, month, day. The rows fit a current day of 1 January 2026: zero
    // days since the first launch opens tab 1, one day adds tab 2, two days add tab 3. A later
    // date opens all three, while unreadable or empty text leaves only the first open.
    struct Case {
        const char* firstPlay;
        bool tab2Locked, tab3Locked;
    };
    const Case cases[] = {{"20260101", true, true}, {"20251231", false, true}, {"20251230", false, false},
                          {"20250101", false, false}, {"20260105", false, false}, // later than today
                          {"garbage", true, true},   {"", true, true}};
    for (const Case& c : cases) {
        store()->setStringForKey("FirstPlayTime", c.firstPlay);
        auto* panel = open(UIJnhLayer::create());
        const bool locked[3] = {false, c.tab2Locked, c.tab3Locked};
        for (int day = 1; day <= 3; ++day) {
            auto* tab = W::find<ui::ImageView>(panel, "Image_an" + std::to_string(day));
            // The lock picture and the touch state are checked together, so a tab cannot look
            // locked and still react, or the reverse.
            EXPECT_EQ(tab->getTextureFile() == "ui/jnh/jnh_an3.png", locked[day - 1]) << c.firstPlay << day;
            EXPECT_EQ(tab->isTouchEnabled(), !locked[day - 1]) << c.firstPlay << day;
        }
        // Day 1 is chosen, its title at (87, 25).
        EXPECT_TRUE(panel->getDayList(1)->isVisible());
        EXPECT_FALSE(panel->getDayList(2)->isVisible());
        EXPECT_EQ(W::findNode(panel, "day1")->getPosition(), Vec2(87, 25));
        if (!c.tab3Locked) {
            tapWidget(panel, "Image_an3");
            EXPECT_TRUE(panel->getDayList(3)->isVisible()) << c.firstPlay;
            EXPECT_EQ(W::find<ui::ImageView>(panel, "Image_an3")->getTextureFile(), "ui/jnh/jnh_an1.png");
        } else {
            // Tapping a locked tab must leave the day 3 list hidden.
            tapWidget(panel, "Image_an3");
            EXPECT_FALSE(panel->getDayList(3)->isVisible()) << c.firstPlay;
        }
        // Removes the panel so the next case opens a fresh one with its own first launch date.
        panel->removeFromParent();
    }
}

TEST_F(TaskPanels, DayTaskIsClaimedOnceAndShowsDoneWhenReopened) {
    done(100, false); // day 1: 50 coins
    const unsigned coins = user()->getCoins();
    auto* panel = open(UIJnhLayer::create());
    ui::Widget* cell = panel->getDayList(1)->getItems()[0]; // complete and waiting: sorted first
    auto* get = W::find<ui::Button>(cell, "Button_Task_Get");
    ASSERT_TRUE(get->isEnabled());
    EXPECT_FALSE(W::findNode(cell, "Button_Task_Go")->isVisible());
    EXPECT_EQ(text(cell, "Task_Index"), "1");
    tapWidget(get);
    // The button is hidden by now, but the handler can still be called with it. The total must be
    // 50 coins more, not 100.
    panel->onClicButtonGet(get); // a second tap
    EXPECT_FALSE(get->isVisible());
    EXPECT_TRUE(W::findNode(cell, "Image_Complete")->isVisible());
    EXPECT_EQ(countKind<UIRewardLayer>(panel), 1);
    EXPECT_EQ(user()->getCoins(), coins + 50);
    EXPECT_TRUE(tasks()->isTaskGetReward(100));
    panel->removeFromParent();

    auto* again = open(UIJnhLayer::create());
    ui::Widget* doneCell = again->getDayList(1)->getItems().back(); // rewarded: sorted last
    EXPECT_TRUE(W::findNode(doneCell, "Image_Complete")->isVisible());
    EXPECT_FALSE(W::findNode(doneCell, "Button_Task_Get")->isVisible());
    // The incomplete task: a disabled claim with the claimed picture and no go button.
    ui::Widget* open0 = again->getDayList(1)->getItems()[0];
    EXPECT_FALSE(W::find<ui::Button>(open0, "Button_Task_Get")->isEnabled());
    EXPECT_EQ(picture(W::findNode(open0, "Button_Task_Get"), "Image_25"), "ui/ty/TY_claim01.png");
}

TEST_F(TaskPanels, FinalRewardReadsOnlyTheRewardsItHas) {
    auto* panel = open(UIJnhLayer::create()); // task 130: rewards 14 x20 and 2 x2
    // Task 130 has two rewards for three slots, so the third keeps its layout picture and count.
    // Pictures are numbered from 0 and labels from 1: Item_2 belongs with AtlasLabel_sl3.
    EXPECT_EQ(picture(panel, "Item_0"), W::toolPicture(14));
    EXPECT_EQ(picture(panel, "Item_1"), W::toolPicture(2));
    EXPECT_EQ(picture(panel, "Item_2"), W::toolPicture(1)); // as laid out
    EXPECT_EQ(text(panel, "AtlasLabel_sl1"), "/20");
    EXPECT_EQ(text(panel, "AtlasLabel_sl3"), "/1");
}

// --- The day's tasks -----------------------------------------------------------------------

TEST_F(TaskPanels, ChestsFollowTheDaysCompletions) {
    // Three completions reach only the target of 2, so one chest opens and the chests for 4 and 5
    // stay disabled.
    store()->setIntegerForKey("TASK_DAILY_COMPLETE_COUNT", 3); // chest targets 2, 4 and 5
    auto* panel = open(UIDailyTaskLayer::create());
    EXPECT_EQ(text(panel, "AtlasLabel_CompleteCount"), "3");
    std::vector<ui::Button*> chests = panel->getChests();
    ASSERT_EQ(chests.size(), 3u);
    EXPECT_TRUE(chests[0]->isEnabled());
    EXPECT_FALSE(chests[1]->isEnabled());
    EXPECT_FALSE(chests[2]->isEnabled());
    EXPECT_FLOAT_EQ(chests[0]->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(chests[1]->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(chests[2]->getScale(), 1.f);
    EXPECT_EQ(chests[0]->getPosition(), Vec2(138, 334));
    EXPECT_EQ(chests[2]->getNormalFile(), "ui/gk/GK_lb2.png");
    // A disabled chest does nothing; the first one grants its reward once.
    const unsigned coins = user()->getCoins();
    tapWidget(chests[1]);
    EXPECT_EQ(findKind<UIRewardLayer>(panel), nullptr);
    tapWidget(chests[0]);
    panel->onClickBottomGetReward(chests[0]); // a second tap
    EXPECT_EQ(user()->getCoins(), coins + 50);
    EXPECT_EQ(countKind<UIRewardLayer>(panel), 1);
    // A taken chest's picture number is three above its closed one: lb1 becomes lb4, and lb2
    // becomes lb5 in the next test.
    EXPECT_EQ(chests[0]->getNormalFile(), "ui/gk/GK_lb4.png");
    // The chest stays enabled after the claim, so the disabled state is not what stops a second
    // grant.
    EXPECT_TRUE(chests[0]->isEnabled());
}

TEST_F(TaskPanels, LastChestTakenShowsItsOpenPictureWhenReopened) {
    // Five completions reach the highest target, which makes the last chest claimable.
    store()->setIntegerForKey("TASK_DAILY_COMPLETE_COUNT", 5);
    auto* panel = open(UIDailyTaskLayer::create());
    ui::Button* last = panel->getChests().back();
    tapWidget(last);
    EXPECT_EQ(last->getNormalFile(), "ui/gk/GK_lb5.png"); // task 203
    panel->removeFromParent();
    auto* again = open(UIDailyTaskLayer::create());
    EXPECT_EQ(again->getChests().back()->getNormalFile(), "ui/gk/GK_lb5.png");
    // The first chest is also reached but was not tapped, so it keeps its closed picture. Only a
    // claim changes it.
    EXPECT_EQ(again->getChests()[0]->getNormalFile(), "ui/gk/GK_lb1.png");
}

TEST_F(TaskPanels, DailyTaskRowsAndAClaimOfTheFirstRewardOnly) {
    // The quoted fields of task 400 hold two rewards, tools 1 and 14 with counts 30 and 9. The
    // three rows cover the three states: 400 waits for its claim, 401 is incomplete and 402 is
    // already rewarded.
    files.write("config/GameDailyTask.csv", "h\nh\n400,10,1,200,\"1,14\",\"30,9\",spend,,,,4\n"
                                            "401,10,3,10,1,20,energy,,,,4\n402,10,0,1,1,20,bomb,,,,4\n");
    // Fixes the day's selection to the three ids of the table above, so the row count and order
    // are known.
    store()->setStringForKey("TASK_DAILY_TASK_STRING", "{400,401,402}");
    done(400, false);
    done(402, true);
    const unsigned coins = user()->getCoins(), catCoins = user()->getCatCoins();
    auto* panel = open(UIDailyTaskLayer::create());
    std::vector<ui::Widget*> rows = W::find<ui::ListView>(panel, "ListView_Task")->getItems();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(text(rows[0], "TaskContent"), "spend");
    // The row shows the count of the first reward only, matching what the claim grants: 30 coins
    // and none of the 9 cat coins.
    EXPECT_EQ(text(rows[0], "TaskReward_Count"), "/30");
    EXPECT_FALSE(W::findNode(rows[0], "Button_go")->isVisible());
    EXPECT_FALSE(W::find<ui::Button>(rows[1], "Button_get")->isEnabled()); // incomplete
    EXPECT_EQ(picture(W::findNode(rows[1], "Button_get"), "Image_Claim"), "ui/ty/TY_claim01.png");
    EXPECT_TRUE(W::findNode(rows[2], "Image_Complete")->isVisible()); // rewarded
    EXPECT_FALSE(W::findNode(rows[2], "Button_get")->isVisible());
    tapWidget(rows[0], "Button_get");
    EXPECT_EQ(user()->getCoins(), coins + 30);
    EXPECT_EQ(user()->getCatCoins(), catCoins); // the second reward is not granted
    EXPECT_TRUE(W::findNode(rows[0], "Image_Complete")->isVisible());
    EXPECT_TRUE(tasks()->isTaskGetReward(400));
    panel->onClickButtonGet(W::findNode(rows[0], "Button_get")); // again: nothing
    EXPECT_EQ(user()->getCoins(), coins + 30);
}

} // namespace
