// The tabbed shop: its four lists, its tabs and what each list's buttons buy.
#include "screens/UIShopLayer.h"

#include "foundation/CSVParser.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigManage.h"
#include "foundation/MainLayer.h"
#include "foundation/Pn_Utils_Static.h"
#include "foundation/Services.h"
#include "foundation/Strings.h"
#include "foundation/UITips.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/events/NotificationCenter.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/PageView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextAtlas.h"
#include "screens/IntegerRef.h"
#include "screens/ScreenWidgets.h"
#include "screens/TextFormat.h"
#include "screens/UIShopExchangeLayer.h"
#include "screens/UIShopLbExchangeLayer.h"
#include "services/game/EventDataU.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using W = ScreenWidgets;

namespace {

// Fills four shop lists from configuration tables and routes taps on them to a charge, an exchange
// of coins or a purchase popup. init registers for balance notices, then initUI finds the lists,
// builds the coin and gift lists and selects the tab. The cat coin and tool lists are filled by
// the two balance updates, which run once in init and again on each notice, because their buttons
// depend on what the player can pay. Rows carry their table id on the clickable widget, and the
// click handlers read it back to find the offer.
constexpr int kToolPopupZ = 223, kPackPopupZ = 22;

// Tabs, pages and lists by tab value.
struct TabInfo {
    const char* image;
    int page;
    const char* nameIdle;
    const char* nameChosen;
};
// Indexed by ShopTab, so the order must match the enum and the list arrays in initUI and
// onClickMyTab. The page is 3 minus the tab: Item, tab 2, is page 1.
const TabInfo kTabs[4] = {
    {"Image_coins", 3, "ui/shop/shop_zi1.png", "ui/shop/shop_zid1.png"},
    {"Image_CatCoin", 2, "ui/shop/shop_zi4.png", "ui/shop/shop_zid4.png"},
    {"Image_item", 1, "ui/shop/shop_zi3.png", "ui/shop/shop_zid3.png"},
    {"Image_gift", 0, "ui/shop/shop_zi2.png", "ui/shop/shop_zid2.png"},
};

// Joins prefix, number and suffix: "index_", 31 and "_buy" give "index_31_buy".
std::string label(const char* prefix, int id, const char* suffix = "") {
    return prefix + std::to_string(id) + suffix;
}

// A system-font price label standing where `at` stands, in `at`'s parent.
Label* priceLabel(Node* at, int cents, float size) {
    // The label is returned without a parent. The caller must add it to the parent of `at`, since
    // the copied position is in that parent's coordinates.
    auto* price = Label::createWithSystemFont(Pn_Utils_Static::getPriceStringByPrice(cents), "arial", size);
    price->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (at) price->setPosition(at->getPosition());
    return price;
}

} // namespace

UIShopLayer::UIShopLayer() {
    setShowColorBack(true);
}

// A shop made and dropped without entering the stage leaves no observer behind.
UIShopLayer::~UIShopLayer() {
    // onExit clears the flag when it unregisters, so the observers are removed in one place or the
    // other, not in both.
    if (!_observing) return;
    NotificationCenter::getInstance()->removeObserver(this, "MSG_CHANGE_COIN");
    NotificationCenter::getInstance()->removeObserver(this, "MSG_CHANGE_CATCOIN");
}

UIShopLayer* UIShopLayer::create() {
    return create(Coins);
}

UIShopLayer* UIShopLayer::create(ShopTab tab) {
    return initOrNull(new UIShopLayer(), [tab](UIShopLayer* s) { return s->init(tab); });
}

bool UIShopLayer::init() {
    return init(Coins);
}

bool UIShopLayer::init(ShopTab tab) {
    if (!UIBaseLayer::init()) return false;
    NotificationCenter* notices = NotificationCenter::getInstance();
    notices->addObserver(this, &UIShopLayer::updateGemUI, "MSG_CHANGE_COIN");
    notices->addObserver(this, &UIShopLayer::updateCatCoinUI, "MSG_CHANGE_CATCOIN");
    _observing = true;
    _root = UITips::loadCsbFile("ui/Shop.csb");
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    // initUI must come first: it finds the lists that the two updates below fill. Without those
    // updates the cat coin and tool lists would stay empty until the first balance notice.
    initUI(tab);
    updateGemUI(nullptr);
    updateCatCoinUI(nullptr);
    return true;
}

void UIShopLayer::onEnter() {
    UIBaseLayer::onEnter();
}

