// ScreenPopups: the popups of the meta-game screens by their class names. The screens open a
// popup of another folder, or of a part of this folder that is still being built, through
// its name; the class registers how it is made when the library is loaded. The foundation's
// gift slots go through the same table.
//
// It stands beside the engine's PopupRegistry (the host's `popup NAME`, which opens a popup
// on the running scene): each name added here is also registered there, and a name that is
// only there is made through its opener and handed over unattached.
//
//   // in UIShopLayer.cpp, at library load:
//   ScreenPopups::add("UIShopLayer", [](const PopupRequest& r) -> engine::Node* {
//       auto* shop = new UIShopLayer();
//       ... init(r.arg) ...
//   });
//   // in a screen:
//   if (engine::Node* shop = ScreenPopups::create("UIShopLayer", {1})) addChild(shop, 3, 101);
//
// A name nobody registered gives null and one log line ("popup X: not in this build").
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

struct PopupRequest {
    // What the popup's own init takes where it takes a number (the shop's first tab).
    int arg = 0;
    // What the popup's own set-up takes where it takes a text (the free-energy box's time
    // windows, FreegetEnergyLayer::setFreegetSegment).
    std::string text;
    // For a popup that keeps a callback for its opener (the quick coin shop): may be empty.
    std::function<void()> onDone;
};

class ScreenPopups {
public:
    // The factory answers a new popup under the engine's reference counting (autoreleased)
    // or null when its set-up failed. A second registration of a name replaces the first.
    using Factory = std::function<engine::Node*(const PopupRequest& request)>;

    // Also registers an opener with the engine's PopupRegistry that adds the popup to the
    // current screen (or the running scene) at z 33333.
    static void add(const std::string& className, Factory factory);
    static bool has(const std::string& className);
    static engine::Node* create(const std::string& className, const PopupRequest& request = {});
    // The registered names, sorted.
    static std::vector<std::string> names();
};
