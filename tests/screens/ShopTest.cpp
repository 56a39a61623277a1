// The shop, its two purchase popups, the gift packs, the quick charge and the energy shop on
// the sample tables: what each purchase takes and gives, and what each refuses.
#include "foundation/CUserInfo.h"
#include "foundation/ConfigManage.h"
#include "foundation/MainLayer.h"
#include "foundation/Pn_Utils_Static.h"
#include "foundation/Services.h"
#include "platform/engine/events/NotificationCenter.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/PageView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/PopupRegistry.h"
#include "platform/engine/ui/TextAtlas.h"
#include "screens/BagLayer.h"
#include "screens/EnergyShopLayer.h"
#include "screens/IntegerRef.h"
#include "screens/LimitGiftLayer.h"
#include "screens/NewbieGiftLayer.h"
#include "screens/ScreenPopups.h"
#include "screens/ShopPopups.h"
#include "screens/ScreenWidgets.h"
#include "screens/SpeedShopLayer.h"
#include "screens/UIRewardLayer.h"
#include "screens/UIShopExchangeLayer.h"
#include "screens/UIShopLayer.h"
#include "screens/UIShopLbExchangeLayer.h"
#include "screens/VipGiftLayer.h"
#include "tests/screens/ShopsFixture.h"

using namespace engine;
using W = ScreenWidgets;