void UIShopLayer::onExit() {
    if (_observing) {
        NotificationCenter::getInstance()->removeObserver(this, "MSG_CHANGE_COIN");
        NotificationCenter::getInstance()->removeObserver(this, "MSG_CHANGE_CATCOIN");
        _observing = false;
    }
    UIBaseLayer::onExit();
}

void UIShopLayer::initUI() {
    initUI(Coins);
}

void UIShopLayer::initUI(ShopTab tab) {
    for (const TabInfo& info : kTabs)
        W::onClick(_root, info.image, [this](Ref* sender) { onClickTab(sender); });
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });

    _pages = W::find<ui::PageView>(_root, "PageView_All");
    // Each list is looked up inside its own page and container; a missing page view gives a null
    // list, which the fill methods skip.
    auto listIn = [this](int page, const char* container, const char* name) -> ui::ListView* {
        Node* holder = _pages ? W::findNode(_pages->getPage(page), container) : nullptr;
        return W::find<ui::ListView>(holder, name);
    };
    _coinList = listIn(3, "Image_Coins_Container", "ListViewCoins");
    _catCoinList = listIn(2, "Image_CatCoin_Container", "ListViewCatCoin");
    _itemList = listIn(1, "Image_Item_Container", "ListViewItem");
    _giftList = listIn(0, "Image_Gift_Container", "ListViewGift");
    // All containers start hidden. The chosen one is shown at the end of initUI, and the first tap
    // on a tab shows the rest.
    for (ui::ListView* list : {_coinList, _catCoinList, _itemList, _giftList})
        if (list && list->getParent()) list->getParent()->setVisible(false);

    // These two fills append rows without clearing the list, so initUI is meant to run once per
    // shop. Their content does not depend on the balances, so no notice rebuilds them.
    initZsContent();
    initGiftContent();

    // This check must stay ahead of the lookup below, which uses the tab as an array index.
    if (tab < Coins || tab > Gift) return; // no tab chosen, every container hidden
    const TabInfo& info = kTabs[tab];
    // Passing false changes the tab's look but leaves the other containers hidden. The page index
    // is then set directly, on top of the scroll that call has requested.
    onClickMyTab(W::findNode(_root, info.image), false);
    if (_pages) _pages->setCurrentPageIndex(info.page);
    ui::ListView* chosen[4] = {_coinList, _catCoinList, _itemList, _giftList};
    if (chosen[tab] && chosen[tab]->getParent()) chosen[tab]->getParent()->setVisible(true);
}

void UIShopLayer::onClickTab(Ref* sender) {
    onClickMyTab(sender, true);
}

void UIShopLayer::onClickMyTab(Ref* sender, bool fromTap) {
    ui::ListView* lists[4] = {_coinList, _catCoinList, _itemList, _giftList};
    // A tap shows every container, because the scroll to the new page can pass over the pages
    // between.
    if (fromTap)
        for (ui::ListView* list : lists)
            if (list && list->getParent()) list->getParent()->setVisible(true);
    // A null sender or one that is not an image view ends here, with the tab pictures unchanged.
    auto* tapped = dynamic_cast<ui::ImageView*>(sender);
    if (!tapped) return;
    // First puts all four tabs back to the idle look, so the previous choice need not be
    // remembered.
    for (const TabInfo& info : kTabs) {
        auto* tab = W::find<ui::ImageView>(_root, info.image);
        if (!tab) continue;
        tab->loadTexture("ui/shop/shop_an1.png");
        if (auto* name = W::find<ui::ImageView>(tab, "Image_name")) {
            name->loadTexture(info.nameIdle);
            name->setPosition(68, 42);
        }
    }
    for (int t = 0; t < 4; ++t) {
        // The tab is recognised by its widget name, so the names in the layout must equal those in
        // kTabs. An image with another name leaves all tabs idle.
        if (tapped->getName() != kTabs[t].image) continue;
        tapped->loadTexture("ui/shop/shop_an2.png");
        if (auto* name = W::find<ui::ImageView>(tapped, "Image_name")) {
            name->loadTexture(kTabs[t].nameChosen);
            // The chosen look places the name 10 further right and 10 higher than the idle
            // position of 68, 42.
            name->setPosition(78, 52);
        }
        if (lists[t]) lists[t]->setVisible(true);
        if (_pages) _pages->scrollToPage(kTabs[t].page);
    }
}

