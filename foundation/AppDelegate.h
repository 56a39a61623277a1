// AppDelegate: the game's application object. The engine's native start creates it (the
// factory is registered when the library is loaded) and calls it before the drawing
// surface exists, once the application has finished launching, and whenever the
// application goes to the background or comes back.
//
// The launch is the one place where the order of the start-up steps is fixed: the view, the
// packages, the main-thread poster, the SDK start, every table, the first scene, the
// message loop, the daily renewal. Every table and singleton exists before the first screen
// is built. Steps owned by the folders above the foundation run through LaunchSteps.
//
// Going to the background stops the frame loop, pauses the music, stops the effects and
// saves the profile (also when no screen exists yet); coming back restarts the frame loop
// and resumes the music and the effects.
#pragma once

#include "platform/engine/director/Application.h"

#include <string>

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    // 8 bits of red, green, blue and alpha, a 24-bit depth and an 8-bit stencil buffer.
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The data loads of the launch, in their fixed order.
    void initSomeThing();

    // The stored flag of the very first launch: "FirstPlayGame" + the profile key.
    static std::string firstPlayGameKey();

    // What initGLContextAttrs asked for (the engine has no surface to make).
    struct GLContextAttrs {
        int redBits, greenBits, blueBits, alphaBits, depthBits, stencilBits;
    };
    static GLContextAttrs getGLContextAttrs();

private:
    // Step 8: the first scene, by the first-launch flag.
    engine::Scene* createFirstScene();
};