namespace {

// Drives the shop screens through their widgets, then checks the purse, the tool counts, the
// labels and the node tree. A test sets up the shared user object, opens a layer, finds its rows
// through the helpers here, taps, and lets frames or seconds pass where a popup moves or leaves.
// Tests that need other offers write the CSV table before they create the layer, whose rows come
// from it. Purse and tools are shared state, so the expected totals depend on the values set at
// the start.
class Shops : public shops_test::ShopsFixture {
protected:
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
    // A missing list reads as an empty one, so a size assertion reports it instead of a null
    // access.
    static std::vector<ui::Widget*> items(ui::ListView* list) { return list ? list->getItems() : std::vector<ui::Widget*>(); }
    static ui::ListView* list(Node* root, const char* name) { return W::find<ui::ListView>(root, name); }
    // The system-font labels a row added (price texts), in child order.
    static std::vector<Label*> labelsOf(Node* row) {
        std::vector<Label*> out;
        // Direct children alone are looked at. Labels nested deeper in the row's widgets are left
        // out, so the count tells one price from two.
        for (Node* child : row->getChildren())
            if (auto* l = dynamic_cast<Label*>(child)) out.push_back(l);
        return out;
    }
    static std::string picture(Node* root, const std::string& name) {
        if (auto* image = W::find<ui::ImageView>(root, name)) return image->getTextureFile();
        // No picture path looks like this, so a missing image fails the comparison with a readable
        // value.
        return "<none>";
    }
    static std::string text(Node* root, const std::string& name) { return W::getText(W::findNode(root, name)); }
};

// --- The shop ------------------------------------------------------------------------------

TEST_F(Shops, OpensOnItsTabWithOnlyThatContainerShown) {
    struct Case {
        int tab;
        int page; // -1: no page chosen
        const char* highlighted;
        const char* container;
    };
    // Pages run against the tabs: page = 3 - tab, so tab 0 is page 3 and tab 3 is page 0. Tab 5
    // matches nothing: no tab is highlighted and the four containers stay hidden.
    const Case cases[] = {{0, 3, "Image_coins", "Image_Coins_Container"},
                          {1, 2, "Image_CatCoin", "Image_CatCoin_Container"},
                          {2, 1, "Image_item", "Image_Item_Container"},
                          {3, 0, "Image_gift", "Image_Gift_Container"},
                          {5, -1, nullptr, nullptr}};
    const char* containers[] = {"Image_Coins_Container", "Image_CatCoin_Container", "Image_Item_Container",
                                "Image_Gift_Container"};
    for (const Case& c : cases) {
        UIShopLayer* shop = open(UIShopLayer::create(UIShopLayer::ShopTab(c.tab)));
        if (c.page >= 0) {
            EXPECT_EQ(shop->getPageView()->getCurrentPageIndex(), c.page) << c.tab;
        }
        for (const char* tab : {"Image_coins", "Image_gift", "Image_item", "Image_CatCoin"}) {
            // The null test must come first, as comparing a std::string with a null pointer is
            // undefined. For tab 5 it makes chosen false throughout.
            const bool chosen = c.highlighted && std::string(tab) == c.highlighted;
            EXPECT_EQ(picture(shop, tab), chosen ? "ui/shop/shop_an2.png" : "ui/shop/shop_an1.png") << c.tab << tab;
            Node* name = W::findNode(W::findNode(shop, tab), "Image_name");
            // The chosen tab's name sits 10 further right and 10 higher, (78, 52) against (68,
            // 42).
            EXPECT_EQ(name->getPosition(), chosen ? Vec2(78, 52) : Vec2(68, 42)) << c.tab << tab;
        }
        for (const char* container : containers)
            EXPECT_EQ(W::findNode(shop, container)->isVisible(), c.container && std::string(container) == c.container)
                << c.tab << container;
        // Taken down so that the next case starts with no earlier shop on the screen.
        shop->removeFromParent();
    }
}

TEST_F(Shops, TappingATabShowsEveryContainerAndScrollsToItsPage) {
    // Opened on page 2, so the tap on the gift tab has a real distance to scroll, down to page 0.
    UIShopLayer* shop = open(UIShopLayer::create(UIShopLayer::CatCoin));
    ASSERT_TRUE(tapWidget(shop, "Image_gift"));
    // The page index is read after the scroll has had time to end.
    seconds(0.5);
    EXPECT_EQ(shop->getPageView()->getCurrentPageIndex(), 0);
    EXPECT_EQ(picture(shop, "Image_gift"), "ui/shop/shop_an2.png");
    EXPECT_EQ(picture(shop, "Image_CatCoin"), "ui/shop/shop_an1.png");
    // This differs from a fresh opening, where just the chosen container is visible: scrolling
    // passes over the pages in between, so they need their contents shown.
    for (const char* container : {"Image_Coins_Container", "Image_CatCoin_Container", "Image_Item_Container",
                                  "Image_Gift_Container"})
        EXPECT_TRUE(W::findNode(shop, container)->isVisible()) << container;
    // The same tab again: same page, same highlight.
    ASSERT_TRUE(tapWidget(shop, "Image_gift"));
    seconds(0.5);
    EXPECT_EQ(shop->getPageView()->getCurrentPageIndex(), 0);
    EXPECT_EQ(picture(shop, "Image_gift"), "ui/shop/shop_an2.png");
}

TEST_F(Shops, CoinOffersShowSaleAndStruckFullPrices) {
    UIShopLayer* shop = open(UIShopLayer::create());
    std::vector<ui::Widget*> rows = items(list(shop, "ListViewCoins"));
    const auto& offers = ConfigManage::getInstance()->getShopCoin()->getList();
    ASSERT_EQ(rows.size(), offers.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const T_SHOPCOIN_DATA& offer = offers[i];
        // The row's LabelPrice marks the spot from which the added labels are placed. A lone price
        // stands exactly on it; with a discount the sale price goes 15 below and the full price 15
        // above.
        const Vec2 laid = W::findNode(rows[i], "LabelPrice")->getPosition();
        std::vector<Label*> prices = labelsOf(rows[i]);
        // The picture number follows the row and stops at 3: rows 0, 1 and 2 have their own, and
        // row 3 and those after it share shop_zs3.
        EXPECT_EQ(picture(rows[i], "zs"), "ui/shop/shop_zs" + std::to_string(std::min<size_t>(i, 3)) + ".png");
        EXPECT_EQ(text(rows[i], "AtlasLabelNum"), std::to_string(offer.getCoins()));
        // getPrice() is what the player pays and getExtra() the full price. When they are equal
        // there is no discount to show, hence one label and no strike.
        const bool struck = offer.getPrice() != offer.getExtra();
        // Fatal on purpose, since prices[0] and prices[1] are indexed below.
        ASSERT_EQ(prices.size(), struck ? 2u : 1u) << offer.getId();
        EXPECT_EQ(prices[0]->getString(), Pn_Utils_Static::getPriceStringByPrice(offer.getPrice()));
        EXPECT_FLOAT_EQ(prices[0]->getSystemFontSize(), 24);
        EXPECT_EQ(prices[0]->getPosition(), laid + Vec2(0, struck ? -15 : 0));
        Sprite* strike = findKind<Sprite>(rows[i]);
        if (!struck) {
            EXPECT_EQ(strike, nullptr);
            continue;
        }
        EXPECT_EQ(prices[1]->getString(), Pn_Utils_Static::getPriceStringByPrice(offer.getExtra()));
        EXPECT_EQ(prices[1]->getPosition(), laid + Vec2(0, 15));
        ASSERT_NE(strike, nullptr);
        // The strike is centred on the full price, so it has to follow that label's offset.
        EXPECT_EQ(strike->getPosition(), prices[1]->getPosition());
        EXPECT_FLOAT_EQ(strike->getScale(), 0.5f);
    }
    EXPECT_EQ(ConfigManage::getInstance()->getShopCoin()->getShopCoinData(8).getExtra(), 3900); // the discounted row
}

TEST_F(Shops, CoinOfferIsDeliveredAtOnce) {
    // A purse that is not empty shows that the offer is added and does not overwrite: 5 + 60 = 65.
    setCoins(5);
    UIShopLayer* shop = open(UIShopLayer::create());
    ui::Widget* row = items(list(shop, "ListViewCoins"))[0]; // offer 2: 60 coins
    ASSERT_TRUE(tapWidget(row, "ButtonBuy"));
    EXPECT_EQ(user()->getCoins(), 65u);
    // The purchase has a second effect besides the coins: it sets the no-ad flag.
    EXPECT_TRUE(user()->getIsNoAd());
    EXPECT_EQ(text(shop, "TextCoinCount"), "65");
    // The charge id is the offer's id from the table, 2, and not its row index, 0.
    EXPECT_EQ(MainLayer::s_iChargeId, 2);
}

TEST_F(Shops, ExchangeWithExactlyTheCostEmptiesThePurseAndDisablesTheList) {
    // The boundary case: a purse equal to the cost must still pay, 600 - 600 = 0, while the cat
    // coins go from 3 to 63.
    setCoins(600);
    setCatCoins(3);
    UIShopLayer* shop = open(UIShopLayer::create(UIShopLayer::CatCoin));
    ui::Widget* first = items(list(shop, "ListViewCatCoin"))[0]; // offer 12: 60 cat coins for 600
    ASSERT_TRUE(W::find<ui::Button>(first, "ButtonBuy")->isEnabled());
    // The second offer is already out of reach at 600, so buttons are judged row by row against
    // the purse.
    ASSERT_FALSE(W::find<ui::Button>(items(list(shop, "ListViewCatCoin"))[1], "ButtonBuy")->isEnabled());
    ASSERT_TRUE(tapWidget(first, "ButtonBuy"));
    EXPECT_EQ(user()->getCoins(), 0u);
    EXPECT_EQ(user()->getCatCoins(), 63u);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "兑换成功！获得60猫币");
    EXPECT_EQ(text(shop, "TextCoinCount"), "0");
    EXPECT_EQ(text(shop, "TextCatCoinCount"), "63");
    // The rows are fetched again after the purchase, so the check holds whether the list was
    // updated in place or built anew.
    for (ui::Widget* row : items(list(shop, "ListViewCatCoin"))) {
        auto* buy = W::find<ui::Button>(row, "ButtonBuy");
        auto* cost = W::find<ui::TextAtlas>(buy, "AtlasLabel_ZSCost");
        EXPECT_FALSE(buy->isEnabled());
        // An offer that cannot be paid also changes its digits: the cost switches to another
        // character map, and the item width must go with it or the digits would be cut wrongly.
        EXPECT_EQ(cost->getCharMapFile(), "ui/wz/SZ_bctl04.png");
        EXPECT_EQ(cost->getItemWidth(), 43);
    }
}