void UIShopLayer::initZsContent() {
    if (!_coinList) return;
    // The loaded layout serves as a template: every offer is a clone of it with its own texts and
    // button.
    ui::Layout* model = UITips::loadCsbFile("ui/shop_zsjm.csb");
    if (!model) return;
    const auto& rows = ConfigManage::getInstance()->getShopCoin()->getList();
    for (size_t i = 0; i < rows.size(); ++i) {
        const T_SHOPCOIN_DATA& row = rows[i];
        auto* item = dynamic_cast<ui::Layout*>(model->clone());
        item->setTouchEnabled(false);
        // The full price is column 3 (Extra), the sale price column 4 (Price).
        auto* laidPrice = W::find<ui::Text>(item, "LabelPrice");
        // The laid label is hidden and serves as a position for the system-font labels that
        // replace it.
        if (laidPrice) laidPrice->setVisible(false);
        Label* sale = priceLabel(laidPrice, row.getPrice(), 24);
        item->addChild(sale);
        // With a discount the two prices share the laid position, the sale price moved 15 down and
        // the full price 15 up, 30 apart. The strike is placed on the full price. Equal prices
        // leave one label in the middle.
        if (row.getPrice() != row.getExtra()) {
            sale->setPositionY(sale->getPositionY() - 15);
            Label* full = priceLabel(laidPrice, row.getExtra(), 22);
            full->setPositionY(full->getPositionY() + 15);
            item->addChild(full);
            if (auto* strike = Sprite::create("ui/shop/shop_hd.png")) {
                strike->setPosition(full->getPosition());
                strike->setScale(0.5f);
                item->addChild(strike);
            }
        }
        W::setText(item, "AtlasLabelNum", std::to_string(row.getCoins()));
        W::setText(item, "AtlasLabelGiftNum", std::to_string(row.getGiftCoins()));
        auto* buy = W::find<ui::Button>(item, "ButtonBuy");
        W::onClick(buy, [this](Ref* sender) { onClickGoodsCoins(sender); });
        // Ties the offer's id to the button; onClickGoodsCoins gets nothing but the sender and
        // reads the id from it.
        IntegerRef::attach(buy, row.getId());
        // Pictures are numbered from 0 and stop at 3: the fifth row, index 4, uses shop_zs3.png
        // like the fourth.
        W::setImage(item, "zs", label("ui/shop/shop_zs", std::min<int>(static_cast<int>(i), 3), ".png"));
        _coinList->pushBackCustomItem(item);
    }
}

void UIShopLayer::initCatCoinContent() {
    if (!_catCoinList) return;
    // Runs again at every coin notice, so the old rows must go first or the offers would pile up.
    // If the template then fails to load, the list stays empty.
    _catCoinList->removeAllItems();
    ui::Layout* model = UITips::loadCsbFile("ui/shop_catcoin.csb");
    if (!model) return;
    const unsigned coins = CUserInfo::sharedUserInfo()->getCoins();
    const auto& rows = ConfigManage::getInstance()->getShopCatCoin()->getList();
    // Pictures here are numbered from 1 by position in the table, with no upper limit, so each
    // added row needs its own shop_mz picture.
    int i = 1;
    for (const T_SHOPCATCOIN_DATA& row : rows) {
        auto* item = dynamic_cast<ui::Layout*>(model->clone());
        auto* buy = W::find<ui::Button>(item, "ButtonBuy");
        W::onClick(buy, [this](Ref* sender) { onClickCatCoins(sender); });
        IntegerRef::attach(buy, row.getId());
        if (auto* cost = W::find<ui::TextAtlas>(buy, "AtlasLabel_ZSCost")) {
            // A negative price is tested before the cast, which would turn it into a huge unsigned
            // number. With 50 coins an offer at 50 stays enabled and one at 51 is disabled.
            if (row.getCoinPrice() < 0 || coins < static_cast<unsigned>(row.getCoinPrice())) {
                buy->setEnabled(false);
                // Switches the digits to another picture font for an offer out of reach. The old
                // string is passed along, and the real cost is set just after for both cases.
                cost->setProperty(cost->getString(), "ui/wz/SZ_bctl04.png", 43, 61, "/");
            }
            cost->setString(std::to_string(row.getCoinPrice()));
        }
        item->setTouchEnabled(false);
        W::setText(item, "AtlasLabelNum", std::to_string(row.getCatCoins()));
        W::setText(item, "AtlasLabelGiftNum", std::to_string(row.getGiftCatCoins()));
        W::setImage(item, "zs", label("ui/shop/shop_mz", i, ".png"));
        _catCoinList->pushBackCustomItem(item);
        ++i;
    }
}

