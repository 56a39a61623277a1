// The VIP pack popup's event.
#include "screens/VipGiftLayer.h"

// Selects the purchase event's two strings from _fromTitle, so title and map purchases are
// reported apart.
std::pair<std::string, std::string> VipGiftLayer::buyEvent() const {
    return _fromTitle ? std::make_pair(std::string("tap_title"), std::string("red_gift_buy"))
                      : std::make_pair(std::string("tap_map"), std::string("vip_buy"));
}