TEST_F(Shops, ExchangeWithoutEnoughCoinsChangesNothing) {
    // One coin below the 600 that the first offer costs.
    setCoins(599);
    UIShopLayer* shop = open(UIShopLayer::create(UIShopLayer::CatCoin));
    // The handler is called directly because the button is disabled at this purse and a tap would
    // not get through. This tests the handler's own check of the balance.
    shop->onClickCatCoins(W::findNode(items(list(shop, "ListViewCatCoin"))[0], "ButtonBuy"));
    EXPECT_EQ(user()->getCoins(), 599u);
    EXPECT_EQ(user()->getCatCoins(), 0u);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(Shops, ToolLinesOfThreeWithScaledLargePricesAndDisabledWhenShort) {
    // Seven tools give two full lines and a rest. The table mixes discounted and equal prices, and
    // puts 9999 beside 10000 to test the label's scale on both sides of the limit.
    files.write("config/ShopDj.csv", "id,name,full,sale,desc\n0,a,40,30,d\n2,b,50,50,d\n4,c,30,20,d\n6,d,9999,9999,d\n"
                                     "7,e,10000,10000,d\n8,f,20,15,d\n9,g,50,40,d\n");
    // Exactly the sale price of tool 0 and less than the 50 of tool 2, so the first line has both
    // an enabled and a disabled button.
    setCatCoins(30);
    UIShopLayer* shop = open(UIShopLayer::create(UIShopLayer::Item));
    std::vector<ui::Widget*> lines = items(list(shop, "ListViewItem"));
    ASSERT_EQ(lines.size(), 3u);
    const size_t perLine[] = {3, 3, 1};
    const int ids[] = {0, 2, 4, 6, 7, 8, 9};
    int cell = 0;
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(lines[k]->getChildren().size(), perLine[k]);
        // cell runs on across the lines while j restarts: the first cell of the second line is
        // cell 3, which is tool 6.
        for (size_t j = 0; j < perLine[k]; ++j, ++cell) {
            Node* c = lines[k]->getChildren()[j];
            // Columns are 174 apart starting at -170, so the three cells stand at -170, 4 and 178.
            EXPECT_FLOAT_EQ(c->getPositionX(), 174.f * j - 170.f);
            EXPECT_EQ(picture(c, "objectName"), W::toolPicture(ids[cell]));
            // The button carries the tool's id, which the gaps in the table make different from
            // its position: cell 1 is tool 2.
            EXPECT_EQ(IntegerRef::valueOf(W::findNode(c, "Button_an")), ids[cell]);
        }
    }
    Node* bomb = lines[0]->getChildren()[0]; // discounted: 40 struck, 30
    EXPECT_EQ(text(bomb, "PriceLabel_Ori"), "40");
    EXPECT_EQ(text(bomb, "PriceLabel"), "30");
    EXPECT_TRUE(W::find<ui::Button>(bomb, "Button_an")->isEnabled());
    EXPECT_EQ(W::findNode(lines[0]->getChildren()[1], "PriceLabel_Ori"), nullptr); // equal prices: the plain cell
    EXPECT_FALSE(W::find<ui::Button>(lines[0]->getChildren()[1], "Button_an")->isEnabled());
    // The scale depends on the size of the price: 9999 keeps full size, and 10000, one digit
    // longer, is shrunk to 0.7 to fit.
    EXPECT_FLOAT_EQ(W::findNode(lines[1]->getChildren()[0], "PriceLabel")->getScale(), 1.f);   // 9999
    EXPECT_FLOAT_EQ(W::findNode(lines[1]->getChildren()[1], "PriceLabel")->getScale(), 0.7f);  // 10000
    // More cat coins rebuild the list with the buttons that now can pay.
    setCatCoins(50);
    // The list is looked up again from the shop because the cells fetched earlier belong to the
    // old rows. 50 is exactly tool 2's price, so equality is enough to enable it.
    EXPECT_TRUE(W::find<ui::Button>(items(list(shop, "ListViewItem"))[0]->getChildren()[1], "Button_an")->isEnabled());
}

