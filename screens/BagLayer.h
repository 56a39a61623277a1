// BagLayer and BagItemDetail: the item bag. A scrolling grid of the bag items the player
// owns, four to a row and at least 16 slots, each with its count (coins never show). A tap
// on an item opens its detail: name, description and, for a usable item, a use button
// that consumes one through the bag table (energy packs add energy, unlimited-energy packs
// start their countdown). After each use the grid rebuilds on "MSG_USE_ITEM".
//
//   auto* bag = new BagLayer();
//   if (bag->init()) { bag->autorelease(); map->addChild(bag, 33333); } else delete bag;
#pragma once

#include "foundation/ConfigItemBag.h"
#include "foundation/UIBaseLayer.h"

namespace engine {
namespace ui {
class Layout;
class ListView;
class Widget;
} // namespace ui
} // namespace engine

class BagLayer : public UIBaseLayer {
public:
    static BagLayer* create();
    BagLayer();
    ~BagLayer() override;

    bool init() override;
    void onExit() override;
    const char* kind() const override { return "BagLayer"; }

    void initUI();
    void updateItems();
    void msgUseItem(engine::Ref* sender);
    // Opens the detail of `item` beside the cell that shows it.
    void openDetail(engine::ui::Widget* cell, const T_ITEM_BAG& item);

    engine::ui::ListView* getList() const { return _list; }

private:
    engine::ui::ListView* _list = nullptr;
    bool _observing = false;
};

class BagItemDetail : public UIBaseLayer {
public:
    static BagItemDetail* create();
    BagItemDetail();

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kind() const override { return "BagItemDetail"; }

    void setInfo(T_ITEM_BAG item);
    void onClickUse(engine::Ref* sender);

    const T_ITEM_BAG& getItem() const { return _item; }
    engine::ui::Layout* getLayoutRoot() const { return _root; }

private:
    engine::ui::Layout* _root = nullptr;
    T_ITEM_BAG _item;
};
