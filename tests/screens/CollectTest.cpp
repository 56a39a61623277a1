// The collection-task panel: its target slots (pictures, names, what is still missing), its
// slide and its reward. The board's item pictures come from a stand-in picture source for
// the names a test lists.
#include "foundation/CUserInfo.h"
#include "foundation/TaskManager.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "screens/ScreenWidgets.h"
#include "screens/UICollectLayer.h"
#include "screens/UIRewardLayer.h"
#include "tests/screens/ShopsFixture.h"

#include <set>

using namespace engine;
using W = ScreenWidgets;

namespace {

// A panel takes its tasks from the config table, its progress from the stored counts and its
// pictures from the source set here. Tests therefore write the table and the counts before they
// create the panel.
class Collect : public shops_test::ShopsFixture {
protected:
    void SetUp() override {
        ShopsFixture::SetUp();
        // Null for a name outside the set is how a key comes to have no picture. The sprite's name
        // lets a test find it under the panel's root. The set is read at each call, not copied
        // when the source is installed.
        UICollectLayer::setPictureSource([this](const std::string& name) -> Node* {
            if (!pictured.count(name)) return nullptr;
            Sprite* sprite = Sprite::create();
            sprite->setName("picture_" + name);
            return sprite;
        });
    }
    // The two h lines stand in for the header lines, and the task rows follow them.
    void table(const std::string& rows) { files.write("config/GameCollectionTask.csv", "h\nh\n" + rows); }
    // Progress is kept per key, not per task or slot, under the key's name with this prefix.
    static void collected(const std::string& key, int n) { UserDefault::getInstance()->setIntegerForKey("TASK_COLLECT_" + key, n); }
    static bool visible(Node* root, const std::string& name) { return W::findNode(root, name)->isVisible(); }
    static std::string text(Node* root, const std::string& name) { return W::getText(W::findNode(root, name)); }

    std::set<std::string> pictured = {"sausage", "cheese", "baozi", "Pear", "3x", "shrimp"};
};

// Writes no table of its own and so runs on the one the fixture provides. Nothing is collected, so
// the whole target of 30 is shown as missing.
TEST_F(Collect, TwoKeysFillTwoSlotsAndHideTheOthers) {
    auto* panel = open(UICollectLayer::create(), 20);
    Node* root = panel->getLayoutRoot();
    EXPECT_FALSE(panel->getShowColorBack());
    EXPECT_EQ(countKind<LayerColor>(panel), 0);
    EXPECT_EQ(text(root, "Label_TASK0"), "Sausage");
    EXPECT_EQ(text(root, "Label_TASK1"), "Cheese");
    EXPECT_EQ(text(root, "AtlasLabelCount0"), "/30");
    for (int i : {2, 3})
        for (const char* name : {"TargetBg", "Target", "Label_TASK", "AtlasLabelCount"})
            EXPECT_FALSE(visible(root, name + std::to_string(i))) << name << i;
    EXPECT_TRUE(visible(root, "TargetBg0"));
    Node* picture = root->getChildByName("picture_sausage");
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.7f);
    // The picture is a separate node placed where the slot's Target node is, scaled to 0.7.
    EXPECT_EQ(picture->getPosition(), W::findNode(root, "Target0")->getPosition());
    EXPECT_FALSE(W::find<ui::Button>(root, "RewardObject")->isEnabled()); // not complete
}

TEST_F(Collect, MissingCountsAndLabelsByTheKeysOwnTarget) {
    // Targets go by key: sausage 20, Pear 30, 3x 40. With 25 and 5 collected, the missing counts
    // are 0 (not below zero), 25 and 40. Had the targets gone by slot, Pear would have shown 20 -
    // 5 = 15 and 3x would have shown 30.
    table("700,9,\"nopicture,sausage,Pear,3x\",\"10,20,30,40\",1,60,t,,,,7\n");
    collected("sausage", 25);
    collected("Pear", 5);
    auto* panel = open(UICollectLayer::create(), 20);
    Node* root = panel->getLayoutRoot();
    // The key without a picture is left out: the next key takes its slot, with its own target.
    EXPECT_EQ(text(root, "Label_TASK0"), "Sausage");
    EXPECT_EQ(text(root, "AtlasLabelCount0"), "/0"); // 25 of 20
    EXPECT_EQ(text(root, "Label_TASK1"), "Pear");     // upper-case first: unchanged
    EXPECT_EQ(text(root, "AtlasLabelCount1"), "/25");
    EXPECT_EQ(text(root, "Label_TASK2"), "3x");       // a digit first: unchanged
    EXPECT_EQ(text(root, "AtlasLabelCount2"), "/40");
    // Three keys have a picture, so the fourth slot stays empty although the task lists four keys.
    EXPECT_FALSE(visible(root, "Target3"));
    EXPECT_FALSE(visible(root, "TargetBg3"));
}