TEST_F(Shops, GiftTabListsOnlyTheLeadingRunOfPacks31To33) {
    // The listing stops at the first id outside 31 to 33. Here 40 comes third, so pack 33 behind
    // it is left out although its id fits, and two rows remain.
    files.write("config/ShopGift.csv", "id,name,full,sale,ids,counts\n31,a,3000,1200,\"1,0\",\"10,1\"\n"
                                       "32,b,2900,2900,7,2\n40,c,100,100,1,1\n33,d,100,100,1,1\n");
    UIShopLayer* shop = open(UIShopLayer::create(UIShopLayer::Gift));
    std::vector<ui::Widget*> rows = items(list(shop, "ListViewGift"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(text(rows[0], "Label_18"), "a");
    // The pack's items are \"1,0\" with counts \"10,1\". The first item is shown by its count
    // alone, \"/10\", so the first picture belongs to the second item, tool 0.
    EXPECT_EQ(picture(rows[0], "Item_1"), W::toolPicture(0));
    EXPECT_EQ(text(rows[0], "AtlasLabel_sl0"), "/10");
    EXPECT_EQ(picture(rows[0], "bg_d1"), "ui/shop/shop_lb_31.png");
    EXPECT_EQ(labelsOf(rows[0]).size(), 2u); // sale and full price
    EXPECT_EQ(W::findNode(rows[0], "Image_hg")->getLocalZOrder(), 223);
    EXPECT_EQ(labelsOf(rows[1]).size(), 1u); // equal prices
    // Image_hg goes with a discount: it is raised in the first row, where 1200 differs from 3000,
    // and hidden where both prices are 2900.
    EXPECT_FALSE(W::findNode(rows[1], "Image_hg")->isVisible());
    // A row opens its pack's purchase popup on the shop.
    ASSERT_TRUE(tapWidget(rows[1]));
    // Searched for under the shop, because the popup is attached to the shop and not to the
    // screen.
    auto* popup = findKind<UIShopLbExchangeLayer>(shop);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPackId(), 32);
    EXPECT_EQ(popup->getLocalZOrder(), 22);
}

// --- The tool purchase popup ---------------------------------------------------------------

TEST_F(Shops, ToolPopupCountsUpToWhatTheCatCoinsPay) {
    // At 30 each, 100 cat coins pay for three and leave 10, so the division's remainder is tested
    // as well.
    setCatCoins(100);
    user()->setToolNum(0, ITEM_ID_BOMB);
    auto* popup = open(UIShopExchangeLayer::create(ITEM_ID_BOMB)); // sale price 30
    int exits = 0;
    popup->setOnExitCallback([&] { ++exits; });
    EXPECT_EQ(popup->getUnitPrice(), 30);
    EXPECT_EQ(text(popup, "AtlasLabel_jgs"), "/30");
    EXPECT_EQ(text(popup, "Label_Name"), "炸弹");
    tapWidget(popup, "Button_js"); // at 1: nothing
    EXPECT_EQ(popup->getCount(), 1);
    // Two of the five taps count, 1 to 2 to 3. A fourth tool would bring the cost to 120, so the
    // rest are ignored.
    for (int i = 0; i < 5; ++i) tapWidget(popup, "Button_zj");
    EXPECT_EQ(popup->getCount(), 3); // 100 / 30
    EXPECT_EQ(text(popup, "AtlasLabel_jgs"), "/90");
    tapWidget(popup, "Button_gm");
    // The whole count is charged in one go: 100 - 3 * 30 = 10.
    EXPECT_EQ(user()->getCatCoins(), 10u);
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_BOMB), 3);
    EXPECT_EQ(popup->getParent(), nullptr);
    // A purchase that closes the popup runs the exit callback too, just as the close button does.
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(toasts.size(), 1u);
    frames(1);
}

TEST_F(Shops, ToolPopupRefusesWhatTheCatCoinsDoNotCoverAndUnpricedTools) {
    // One below the sale price of 30, so not even a single tool can be paid.
    setCatCoins(29);
    user()->setToolNum(0, ITEM_ID_BOMB);
    auto* popup = open(UIShopExchangeLayer::create(ITEM_ID_BOMB));
    tapWidget(popup, "Button_zj");
    // The count does not fall below 1 even when the purse cannot cover one, so the refusal has to
    // come from the purchase itself.
    EXPECT_EQ(popup->getCount(), 1);
    tapWidget(popup, "Button_gm");
    EXPECT_EQ(user()->getCatCoins(), 29u);
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_BOMB), 0);
    // A refused purchase leaves the popup open.
    EXPECT_NE(popup->getParent(), nullptr);
    // Removed first, so that the next popup alone receives the taps.
    popup->removeFromParent();

    // Item 5 has no row: it is not sold, not even for nothing.
    setCatCoins(1000);
    auto* unpriced = open(UIShopExchangeLayer::create(ITEM_ID_BAG_ITEM_5));
    // A price of 0 stands for a missing row. Any purse covers count * 0, so a balance check alone
    // would hand the tool out free; the zero price must be refused separately.
    EXPECT_EQ(unpriced->getUnitPrice(), 0);
    tapWidget(unpriced, "Button_zj");
    tapWidget(unpriced, "Button_gm");
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_BAG_ITEM_5), 0);
    // With 1000 cat coins a lack of money cannot be the reason for the refusal.
    EXPECT_EQ(user()->getCatCoins(), 1000u);
    EXPECT_NE(unpriced->getParent(), nullptr);
}

TEST_F(Shops, ToolPopupClosedByItsButtonRunsTheOpenersCallbackOnce) {
    auto* popup = open(UIShopExchangeLayer::create(ITEM_ID_HAMMER));
    int exits = 0;
    popup->setOnExitCallback([&] { ++exits; });
    tapWidget(popup, "Button_close");
    EXPECT_EQ(exits, 1);
    // These frames would expose a second call made when the popup is finally released.
    frames(2);
    EXPECT_EQ(exits, 1);
}

// --- The pack purchase popup ---------------------------------------------------------------

