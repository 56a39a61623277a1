// PeripheryPopups: how the boxes that no screen of the game opens by itself (free energy,
// video gift, card flip and gems, redeem code and app info, lucky wheel, account, settings
// and about, free coins, novice notice) open by their class names. When the library loads,
// each is registered with the engine's popup registry, which the host's `popup NAME` uses:
// the opener builds the box as its would-be opener in the game does and adds it to the
// current screen when that screen is on the running scene (else to the scene itself), with
// the holder the box needs (the gem reveal inside a card-flip panel). A box that cannot
// open says why in one log line and answers null.
//
//   engine::PopupRegistry::getInstance()->open("RotaryLayer", scene);
//
// Each is in the screens' popup table (ScreenPopups) as well, by the same name: the start
// screen's logged-out notice, the top bar's free-energy box and gift slot 4's video gift box
// and card-flip reward open there.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class PeripheryPopups {
public:
    // The class names registered here, sorted.
    static std::vector<std::string> names();
    // A new box of that class, built as its opener builds it and ready to add; null for a
    // name not registered here or a box that cannot be built.
    static engine::Node* create(const std::string& className);
    // Where a box opened on `scene` goes: the current screen when it is on that scene,
    // else the scene.
    static engine::Node* holderOn(engine::Scene* scene);
};
