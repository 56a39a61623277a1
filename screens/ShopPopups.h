// ShopPopups: the shops' and panels' popups by the foundation's kind and by class name.
//
// The foundation asks for its gift popups through Services::createPopup (MainLayer's gift
// slots, the quick charge of a short purse); at library load this file fills that hook, as
// the screens' hooks do, with the screens' popup (ScreenPopups) of the kind's class name. Each
// popup is also known by its class name: createByName builds it as its usual opener builds
// it, ready to add, and the engine's popup registry (the host's `popup NAME`) opens it on
// the current screen (on the scene when there is none) with the z order and tag its
// opener gives it.
//
//   engine::Node* shop = ShopPopups::create(GiftPopup::SpeedShop, [] { retry(); });
//   engine::Node* bag = ShopPopups::createByName("BagLayer");
//
// A kind or a name without a popup answers null. Main thread only.
#pragma once

#include "foundation/Services.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class ShopPopups {
public:
    using KindFactory = std::function<engine::Node*(std::function<void()> onDone)>;
    using NameFactory = std::function<engine::Node*()>;

    static engine::Node* create(GiftPopup kind, std::function<void()> onDone = nullptr);
    static engine::Node* createByName(const std::string& className);
    // The class names createByName knows, sorted.
    static std::vector<std::string> names();

    // The class name of a gift slot's kind, as the screens' popup table knows it.
    static const char* className(GiftPopup kind);

    // Adds or replaces the popup of a kind or a name (other screens' popups register here);
    // each also goes into the screens' popup table (ScreenPopups) under its class name.
    static void registerKind(GiftPopup kind, KindFactory factory);
    // `z` and `tag` place the popup when the popup registry opens it.
    static void registerName(const std::string& className, NameFactory factory, int z = 33333, int tag = -1);
};