TEST_F(Shops, PackPurchaseGrantsEachItemOnceAndShowsItWithoutGranting) {
    // Set to zero so that the counts checked below are exactly what the pack gave.
    for (int tool : {ITEM_ID_HAMMER, ITEM_ID_RESHUFFLE}) user()->setToolNum(0, tool);
    UIShopLayer* shop = open(UIShopLayer::create(UIShopLayer::Gift));
    shop->onClickGoodsGift(items(list(shop, "ListViewGift"))[1]); // pack 32: 800 coins, 50 cat coins, 3+3 tools
    auto* popup = findKind<UIShopLbExchangeLayer>(shop);
    ASSERT_NE(popup, nullptr);
    // The popup's opening has to be over before its button is tapped at its final place.
    seconds(0.6);
    // Pack 32's items (1, 14, 4, 7) have no rows in the bag table: counts without names.
    EXPECT_EQ(text(popup, "Label_Des"), " x800， x50， x3， x3");
    ASSERT_TRUE(tapWidget(popup, "Button_Buy"));
    seconds(0.1);
    EXPECT_EQ(user()->getCoins(), 800u);
    EXPECT_EQ(user()->getCatCoins(), 50u);
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_HAMMER), 3);
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_RESHUFFLE), 3);
    // The purchase popup has left by now, and the reward layer has taken its place on the shop.
    EXPECT_EQ(findKind<UIShopLbExchangeLayer>(shop), nullptr);
    auto* shown = findKind<UIRewardLayer>(shop);
    ASSERT_NE(shown, nullptr);
    // The purchase has already granted the items, so the reward layer must merely display them.
    // Granting again would give 1600 coins and 6 of each tool.
    EXPECT_FALSE(shown->isGrant());
    // The layer is given the pack's id, not the id of an item in it.
    EXPECT_EQ(shown->getItemId(), 32);
    EXPECT_EQ(shown->getLocalZOrder(), 22);
    EXPECT_EQ(countKind<ui::ImageView>(shown), 4); // the pack's four contents
}

TEST_F(Shops, PackDescriptionIsFilledOnlyForFourItems) {
    // Two packs that differ in the number of items: four in pack 31, three in pack 32.
    files.write("config/ShopGift.csv", "id,name,full,sale,ids,counts\n31,a,100,100,\"0,2,4,7\",\"1,2,3,4\"\n"
                                       "32,b,100,100,\"0,2,4\",\"1,2,3\"\n");
    files.write("config/ConfigItemBag.csv", "no,itemId,usable,name,extra,desc\n1,0,0,炸弹,,\n2,2,0,彩虹,,\n3,4,0,锤子,,\n");
    auto* four = open(UIShopLbExchangeLayer::create(31));
    EXPECT_EQ(text(four, "Label_Des"), "炸弹 x1，彩虹 x2，锤子 x3， x4"); // item 7 has no bag row: no name
    auto* three = open(UIShopLbExchangeLayer::create(32));
    // The label's template has room for four name and count pairs. With three items it is not
    // formatted, and the placeholders stay as they are.
    EXPECT_EQ(text(three, "Label_Des"), "%s x%d，%s x%d，%s x%d，%s x%d");
}

TEST_F(Shops, MissingPackIsNotCharged) {
    // Pack 34 has no row in the table, so the popup opens with an empty name.
    auto* popup = open(UIShopLbExchangeLayer::create(34));
    EXPECT_EQ(text(popup, "Label_Gift_Name"), "");
    tapWidget(popup, "Button_Buy");
    frames(1);
    EXPECT_FALSE(user()->getIsNoAd());
    // The charge id still has its starting value, which shows that no order was begun, and the
    // no-ad flag that goes with a paid one is unset.
    EXPECT_EQ(MainLayer::s_iChargeId, 0);
    EXPECT_EQ(findKind<UIRewardLayer>(screen), nullptr);
    // With nothing bought the popup stays open.
    EXPECT_NE(popup->getParent(), nullptr);
}

// --- Gift packs and the quick charge -------------------------------------------------------

TEST_F(Shops, NewbiePackStoresItsFlagGrantsOnceAndGoes) {
    // Set to zero so that a second grant from the double tap would show as a count of 2.
    for (int tool : {ITEM_ID_BOMB, ITEM_ID_HAMMER}) user()->setToolNum(0, tool);
    auto* popup = open(NewbieGiftLayer::create());
    Node* coins = W::findNode(popup, "dj_0");
    EXPECT_EQ(text(coins, "txt_sl"), "/200");
    EXPECT_EQ(picture(W::findNode(popup, "dj_1"), "img_cp"), W::toolPicture(0));
    EXPECT_EQ(picture(W::findNode(popup, "dj_2"), "img_cp"), W::toolPicture(4));
    EXPECT_EQ(text(W::findNode(popup, "Button_get"), "txt_jg"), Pn_Utils_Static::getPriceStringByPrice(100));
    // A double tap: the popup leaves on the next frame, and the second tap delivers nothing.
    tapWidget(popup, "Button_get");
    tapWidget(popup, "Button_get");
    // The removal is deferred, so the tree is checked after the frames that carry it out.
    frames(2);
    // The flag is read from the stored settings, where a later launch finds it.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("newbie_gift", false));
    EXPECT_EQ(findKind<NewbieGiftLayer>(screen), nullptr);
    // Two deliveries would make 400.
    EXPECT_EQ(user()->getCoins(), 200u);
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_BOMB), 1);
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_HAMMER), 1);
}

