// NewbieGiftLayer: the newbie pack popup (gift slot 1: the start screen's newbie button
// until the pack is bought): pack 39 sold as offer 39. Buying it stores "newbie_gift", after
// which the start screen opens the limited pack instead.
//
//   if (auto* popup = NewbieGiftLayer::create()) parent->addChild(popup, 33333, tag);
#pragma once

#include "foundation/ConfigShop.h"
#include "foundation/UIBaseLayer.h"
#include "screens/LifeToken.h"

namespace engine {
namespace ui {
class Layout;
}
} // namespace engine

class NewbieGiftLayer : public UIBaseLayer {
public:
    static NewbieGiftLayer* create();
    NewbieGiftLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "NewbieGiftLayer"; }

    void onClickGet(engine::Ref* sender);
    // The animated close: the close bounce, then the popup goes 0.37 s later.
    void onClickClose(engine::Ref* sender);

    const T_SHOPLB_DATA& getPack() const { return _pack; }

private:
    engine::ui::Layout* _root = nullptr;
    T_SHOPLB_DATA _pack;
    bool _delivered = false;
    LifeToken _life;
};
