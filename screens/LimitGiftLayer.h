// LimitGiftLayer: the limited pack (gift slot 3: the start screen's newbie button once the newbie pack was bought): pack 32, offer 32, from "ui/special.csb" (see PackOfferLayer.h).
#pragma once

#include "screens/PackOfferLayer.h"

class LimitGiftLayer : public PackOfferLayer {
public:
    LimitGiftLayer() = default;
    const char* kind() const override { return "LimitGiftLayer"; }

protected:
    Offer offer() const override { return {"ui/special.csb", 32, 24}; }
    std::pair<std::string, std::string> buyEvent() const override;
};