TEST_F(Shops, NewbiePackShowsOnlyTheFirstCoinItem) {
    // Item 1 appears twice, at positions 0 and 2. The second one, with its 70, is skipped, and the
    // slots are filled by the rest: 50, then tool 7, then tool 4.
    files.write("config/ShopGift.csv", "id,name,full,sale,ids,counts\n39,n,600,100,\"1,7,1,4\",\"50,2,70,3\"\n");
    auto* popup = open(NewbieGiftLayer::create());
    EXPECT_EQ(text(W::findNode(popup, "dj_0"), "txt_sl"), "/50");
    EXPECT_EQ(picture(W::findNode(popup, "dj_1"), "img_cp"), W::toolPicture(7));
    EXPECT_EQ(text(W::findNode(popup, "dj_1"), "txt_sl"), "/2");
    EXPECT_EQ(picture(W::findNode(popup, "dj_2"), "img_cp"), W::toolPicture(4));
    // The count stays paired with its item after the skip: tool 4 shows its own 3 and not the 70
    // in front of it.
    EXPECT_EQ(text(W::findNode(popup, "dj_2"), "txt_sl"), "/3");
}

TEST_F(Shops, NewbieCloseIsAnimated) {
    auto* popup = open(NewbieGiftLayer::create());
    tapWidget(popup, "Button_close");
    // The popup must still be attached 0.3 s after the tap and gone after 0.4 s, so the closing
    // animation ends between the two.
    seconds(0.3);
    EXPECT_EQ(popup->getParent(), screen);
    seconds(0.1);
    EXPECT_EQ(findKind<NewbieGiftLayer>(screen), nullptr);
}

TEST_F(Shops, QuickChargeShowsItsFixedPricesAndGivesExactly220Coins) {
    // The total is added to what was there: 7 + 220 = 227.
    setCoins(7);
    int done = 0;
    auto* shop = open(SpeedShopLayer::create([&] { ++done; }));
    auto* buy = W::find<ui::Button>(shop, "Button_buy");
    // The price labels are children of the buy button, not of the layer.
    std::vector<Label*> prices = labelsOf(buy);
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[0]->getString(), Pn_Utils_Static::getPriceStringByPrice(1800));
    EXPECT_FLOAT_EQ(prices[0]->getSystemFontSize(), 55);
    EXPECT_EQ(prices[1]->getString(), Pn_Utils_Static::getPriceStringByPrice(2500));
    // The layout's own price label is hidden, or it would show through behind the two added ones.
    EXPECT_FALSE(W::findNode(buy, "Label_price")->isVisible());
    tapWidget(buy);
    EXPECT_EQ(user()->getCoins(), 227u);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(done, 1);
    // The callback must not run again when the removed layer is released.
    frames(2);
    EXPECT_EQ(done, 1);
}

TEST_F(Shops, QuickChargeRunsItsCallbackOnceWhenClosed) {
    int done = 0;
    auto* shop = open(SpeedShopLayer::create([&] { ++done; }));
    tapWidget(shop, "Button_close");
    EXPECT_EQ(done, 1);
    // Closing reports to the opener just as a purchase does, but gives no coins. The callback
    // therefore does not tell the opener that anything was bought.
    EXPECT_EQ(user()->getCoins(), 0u);
}

TEST_F(Shops, ShortOrderOpensTheQuickChargeWhichRetriesWhenItGoes) {
    int retries = 0;
    // With an empty purse the order returns 0, which means not paid, and the callback is kept for
    // the quick charge in place of running here.
    EXPECT_EQ(screen->orderByIndex(3, [&] { ++retries; }), 0);
    // The quick charge is attached to the screen by the order itself, as its last child.
    auto* shop = dynamic_cast<SpeedShopLayer*>(screen->getChildren().back());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 33363);
    seconds(0.6);
    tapWidget(shop, "Button_close");
    // The retry runs although no coins were bought, so the code behind it has to look at the purse
    // again.
    EXPECT_EQ(retries, 1);
}

TEST_F(Shops, GiftSlotsOpenThePopupsOfTheShops) {
    struct Case {
        int slot;
        const char* kind; // nullptr: nothing opens
    };
    // Slots 8 and 77 both lead to the shop.
    const Case cases[] = {{1, "NewbieGiftLayer"}, {2, "SpeedShopLayer"}, {3, "LimitGiftLayer"},
                          {5, "VipGiftLayer"},    {8, "UIShopLayer"},    {77, "UIShopLayer"}};
    for (const Case& c : cases) {
        MainLayer::addGiftByCtrlFlag(c.slot, screen, 101, 0);
        Node* popup = screen->getChildByTag(101);
        // The popup is found by the tag passed in, 101, which is also how the caller recognises it
        // later.
        ASSERT_NE(popup, nullptr) << c.slot;
        EXPECT_STREQ(popup->kind(), c.kind) << c.slot;
        EXPECT_EQ(popup->getLocalZOrder(), 33333);
        // Without this the next lookup of tag 101 could return the popup of the previous slot.
        popup->removeFromParent();
    }
    // With these achievements set, slots 5 and 3 have nothing left to offer and add no node.
    user()->vipAchive = true;
    user()->limitAchive = true;
    MainLayer::addGiftByCtrlFlag(5, screen, 101, 0);
    MainLayer::addGiftByCtrlFlag(3, screen, 101, 0);
    EXPECT_EQ(screen->getChildByTag(101), nullptr);
    // The foundation's own ask (a short purse) gets the quick charge with its callback.
    int done = 0;
    Node* quick = Services::get().callCreatePopup(GiftPopup::SpeedShop, [&] { ++done; });
    ASSERT_NE(quick, nullptr);
    EXPECT_STREQ(quick->kind(), "SpeedShopLayer");
    // The layer comes back without a parent. It is attached first because the callback is tied to
    // its leaving the stage.
    screen->addChild(quick);
    quick->removeFromParent();
    EXPECT_EQ(done, 1);
}

