// SideModeRoutes: where the side-mode map leads to outside itself: the loading screen it
// opens for a start, the level a start plays, and the main level map it goes back to. The
// screens that own those (the loading screen, the level map, the level screen) fill these
// at library load; an empty route does what is written beside it, so the side mode runs
// alone.
//
//   SideModeRoutes::get().startLevel = [](int level) { ... };   // the level's content
#pragma once

#include <functional>
#include <string>

class MainLayer;
namespace engine {
class Node;
}

struct SideModeRoutes {
    static SideModeRoutes& get();

    // A new loading screen (autoreleased), or null. Empty: no loading screen; a start goes
    // to startLevel at once.
    std::function<engine::Node*()> createLoadingScreen;
    // Shows `tipPicture` on the loading screen and preloads, then calls `done` once.
    // Empty: `done` at once.
    std::function<void(engine::Node* loading, const std::string& tipPicture, std::function<void()> done)> preload;
    // Plays side-mode level `level` (1 to 5). Empty: the start is logged and nothing plays.
    std::function<void(int level)> startLevel;
    // A new main level map (LeversMain::create(-1, false, false)). Empty: back stays.
    std::function<MainLayer*()> createLevelMap;
};
