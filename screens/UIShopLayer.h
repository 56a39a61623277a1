// UIShopLayer: the tabbed shop. Four pages, each a list built from a table: coin offers
// (money, delivered at once), cat coins (bought with coins), tools (cat coins, through the
// tool purchase popup) and gift packs 31 to 33 (money, through the pack purchase popup).
// The tab value runs opposite to the page order: tab 0 (coins) shows the last page.
//
//   auto* shop = UIShopLayer::create();                       // coins tab
//   screen->addChild(shop, 33333, 100);
//   auto* catShop = new UIShopLayer(); catShop->init(UIShopLayer::CatCoin); ...
//
// The balances and the two lists whose buttons depend on them follow the profile's
// "MSG_CHANGE_COIN" and "MSG_CHANGE_CATCOIN" notices while the shop is open.
#pragma once

#include "foundation/UIBaseLayer.h"

namespace engine {
namespace ui {
class Layout;
class ListView;
class PageView;
} // namespace ui
} // namespace engine

class UIShopLayer : public UIBaseLayer {
public:
    // A fixed underlying type: a tab value outside 0 to 3 is valid and selects no tab.
    enum ShopTab : int { Coins = 0, CatCoin = 1, Item = 2, Gift = 3 };

    static UIShopLayer* create();
    // The shop opened on a tab (a value outside 0 to 3 selects none).
    static UIShopLayer* create(ShopTab tab);
    UIShopLayer();
    ~UIShopLayer() override;

    bool init() override;
    virtual bool init(ShopTab tab);
    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "UIShopLayer"; }

    void initUI();
    void initUI(ShopTab tab);
    void initZsContent();
    void initCatCoinContent();
    void initDjContent();
    void initGiftContent();
    void updateGemUI(engine::Ref* sender);
    void updateCatCoinUI(engine::Ref* sender);
    void onClickTab(engine::Ref* sender);
    void onClickMyTab(engine::Ref* sender, bool fromTap);
    void onClickGoodsCoins(engine::Ref* sender);
    void onClickCatCoins(engine::Ref* sender);
    void onClickGoodsItem(engine::Ref* sender);
    void onClickGoodsGift(engine::Ref* sender);

    engine::ui::Layout* getLayoutRoot() const { return _root; }
    engine::ui::PageView* getPageView() const { return _pages; }

private:
    engine::ui::Layout* _root = nullptr;
    engine::ui::ListView* _coinList = nullptr;
    engine::ui::ListView* _giftList = nullptr;
    engine::ui::ListView* _itemList = nullptr;
    engine::ui::ListView* _catCoinList = nullptr;
    engine::ui::PageView* _pages = nullptr;
    bool _observing = false;
};
