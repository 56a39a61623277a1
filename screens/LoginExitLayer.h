// LoginExitLayer: an invisible full-screen layer that takes every touch reaching it and,
// when the finger lifts, closes the popup holding it (its parent).
#pragma once

#include "platform/engine/scene/Layer.h"

class LoginExitLayer : public engine::Layer {
public:
    static LoginExitLayer* create();
    bool init() override;
    const char* kind() const override { return "LoginExitLayer"; }
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};
