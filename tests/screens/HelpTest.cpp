// The help popup on the sample table (the objects tab has seven entries): its grids, its
// tabs and the card under a row.
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/ListView.h"
#include "screens/IntegerRef.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIHelpLayer.h"
#include "tests/screens/ShopsFixture.h"

using namespace engine;
using W = ScreenWidgets;

namespace {

class Help : public shops_test::ShopsFixture {
protected:
    UIHelpLayer* openHelp() { return open(UIHelpLayer::create()); }
    static std::vector<ui::Widget*> items(UIHelpLayer* help, int tab) { return help->getList(tab)->getItems(); }
    // The index of the open card in the list, -1 without one.
    static int cardAt(UIHelpLayer* help, int tab) {
        std::vector<ui::Widget*> list = items(help, tab);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->getTag() == UIHelpLayer::kCardTag) return static_cast<int>(i);
        return -1;
    }
    static ui::Widget* cell(UIHelpLayer* help, int tab, int row, int column) {
        for (ui::Widget* item : items(help, tab))
            if (item->getTag() == row) return dynamic_cast<ui::Widget*>(item->getChildren()[column]);
        return nullptr;
    }
};

TEST_F(Help, SevenEntriesMakeRowsOfThreeThreeAndOne) {
    UIHelpLayer* help = openHelp();
    std::vector<ui::Widget*> rows = items(help, 3);
    ASSERT_EQ(rows.size(), 3u);
    const size_t sizes[] = {3, 3, 1};
    for (size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(rows[r]->getTag(), static_cast<int>(r));
        EXPECT_EQ(rows[r]->getContentSize(), Size(520, 137));
        ASSERT_EQ(rows[r]->getChildren().size(), sizes[r]);
    }
    EXPECT_NEAR(rows[2]->getChildren()[0]->getPositionX(), 520.f / 6, 1e-4);
    EXPECT_NEAR(rows[0]->getChildren()[2]->getPositionX(), 520.f / 6 + 2 * 520.f / 3, 1e-3);
    EXPECT_EQ(IntegerRef::valueOf(rows[2]->getChildren()[0]), 7);
    EXPECT_EQ(W::find<ui::ImageView>(rows[2]->getChildren()[0], "Image_item")->getTextureFile(), "ui/help/help_903_7.png");
    // Pictures scaled in the items list, the cup hidden in the effects list.
    EXPECT_FLOAT_EQ(W::findNode(items(help, 1)[0], "Image_item")->getScale(), 0.7f);
    EXPECT_FALSE(W::findNode(items(help, 4)[0], "Image_cup")->isVisible());
    EXPECT_TRUE(W::findNode(rows[0], "Image_cup")->isVisible());
}

TEST_F(Help, OpensOnTheItemsTab) {
    UIHelpLayer* help = openHelp();
    EXPECT_TRUE(help->getList(1)->isVisible());
    for (int tab = 2; tab <= 4; ++tab) EXPECT_FALSE(help->getList(tab)->isVisible());
    EXPECT_EQ(W::findNode(help, "Image_dj")->getPosition(), Vec2(70, 26));
    for (const char* name : {"Image_wf", "Image_ys", "Image_xc"}) EXPECT_EQ(W::findNode(help, name)->getPosition(), Vec2(56, 20));
    EXPECT_EQ(W::find<ui::ImageView>(help, "Image_an1")->getTextureFile(), "ui/help/help_an_1.png");
}

TEST_F(Help, OneCardPerListBelowTheTappedRow) {
    UIHelpLayer* help = openHelp();
    tapWidget(help, "Image_an3");
    ASSERT_TRUE(help->getList(3)->isVisible());
    help->onClickCellObject(cell(help, 3, 0, 1)); // entry 2
    EXPECT_EQ(cardAt(help, 3), 1);
    ui::Widget* card = items(help, 3)[1];
    EXPECT_EQ(IntegerRef::valueOf(card), 2);
    EXPECT_EQ(W::getText(W::findNode(card, "label_title")), "泥土");
    EXPECT_EQ(W::getText(W::findNode(card, "label_des")), "在泥土旁消除可以清除泥土");
    // The same cell again: still that one card.
    help->onClickCellObject(cell(help, 3, 0, 1));
    EXPECT_EQ(cardAt(help, 3), 1);
    EXPECT_EQ(items(help, 3).size(), 4u);
    // A cell of row 2: the old card goes, the new one stands after row 2.
    help->onClickCellObject(cell(help, 3, 2, 0));
    EXPECT_EQ(cardAt(help, 3), 3);
    EXPECT_EQ(items(help, 3).size(), 4u);
    EXPECT_EQ(IntegerRef::valueOf(items(help, 3)[3]), 7);
    // Switching tabs and back keeps it.
    tapWidget(help, "Image_an1");
    tapWidget(help, "Image_an3");
    EXPECT_EQ(cardAt(help, 3), 3);
}

TEST_F(Help, ItemsListKeepsItsPlaceWhenACardGoesIn) {
    UIHelpLayer* help = openHelp();
    ui::ListView* list = help->getList(1);
    const Vec2 before = list->getInnerContainerPosition();
    tapWidget(cell(help, 1, 0, 0));
    EXPECT_EQ(cardAt(help, 1), 1);
    frames(2);
    EXPECT_EQ(list->getInnerContainerPosition(), before);
}

} // namespace
