// The limit pack popup's event.
#include "screens/LimitGiftLayer.h"

std::pair<std::string, std::string> LimitGiftLayer::buyEvent() const {
    return std::make_pair(std::string("tap_title"), std::string("purple_gift_buy"));
}
