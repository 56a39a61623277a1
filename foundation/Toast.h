// common::Toast: a short message on a nine-slice background that rises from the bottom
// centre to the middle of the window, stays, fades out and removes itself.
//
//   common::Toast::makeText(scene, "Saved", 1)->show();   // 2.5 s; any other length 1.5 s
//
// From another thread, go through the main loop (MainLooper::handlerToast), which shows a
// copy of the text on the main thread. The library fills Services::showToast with this.
#pragma once

#include <string>

#include "platform/engine/scene/Node.h"

namespace engine {
class Scene;
}

namespace common {

class Toast : public engine::Node {
public:
    // Added to `scene` at z-order 1000, at the bottom centre, not yet visible. Null without a
    // scene.
    static Toast* makeText(engine::Scene* scene, const std::string& text, int length);
    void show();
    float getDisplayTime() const { return _displayTime; }
    const char* kind() const override { return "Toast"; }

private:
    float _displayTime = 1.5f;
};

} // namespace common
