// ActivityIndicator: the modal busy overlay a screen puts over everything while it waits for
// a network answer: a dim layer on the running scene (tag 8080) with a turning spinner that
// swallows every touch. Any key removes it; so does cancelIndicator().
//
//   auto* busy = new ActivityIndicator();
//   busy->init();        // adds itself to the running scene
//   busy->autorelease();
//   ...
//   ActivityIndicator::cancelIndicator();
#pragma once

#include "platform/engine/scene/Layer.h"

class ActivityIndicator : public engine::LayerColor {
public:
    static constexpr int kTag = 8080;

    ActivityIndicator() = default;
    bool init() override;
    void onEnter() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    const char* kind() const override { return "ActivityIndicator"; }

    // Removes the indicator shown on the running scene, if any.
    static void cancelIndicator();
};