void UIShopLayer::initDjContent() {
    if (!_itemList) return;
    // Cleared before the templates are loaded, so a missing template leaves an empty list rather
    // than outdated buttons.
    _itemList->removeAllItems();
    CSVParser table("config/ShopDj.csv");
    // Row 0 holds no tool, so it is taken off the count; max turns the -1 of an empty table into
    // 0.
    const int n = std::max(0, table.getRowCount() - 1);
    ui::Layout* plain = UITips::loadCsbFile("ui/shop_dj.csb");
    ui::Layout* discount = UITips::loadCsbFile("ui/shop_dj_discount.csb");
    if (!plain || !discount) return;
    const unsigned catCoins = CUserInfo::sharedUserInfo()->getCatCoins();
    for (int k = 0; 3 * k < n; ++k) {
        auto* line = ui::Widget::create();
        line->setTouchEnabled(false);
        line->setContentSize(plain->getContentSize());
        for (int j = 0; j < 3 && 3 * k + j < n; ++j) {
            const CSVParser::Row* row = table[3 * k + j + 1];
            const int id = atoi(CSVParser::cellOf(row, 0).c_str());
            const int full = atoi(CSVParser::cellOf(row, 2).c_str());
            const int sale = atoi(CSVParser::cellOf(row, 3).c_str());
            // Equal prices take the plain layout; any difference takes the one with a label for
            // the original price.
            auto* cell = dynamic_cast<ui::Layout*>((full == sale ? plain : discount)->clone());
            if (full != sale) W::setText(cell, "PriceLabel_Ori", std::to_string(full));
            line->addChild(cell);
            // Puts the three cells at x -170, 4 and 178.
            cell->setPositionX(174.f * static_cast<float>(j) - 170.f);
            auto* buy = W::find<ui::Button>(cell, "Button_an");
            W::onClick(buy, [this](Ref* sender) { onClickGoodsItem(sender); });
            IntegerRef::attach(buy, id);
            // The button is disabled when even one piece costs more than the balance, or when the
            // price is negative. The cell still shows the tool and its price.
            if (buy && (sale < 0 || catCoins < static_cast<unsigned>(sale))) buy->setEnabled(false);
            if (auto* price = W::find<ui::Widget>(cell, "PriceLabel")) {
                W::setText(price, std::to_string(sale));
                // Prices of five digits or more are shrunk: 9999 keeps full size, 10000 is scaled
                // to 0.7.
                if (sale > 9999) price->setScale(0.7f);
            }
            W::setImage(cell, "objectName", W::toolPicture(id));
        }
        _itemList->pushBackCustomItem(line);
    }
}

void UIShopLayer::initGiftContent() {
    if (!_giftList) return;
    ui::Layout* model = UITips::loadCsbFile("ui/shop_lb.csb");
    if (!model) return;
    std::vector<T_SHOPLB_DATA> packs = ConfigManage::getInstance()->getShopLb()->getList();
    for (const T_SHOPLB_DATA& pack : packs) {
        const int id = pack.getId();
        // The loop ends at the first other id instead of skipping it: a table of 31, 32, 40, 33
        // shows 31 and 32.
        if (id != 31 && id != 32 && id != 33) break; // only the leading run of packs 31 to 33
        auto* row = dynamic_cast<ui::Layout*>(model->clone());
        const std::vector<int>& ids = pack.getItemIds();
        const std::vector<int>& counts = pack.getCounts();
        for (size_t j = 0; j < ids.size(); ++j) {
            // The layout's slots are numbered from 0: the first item fills Item_0 and
            // AtlasLabel_sl0. An item without a count keeps the count text as laid out.
            W::setImage(row, label("Item_", static_cast<int>(j)), W::toolPicture(ids[j]));
            if (j < counts.size()) W::setText(row, label("AtlasLabel_sl", static_cast<int>(j)), W::slashCount(counts[j]));
        }
        W::setText(row, "Label_18", pack.getName());
        W::setImage(row, "bg_d1", label("ui/shop/shop_lb_", id, ".png"));
        Node* laidSale = W::findNode(row, "AtlasLabel_jg");
        // Hiding the laid label does not affect its position, which the new price label copies.
        if (laidSale) laidSale->setVisible(false);
        row->addChild(priceLabel(laidSale, pack.getSalePrice(), 24), 22);
        Node* laidFull = W::findNode(row, "Label_jg");
        if (laidFull) laidFull->setVisible(false);
        Node* strike = W::findNode(row, "Image_hg");
        // Without a discount both the laid full price and the strike stay hidden, leaving the sale
        // price alone.
        if (pack.getSalePrice() == pack.getFullPrice()) {
            if (strike) strike->setVisible(false);
        } else {
            row->addChild(priceLabel(laidFull, pack.getFullPrice(), 24), 22);
            // Raised above the full price label, which was added at 22 and would otherwise cover
            // the strike.
            if (strike) strike->setLocalZOrder(223);
        }
        _giftList->pushBackCustomItem(row);
        // The whole row is the button here, so the id is attached to the row itself.
        W::onClick(row, [this](Ref* sender) { onClickGoodsGift(sender); });
        IntegerRef::attach(row, id);
    }
}

