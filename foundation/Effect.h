// Effect: a custom fragment shader applied to the children of a sprite, rebuilt after the
// graphics context was lost ("event_renderer_recreated"). ColorUtils' two grey functions
// leave a sprite as it is: greying is PnButton::NodeToGray.
//
//   auto* tint = new Effect();
//   if (tint->initGLProgramState("shaders/effect_tint.fsh")) tint->setTarget(sprite);
#pragma once

#include <string>

#include "platform/engine/base/Ref.h"

namespace engine {
class EventListenerCustom;
class GLProgramState;
class Sprite;
} // namespace engine

class Effect : public engine::Ref {
public:
    Effect();
    ~Effect() override;
    // The program of the standard no-matrix vertex shader and the file's fragment text.
    bool initGLProgramState(const std::string& fragmentFile);
    // Every child of the sprite (not the sprite itself) gets the effect's program state.
    virtual void setTarget(engine::Sprite* sprite);
    void releaseEffect() {}
    engine::GLProgramState* getGLProgramState() const { return _glprogramstate; }

private:
    void rebuild();

    engine::GLProgramState* _glprogramstate = nullptr;
    std::string _fragSource;
    engine::EventListenerCustom* _backgroundListener = nullptr;
};

class ColorUtils {
public:
    static void AddColorGray(engine::Sprite*) {}
    static void RemoveColorGray(engine::Sprite*) {}
};
