// ShopPopups: the shops' and panels' part of the screens' popup table. At library load it
// adds each of their classes to ScreenPopups (so the level map, the top bar and the
// foundation's gift slots make them by class name, and the host's `popup NAME` opens them)
// and gives the side mode its routes to the loading screen, the level and the main map.
//
//   PopupRequest request;
//   request.arg = UIShopLayer::CatCoin;                 // the shop's first tab
//   engine::Node* shop = ScreenPopups::create("UIShopLayer", request);
//
// What each takes from the request: UIShopLayer its tab (arg), UIShopExchangeLayer its tool
// id (arg), UIShopLbExchangeLayer its pack id (arg; 0 stands for pack 31), SpeedShopLayer
// its opener's callback (onDone). The others take nothing.
#pragma once

#include <string>
#include <vector>

class ShopPopups {
public:
    // The class names this part adds to ScreenPopups, sorted.
    static std::vector<std::string> classNames();
};