void UIShopLayer::updateGemUI(Ref*) {
    W::setText(_root, "TextCoinCount", std::to_string(CUserInfo::sharedUserInfo()->getCoins()));
    // Coins pay for cat coins, so a new coin balance changes which of those offers are enabled.
    initCatCoinContent();
}

void UIShopLayer::updateCatCoinUI(Ref*) {
    W::setText(_root, "TextCatCoinCount", std::to_string(CUserInfo::sharedUserInfo()->getCatCoins()));
    // Cat coins pay for the tools, so the tool list is rebuilt with the new balance.
    initDjContent();
}

void UIShopLayer::onClickGoodsCoins(Ref* sender) {
    const int id = IntegerRef::valueOf(sender);
    MainLayer* screen = MainLayer::getInstance();
    if (!screen) {
        log("shop: no current screen to charge offer %d", id);
        return;
    }
    // The callback captures the id and not the shop, so it can run after the shop has closed. It
    // reports the payment and adds no coins itself.
    screen->chargeByIndex(id, [id](int result, std::string) {
        // Any result other than 1 records no payment.
        if (result != 1) return;
        T_SHOPCOIN_DATA row = ConfigManage::getInstance()->getShopCoin()->getShopCoinData(id);
        // The reported amount includes the gift: 100 coins with 20 extra count as 120.
        EventDataU::onEventPay(row.getPrice(), row.getCoins() + row.getGiftCoins(), id);
        EventDataU::onEvent("tap_shop_diamond", label("index_", id, "_buy"));
    });
    // Records the tap itself, whatever the charge comes to.
    EventDataU::onEvent("tap_shop_diamond", label("index_", id));
}

void UIShopLayer::onClickCatCoins(Ref* sender) {
    // Read before anything is spent: the coin notice rebuilds this list, so the tapped button may
    // be gone while the handler still runs. The id and row used below are local copies.
    const int id = IntegerRef::valueOf(sender);
    T_SHOPCATCOIN_DATA row = ConfigManage::getInstance()->getShopCatCoin()->getShopCatCoinData(id);
    CUserInfo* user = CUserInfo::sharedUserInfo();
    // A row the table lacks has id 0 and sells nothing.
    if (row.getId() == id && row.getCoinPrice() >= 0 && user->getCoins() >= static_cast<unsigned>(row.getCoinPrice())) {
        // Price and balance were checked again above, so the button's enabled state is not relied
        // on. An offer of 500 with 50 extra adds 550, the number the toast shows.
        const int total = row.getCatCoins() + row.getGiftCatCoins();
        user->addCoins(-row.getCoinPrice());
        user->addCatCoins(total);
        Services::get().callShowToast(TextFormat::fill(Strings::sharedStrings()->getCStringForKey("catcoin_ok"), {total}), 1);
        EventDataU::onEvent("tap_shop_catCoins", label("index_", id, "_buy"));
    }
    // Sent for refused purchases too; a successful one sends both events, the "_buy" one first.
    EventDataU::onEvent("tap_shop_catCoins", label("index_", id));
}

void UIShopLayer::onClickGoodsItem(Ref* sender) {
    const int id = IntegerRef::valueOf(sender);
    // Nothing is paid here. The popup becomes a child of the shop, and a purchase in it comes back
    // as a cat coin notice that refreshes the balance and the tool list.
    if (auto* popup = UIShopExchangeLayer::create(id)) addChild(popup, kToolPopupZ);
    EventDataU::onEvent("tap_shop_item", label("index_", id));
}

void UIShopLayer::onClickGoodsGift(Ref* sender) {
    const int id = IntegerRef::valueOf(sender);
    // The pack is chosen by the id attached to its row; if the popup cannot be created, the tap is
    // still recorded.
    if (auto* popup = UIShopLbExchangeLayer::create(id)) addChild(popup, kPackPopupZ);
    EventDataU::onEvent("tap_shop_gift", label("index_", id));
}
