// The item bag: the grid of owned items, the detail beside a cell, and the use of each kind
// of item from the bag.
#include "foundation/CUserInfo.h"
#include "foundation/ConfigManage.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/ListView.h"
#include "screens/BagLayer.h"
#include "screens/ScreenWidgets.h"
#include "tests/screens/ShopsFixture.h"

using namespace engine;
using W = ScreenWidgets;

namespace {

// The list holds rows and each row holds up to four cells. Every cell has an img_dj picture, and
// its visibility tells a filled slot from an empty one. The helpers walk the list anew on each
// call, so a test can look again after an item was used instead of keeping an old cell.
class Bag : public shops_test::ShopsFixture {
protected:
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
    BagLayer* openBag() { return open(BagLayer::create()); }
    // The grid's cells in slot order.
    static std::vector<ui::Widget*> cells(BagLayer* bag) {
        // Rows come in list order and cells in child order, so index 5 is the second cell of the
        // second row. A child that is not a widget would enter as null.
        std::vector<ui::Widget*> out;
        for (ui::Widget* row : bag->getList()->getItems())
            for (Node* cell : row->getChildren()) out.push_back(dynamic_cast<ui::Widget*>(cell));
        return out;
    }
    static int filled(BagLayer* bag) {
        int n = 0;
        for (ui::Widget* cell : cells(bag)) n += W::findNode(cell, "img_dj")->isVisible() ? 1 : 0;
        return n;
    }
    // A cell is known by its picture's file only, which cellOf compares with the picture of the
    // wanted item.
    static std::string itemOf(ui::Widget* cell) {
        return W::find<ui::ImageView>(cell, "img_dj")->getTextureFile();
    }
    // Only visible pictures count, so an empty slot cannot match. Null means that the item is not
    // shown, which some tests expect.
    static ui::Widget* cellOf(BagLayer* bag, int itemId) {
        for (ui::Widget* cell : cells(bag))
            if (W::findNode(cell, "img_dj")->isVisible() && itemOf(cell) == W::toolPicture(itemId)) return cell;
        return nullptr;
    }
};

TEST_F(Bag, OwningNothingShowsSixteenEmptySlots) {
    BagLayer* bag = openBag();
    // Four rows of four cells are laid out even when nothing is owned.
    ASSERT_EQ(bag->getList()->getItems().size(), 4u);
    EXPECT_EQ(cells(bag).size(), 16u);
    EXPECT_EQ(filled(bag), 0);
    const std::vector<ui::Widget*> all = cells(bag);
    // The cells are 129.5 apart from 8 on: 8, 137.5, 267 and 396.5.
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(all[i]->getPositionX(), 8 + 129.5f * i);
    EXPECT_EQ(bag->getList()->getItems()[0]->getContentSize(), Size(518, 145));
}

TEST_F(Bag, EighteenKindsFillEighteenSlotsOfFiveRowsAndCoinsNeverShow) {
    std::string table = "no,itemId,usable,name,extra,desc\n1,1,0,金币,,\n";
    // Ids 20 to 37 give 18 rows, none of them usable, after the coin row.
    for (int id = 20; id < 38; ++id) table += "2," + std::to_string(id) + ",0,n,,d\n";
    files.write("config/ConfigItemBag.csv", table);
    setCoins(500);
    // The count comes first and the id second: two of each item.
    for (int id = 20; id < 38; ++id) user()->setToolNum(2, id);
    BagLayer* bag = openBag();
    // The coins count among the owned rows (19 slots), but only the 18 items show.
    EXPECT_EQ(bag->getList()->getItems().size(), 5u);
    // Beyond 16 the grid is not padded to full rows: 19 slots make four rows of four and a fifth
    // of three.
    EXPECT_EQ(cells(bag).size(), 19u);
    EXPECT_EQ(filled(bag), 18);
    EXPECT_EQ(cellOf(bag, ITEM_ID_COIN), nullptr);
    EXPECT_EQ(W::getText(W::findNode(cells(bag)[0], "txt_sl")), "/2");
}

TEST_F(Bag, EachKindOfItemUsedFromTheBag) {
    struct Case {
        int item;
        int owned;
        unsigned energyBefore;
        // The packs add their amount up to a full 30: 10 + 5 gives 15, while 20 + 30 stops at 30.
        unsigned energyAfter; // an unlimited-energy pack fills the energy
        // What is left right after the use, in seconds: 3600 for one hour, 28800 for eight.
        int unlimitedSeconds;
        // The detail stays as long as a copy is left to use, so it holds for the rows that own
        // more than one.
        bool detailStays;
    };
    const Case cases[] = {
        {ITEM_ID_ENERGY_PACK_5, 2, 10, 15, 0, true},   {ITEM_ID_ENERGY_PACK_15, 1, 10, 25, 0, false},
        {ITEM_ID_ENERGY_PACK_30, 1, 20, 30, 0, false}, {ITEM_ID_UNLIMITED_1H, 1, 10, 30, 3600, false},
        {ITEM_ID_UNLIMITED_3H, 1, 10, 30, 10800, false}, {ITEM_ID_UNLIMITED_8H, 3, 10, 30, 28800, true},
    };
    for (const Case& c : cases) {
        // The rows share one user, so unlimited time from an earlier row has to be cleared before
        // the energy and the time left are checked.
        user()->setFullEnergyOfSecondTime(0);
        user()->setOneDayFullEnergy(false);
        user()->setEnergys(c.energyBefore);
        user()->setToolNum(c.owned, c.item);
        BagLayer* bag = openBag();
        ui::Widget* cell = cellOf(bag, c.item);
        ASSERT_NE(cell, nullptr) << c.item;
        ASSERT_TRUE(tapWidget(cell));
        auto* detail = findKind<BagItemDetail>(bag);
        ASSERT_NE(detail, nullptr) << c.item;
        EXPECT_EQ(W::getText(W::findNode(detail, "txt_dj")), ConfigManage::getInstance()->getItemBag()->getVecItems(c.item).getName());
        ASSERT_TRUE(tapWidget(detail, "Button_sy"));
        EXPECT_EQ(CUserInfo::getToolNum(c.item), c.owned - 1) << c.item;
        EXPECT_EQ(user()->getEnergys(), c.energyAfter) << c.item;
        EXPECT_EQ(user()->getSecondFullEnergyLeft(), c.unlimitedSeconds) << c.item;
        EXPECT_EQ(findKind<BagItemDetail>(bag) != nullptr, c.detailStays) << c.item;
        // Looked up again after the use: the last copy's cell is gone, and otherwise the count has
        // dropped, as from 3 to "/2".
        ui::Widget* after = cellOf(bag, c.item);
        if (c.owned > 1) {
            ASSERT_NE(after, nullptr);
            EXPECT_EQ(W::getText(W::findNode(after, "txt_sl")), W::slashCount(c.owned - 1));
        } else {
            EXPECT_EQ(after, nullptr) << c.item;
        }
        // Removing the bag and zeroing the item leave the next row with only its own item in a
        // newly built grid.
        bag->removeFromParent();
        user()->setToolNum(0, c.item);
    }
}

TEST_F(Bag, ItemsWithoutAUseShowNoUseButton) {
    user()->setToolNum(4, ITEM_ID_BAG_ITEM_5);
    BagLayer* bag = openBag();
    tapWidget(cellOf(bag, ITEM_ID_BAG_ITEM_5));
    auto* detail = findKind<BagItemDetail>(bag);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(W::findNode(detail, "Button_sy")->isVisible());
    // With no button to make room for, both texts sit lower: the description at 80 and the name at
    // 160.
    EXPECT_FLOAT_EQ(W::findNode(detail, "txt_sm")->getPositionY(), 130 - 50);
    EXPECT_FLOAT_EQ(W::findNode(detail, "txt_dj")->getPositionY(), 190 - 30);
    // A tap anywhere closes the detail; the item is kept.
    tap(Vec2(10, 10));
    EXPECT_EQ(findKind<BagItemDetail>(bag), nullptr);
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_BAG_ITEM_5), 4);
}

// The detail opens beside its cell, so the outer columns are where it could leave the window. Four
// owned items fill the first row, one for each column.
TEST_F(Bag, DetailStaysInsideTheWindow) {
    const int items[] = {ITEM_ID_BAG_ITEM_5, ITEM_ID_FIVE_MOVES, ITEM_ID_ENERGY_PACK_5, ITEM_ID_ENERGY_PACK_15};
    for (int id : items) user()->setToolNum(1, id);
    BagLayer* bag = openBag();
    const float width = Director::getInstance()->getWinSize().width;
    for (int column = 0; column < 4; ++column) {
        // Opened directly instead of by a tap, so the column is chosen by index.
        bag->openDetail(cells(bag)[column], ConfigManage::getInstance()->getItemBag()->getVecItems(items[column]));
        auto* detail = findKind<BagItemDetail>(bag);
        ASSERT_NE(detail, nullptr);
        const float x = detail->getPositionX();
        EXPECT_GE(x, 0) << column;
        EXPECT_LE(x + detail->getContentSize().width, width) << column;
        // Removed so that findKind cannot return this detail for the next column.
        detail->removeFromParent();
    }
}

} // namespace
