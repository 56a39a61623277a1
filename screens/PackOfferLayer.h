// PackOfferLayer: what the limited pack and the VIP pack popups share: a gift pack of
// "config/ShopGift.csv" shown with its items, its sale price and its struck full price,
// bought as a priced offer delivered at once. The two differ in layout, pack, the size of
// the full-price label and the events they report (LimitGiftLayer.h, VipGiftLayer.h).
//
//   auto* popup = new VipGiftLayer();
//   if (popup->init(false)) { popup->autorelease(); parent->addChild(popup, 33333, tag); }
//   else delete popup;
#pragma once

#include "foundation/ConfigShop.h"
#include "foundation/UIBaseLayer.h"
#include "screens/LifeToken.h"

#include <string>

namespace engine {
namespace ui {
class Layout;
}
} // namespace engine

class PackOfferLayer : public UIBaseLayer {
public:
    // Builds the popup; `fromTitle` is whether the start screen opened it.
    virtual bool init(bool fromTitle);
    void onEnter() override;
    void onExit() override;

    void onClickGet(engine::Ref* sender);

    bool isFromTitle() const { return _fromTitle; }
    const T_SHOPLB_DATA& getPack() const { return _pack; }

protected:
    struct Offer {
        const char* layout;
        int packId;
        float fullPriceSize;
    };
    PackOfferLayer();
    virtual Offer offer() const = 0;
    // The (event id, label) reported by a tap on buy.
    virtual std::pair<std::string, std::string> buyEvent() const = 0;

    engine::ui::Layout* _root = nullptr;
    bool _fromTitle = false;
    T_SHOPLB_DATA _pack;
    LifeToken _life;
};