TEST_F(Collect, TheTabSlidesThePanelInOnceWhateverTheTaps) {
    auto* panel = open(UICollectLayer::create(), 20);
    Node* root = panel->getLayoutRoot();
    EXPECT_FLOAT_EQ(root->getPositionX(), UICollectLayer::kHiddenX);
    // State -1 is the hidden position and 1 the open one.
    EXPECT_EQ(panel->getState(), -1);
    auto* tab = W::find<ui::Button>(root, "Button_Hide");
    panel->onClickShowOrHide(tab);
    seconds(0.1);
    panel->onClickShowOrHide(tab); // during the move: ignored
    // Together with the 0.1 s above this makes 0.25 s, enough for one slide. Had the second tap
    // counted, the panel would not rest at 0 in the open state.
    seconds(0.15);
    EXPECT_FLOAT_EQ(root->getPositionX(), 0);
    EXPECT_EQ(panel->getState(), 1);
    // The tab's picture changes with the state: the left one while open, the right one while
    // hidden.
    EXPECT_EQ(tab->getNormalFile(), "ui/ty/TY_sj_left.png");
    panel->onClickShowOrHide(tab);
    seconds(0.25);
    EXPECT_FLOAT_EQ(root->getPositionX(), UICollectLayer::kHiddenX);
    EXPECT_EQ(panel->getState(), -1);
    EXPECT_EQ(tab->getNormalFile(), "ui/ty/TY_sj_right.png");
}

TEST_F(Collect, CompleteTaskGivesItsFirstRewardOnce) {
    // Quoted fields hold lists matched by position: the first reward is 25 of item 14, the second
    // 100 of item 1. Unquoted, their commas would split the row into more columns.
    table("700,9,\"sausage,cheese\",\"30,30\",\"14,1\",\"25,100\",t,,,,7\n701,9,baozi,60,0,1,t,,,,7\n");
    collected("sausage", 30);
    // One more than the target still counts as complete.
    collected("cheese", 31);
    auto* panel = open(UICollectLayer::create(), 20);
    ASSERT_TRUE(TaskManager::getInstance()->isTaskComplete(700));
    auto* reward = W::find<ui::Button>(panel->getLayoutRoot(), "RewardObject");
    EXPECT_TRUE(reward->isEnabled());
    EXPECT_EQ(reward->getNormalFile(), W::toolPicture(14));
    EXPECT_EQ(text(panel->getLayoutRoot(), "AtlasLabelRewardCount"), "/25");
    // Read before the taps, so the check below measures exactly what they added.
    const unsigned catCoins = CUserInfo::sharedUserInfo()->getCatCoins();
    panel->onClickBottomGetReward(reward);
    // The handler is called directly, so the disabled button cannot absorb this second tap on its
    // own. One reward popup and one grant of 25 show that the handler itself ignores it.
    panel->onClickBottomGetReward(reward); // a second tap
    EXPECT_FALSE(reward->isEnabled());
    EXPECT_EQ(countKind<UIRewardLayer>(panel), 1);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCatCoins(), catCoins + 25);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCoins(), 0u); // only the first reward
}

TEST_F(Collect, NoCollectionTaskHidesEverySlot) {
    // Leaves only the header lines, so there is no task. The panel still opens, with its target
    // pictures hidden.
    table("");
    auto* panel = open(UICollectLayer::create(), 20);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(visible(panel->getLayoutRoot(), "Target" + std::to_string(i)));
}

} // namespace
