// LoadingLayer: covers the screen while the game's resources are pre-loaded, then hands
// control to a done callback: a progress bar, a running progress animation, three blinking
// dots, an optional tip picture, and the splash interstitial (unless the profile has no
// ads). Loading takes at least 1.3 s and the bar never runs ahead of the real loading.
//
//   auto* loading = new LoadingLayer();
//   if (!loading->init()) { delete loading; return; }
//   loading->autorelease();
//   screen->addChild(loading, 3, 111);
//   loading->preloadGame([this] { startLevel(); });
//
// It runs before every level start and, on the very first launch, as the first scene.
#pragma once

#include "foundation/UIBaseLayer.h"

#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class LoadingBar;
}
} // namespace engine

class LoadingLayer : public UIBaseLayer {
public:
    static constexpr float kMinimumSeconds = 1.3f;

    LoadingLayer() = default;
    bool init() override;
    void onExit() override;
    const char* kind() const override { return "LoadingLayer"; }

    // Keeps `done` (replacing an earlier one) and starts the per-frame loading step.
    void preloadGame(std::function<void()> done);
    // One loading step: one entry of the pre-load list, the bar, the animation; `done` runs
    // once when everything is loaded and at least 1.3 s have passed.
    void updatePercent(float seconds);
    // Shows a tip picture (z 22 at (321, 467)), replacing an earlier one.
    void setTipSpriteFile(const std::string& path);

    // The pre-load step, gg_load_res by default (0..100 loaded so far).
    void setLoadStep(std::function<int()> step) { _loadStep = std::move(step); }

    engine::ui::LoadingBar* getLoadingBar() const { return _loadingBar; }
    engine::Node* getProgressAnimation() const { return _progress; }
    float getElapsed() const { return _elapsed; }

private:
    void runDots();

    engine::ui::LoadingBar* _loadingBar = nullptr;
    std::function<void()> _done;
    float _elapsed = 0;
    engine::Node* _progress = nullptr;
    engine::Node* _dots[3] = {nullptr, nullptr, nullptr};
    std::function<int()> _loadStep;
};
