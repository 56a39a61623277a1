// UIShopExchangeLayer: the tool purchase popup: a chosen number of one tool bought with cat
// coins at the sale price of its row in "config/ShopDj.csv". The count lives in the count
// label ("AtlasLabel_sl"); plus stops at what the cat coins pay for, minus at 1.
//
//   auto* popup = UIShopExchangeLayer::create(ITEM_ID_HAMMER);
//   popup->setOnExitCallback([this] { initUI(); });   // the opener learns when it goes
//   addChild(popup, 22);
//
// A tool the table does not price (no row, or a price of 0 or less) is not sold: plus and
// buy do nothing.
#pragma once

#include "foundation/UIBaseLayer.h"

#include <string>

namespace engine {
namespace ui {
class Layout;
}
} // namespace engine

class UIShopExchangeLayer : public UIBaseLayer {
public:
    static UIShopExchangeLayer* create(int toolId);
    UIShopExchangeLayer();

    virtual bool init(int toolId);
    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "UIShopExchangeLayer"; }

    void initUI();
    void onClickAddNum(engine::Ref* sender);
    void onClickMinusNum(engine::Ref* sender);
    void updateOrder(int count);
    void onClickBuyItem(engine::Ref* sender);

    int getToolId() const { return _toolId; }
    int getUnitPrice() const { return _unitPrice; }
    // The count as the count label reads it.
    int getCount() const;

private:
    engine::ui::Layout* _root = nullptr;
    int _toolId = 0;
    int _unitPrice = 0;
};