TEST_F(Shops, LimitedAndVipPacksGrantTheirPacks) {
    struct Case {
        PackOfferLayer* popup;
        int pack;
    };
    for (int tool : {ITEM_ID_HAMMER, ITEM_ID_UNLIMITED_8H}) user()->setToolNum(0, tool);
    // Made with new and init rather than create, so that the test can choose the argument that
    // isFromTitle() reports.
    auto* limit = new LimitGiftLayer();
    ASSERT_TRUE(limit->init(false));
    auto* vip = new VipGiftLayer();
    ASSERT_TRUE(vip->init(true));
    EXPECT_TRUE(vip->isFromTitle());
    for (const Case& c : {Case{limit, 32}, Case{vip, 33}}) {
        // This hands the new reference to the pool. open() has to attach the popup before the pool
        // is drained, or it would be freed.
        c.popup->autorelease();
        open(c.popup);
        const T_SHOPLB_DATA& pack = c.popup->getPack();
        EXPECT_EQ(pack.getId(), c.pack);
        // The prices sit in the popup's layout, sale price first and full price second, both as
        // direct children.
        std::vector<Label*> prices = labelsOf(findKind<ui::Layout>(c.popup));
        ASSERT_EQ(prices.size(), 2u);
        EXPECT_EQ(prices[0]->getString(), Pn_Utils_Static::getPriceStringByPrice(pack.getSalePrice()));
        EXPECT_FLOAT_EQ(prices[0]->getRotation(), -8);
        EXPECT_EQ(prices[1]->getString(), Pn_Utils_Static::getPriceStringByPrice(pack.getFullPrice()));
        EXPECT_FLOAT_EQ(prices[1]->getSystemFontSize(), c.pack == 33 ? 26 : 24);
        // Item 0 of the pack is the coins, so index 1 is the first tool.
        EXPECT_EQ(text(c.popup, "AtlasLabel_1"), W::slashCount(pack.getCounts()[1]));
        // Read anew for each pack, since the coins of pack 32 are still in the purse when pack 33
        // is bought.
        const unsigned coins = user()->getCoins();
        tapWidget(c.popup, "Button_buy");
        EXPECT_EQ(user()->getCoins(), coins + pack.getCounts()[0]);
        EXPECT_EQ(c.popup->getParent(), nullptr);
    }
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_HAMMER), 3);      // pack 32
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_UNLIMITED_8H), 1); // pack 33
}

// --- The energy shop -----------------------------------------------------------------------

TEST_F(Shops, OwnedPacksAreUsedOneByOne) {
    // Starting from empty, two packs of 15 reach 30 exactly, without the cap hiding a part of the
    // second.
    user()->setEnergys(0);
    user()->setToolNum(2, ITEM_ID_ENERGY_PACK_15);
    auto* shop = open(EnergyShopLayer::create());
    EXPECT_EQ(text(shop, "LabelEnergy9"), "/2");
    EXPECT_EQ(picture(W::findNode(shop, "Button_Action_9"), "ImageActionName"), "ui/ty/TY_claim.png");
    tapWidget(shop, "Button_Action_9");
    EXPECT_EQ(user()->getEnergys(), 15u);
    EXPECT_EQ(text(shop, "LabelEnergy9"), "/1");
    // One pack is left, so the button still offers to use it. It turns into a buy button once the
    // count is zero.
    EXPECT_EQ(picture(W::findNode(shop, "Button_Action_9"), "ImageActionName"), "ui/ty/TY_claim.png");
    tapWidget(shop, "Button_Action_9");
    EXPECT_EQ(user()->getEnergys(), 30u);
    EXPECT_EQ(text(shop, "LabelEnergy9"), "/0");
    EXPECT_EQ(picture(W::findNode(shop, "Button_Action_9"), "ImageActionName"), "ui/ty/TY_buy.png");
}

TEST_F(Shops, UsedPackIsCappedAndConsumedDuringUnlimitedEnergy) {
    // 20 + 30 would be 50. The energy stops at 30 and the pack is used up all the same.
    user()->setEnergys(20);
    user()->setToolNum(1, ITEM_ID_ENERGY_PACK_30);
    user()->setToolNum(1, ITEM_ID_ENERGY_PACK_5);
    auto* shop = open(EnergyShopLayer::create());
    tapWidget(shop, "Button_Action_10");
    EXPECT_EQ(user()->getEnergys(), 30u);
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_ENERGY_PACK_30), 0);
    user()->setEnergys(10);
    user()->setFullEnergyOfSecondTime(3600);
    // Read back instead of assuming the 10 set above, because the reported energy may differ while
    // unlimited energy runs.
    const unsigned during = user()->getEnergys();
    tapWidget(shop, "Button_Action_8");
    EXPECT_EQ(user()->getEnergys(), during);
    // The pack is spent even though it added nothing.
    EXPECT_EQ(CUserInfo::getToolNum(ITEM_ID_ENERGY_PACK_5), 0);
}

