// VipGiftLayer: the VIP pack (gift slot 5; the level map's VIP button, which stays hidden): pack 33, offer 33, from "ui/discount.csb" (see PackOfferLayer.h).
#pragma once

#include "screens/PackOfferLayer.h"

class VipGiftLayer : public PackOfferLayer {
public:
    VipGiftLayer() = default;
    const char* kind() const override { return "VipGiftLayer"; }

protected:
    Offer offer() const override { return {"ui/discount.csb", 33, 26}; }
    std::pair<std::string, std::string> buyEvent() const override;
};