TEST_F(Shops, UnownedPackOpensTheCatCoinShopOrThePurchasePopup) {
    setCatCoins(14); // pack 8 costs 15
    auto* shop = open(EnergyShopLayer::create());
    tapWidget(shop, "Button_Action_8");
    auto* catShop = findKind<UIShopLayer>(shop);
    ASSERT_NE(catShop, nullptr);
    EXPECT_EQ(catShop->getLocalZOrder(), 22);
    // Page 2 is the cat coin tab, where the missing coins can be bought.
    EXPECT_EQ(catShop->getPageView()->getCurrentPageIndex(), 2);
    // Removed so that the energy shop's buttons can be reached again.
    catShop->removeFromParent();

    // Exactly the price, one more than before, and the same button now leads to the purchase
    // popup.
    setCatCoins(15);
    tapWidget(shop, "Button_Action_8");
    auto* buy = findKind<UIShopExchangeLayer>(shop);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getToolId(), ITEM_ID_ENERGY_PACK_5);
    // The popup's opening has to end before its button is tapped.
    seconds(0.6);
    tapWidget(buy, "Button_gm"); // one pack for 15 cat coins; leaving refreshes the energy shop
    EXPECT_EQ(user()->getCatCoins(), 0u);
    EXPECT_EQ(text(shop, "LabelEnergy8"), "/1");
    EXPECT_EQ(picture(W::findNode(shop, "Button_Action_8"), "ImageActionName"), "ui/ty/TY_claim.png");
}

TEST_F(Shops, PackWithoutAPriceRowOpensNothing) {
    // The table keeps tool 0 alone, so the pack behind button 9 has no price.
    files.write("config/ShopDj.csv", "id,name,full,sale,desc\n0,a,40,30,d\n");
    setCatCoins(1000);
    auto* shop = open(EnergyShopLayer::create());
    tapWidget(shop, "Button_Action_9");
    // With no price there is nothing to compare the purse with, so neither the cat coin shop nor
    // the purchase popup is right, even with 1000 cat coins.
    EXPECT_EQ(findKind<UIShopLayer>(shop), nullptr);
    EXPECT_EQ(findKind<UIShopExchangeLayer>(shop), nullptr);
    EXPECT_EQ(user()->getCatCoins(), 1000u);
}

TEST_F(Shops, RefillClosesTheShopWhetherTheOrderIsPaidOrNot) {
    // The first purse fails the order, the second pays for it.
    for (unsigned coins : {0u, 100000u}) {
        setCoins(coins);
        user()->setEnergys(0);
        auto* shop = open(EnergyShopLayer::create());
        tapWidget(shop, "Button_buy");
        // The shop leaves in both cases; what follows tells them apart: energy filled to 30, or
        // the quick charge opened.
        EXPECT_EQ(shop->getParent(), nullptr) << coins;
        const bool paid = coins > 0;
        EXPECT_EQ(user()->getEnergys(), paid ? 30u : 0u) << coins;
        EXPECT_EQ(findKind<SpeedShopLayer>(screen) != nullptr, !paid) << coins;
        // Cleared before the second turn, which expects to find no quick charge on the screen.
        if (auto* quick = findKind<SpeedShopLayer>(screen)) quick->removeFromParent();
    }
}

} // namespace

namespace {

// Every popup of the shops and panels opens by its class name through the engine's popup
// registry (the host's `popup NAME`), on the current screen, as its class.
TEST_F(Shops, EveryPopupOpensByItsClassName) {
    const std::vector<std::string> names = ShopPopups::classNames();
    ASSERT_EQ(names.size(), 20u);
    for (const std::string& name : names) {
        // The names come from one registry and are looked up in another, so a class listed but not
        // registered fails here by name.
        ASSERT_TRUE(ScreenPopups::has(name)) << name;
        Node* popup = engine::PopupRegistry::getInstance()->open(name, scene());
        ASSERT_NE(popup, nullptr) << name;
        // The side-mode map is a screen root: it stands on the scene, the popups on the screen.
        EXPECT_EQ(popup->getParent(), name == "LeversCopyDlic" ? static_cast<Node*>(scene()) : screen) << name;
        // The kind is compared with a std::string, hence by content and not by pointer.
        EXPECT_EQ(popup->kind(), name);
        popup->removeFromParent();
        // Lets the removed popup be released before the next one opens.
        frames(1);
    }
    // The request's argument: the shop's tab, the tool, the pack.
    PopupRequest request;
    // One field serves the three classes below, and each reads it in its own way: as a tab, a tool
    // or a pack id.
    request.arg = UIShopLayer::Gift;
    auto* shop = dynamic_cast<UIShopLayer*>(ScreenPopups::create("UIShopLayer", request));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPageView()->getCurrentPageIndex(), 0);
    request.arg = ITEM_ID_RESHUFFLE;
    EXPECT_EQ(dynamic_cast<UIShopExchangeLayer*>(ScreenPopups::create("UIShopExchangeLayer", request))->getToolId(), 7);
    request.arg = 33;
    EXPECT_EQ(dynamic_cast<UIShopLbExchangeLayer*>(ScreenPopups::create("UIShopLbExchangeLayer", request))->getPackId(), 33);
    // An unknown name gives null, so a caller must check the result before using it.
    EXPECT_EQ(engine::PopupRegistry::getInstance()->open("NoSuchLayer", scene()), nullptr);
}

} // namespace

namespace {

// A shop or a bag made and never shown (a gift slot without a parent) is freed with the
// frame; the balance notices that follow find no observer of it.
TEST_F(Shops, PopupsDroppedBeforeTheStageLeaveNoObserver) {
    // Nothing takes ownership of the result, so the pool frees it at the end of the frame without
    // its ever entering or leaving the stage. Cleanup tied to leaving would not run.
    UIShopLayer::create();
    BagLayer::create();
    frames(1); // both freed
    // The notices have to come after the release. An observer still registered would now be called
    // on a freed object.
    setCoins(77);
    setCatCoins(5);
    engine::NotificationCenter::getInstance()->postNotification("MSG_USE_ITEM");
    // The balance is a plain check; the real proof is that the notices above were delivered
    // without a crash.
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCoins(), 77u);
}

} // namespace
