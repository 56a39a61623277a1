// FTUIManager: the tutorial's screens ("ftue/ftui.xml", one per step id) and the tutorial
// engine's UI delegate. When FTUEManager shows a step that has a screen, the manager builds
// its overlay (FTLayer) and puts it over the running scene (z 100, tag 989898); when the
// step finishes it takes the overlay away. Main thread only.
//
//   FTUIManager::getInstance()->parseFile();                 // once, at start-up
//   FTLayer* overlay = FTUIManager::getInstance()->getCurrentFTLayer();   // or null
//
// A step shown while a scene change is pending (a screen that leaves and starts the next
// screen's step in one go) gets its overlay on the new scene once it runs, not on the
// scene that is going away.
#pragma once

#include "level/ftue/FTUEUIDalegate.h"
#include "level/ftue/FTUIData.h"

#include <map>

class FTLayer;

class FTUIManager : public FTUEUIDalegate {
public:
    static constexpr int kOverlayTag = 989898;
    static constexpr int kOverlayZOrder = 100;

    // The one manager; built on first use, it makes itself FTUEManager's UI delegate.
    static FTUIManager* getInstance();

    // Loads the screens of "ftue/ftui.xml" (replacing any loaded before). A file that is
    // missing or does not parse leaves no screens; a second screen with an id already
    // entered is ignored.
    void parseFile();

    // Builds the step's overlay and shows it; false when the step has no screen or no
    // scene runs.
    bool showFTUEUI(FTUEData* step) override;
    // Takes the overlay down (the step is not looked at); false when none was up.
    bool finishFTUEUI(FTUEData* step) override;

    // The overlay on the running scene, or null.
    FTLayer* getCurrentFTLayer() const;
    // The screen of a step, or null.
    const FTUIData* getFTUIData(int stepId) const;

private:
    FTUIManager();
    ~FTUIManager() override;
    FTUIManager(const FTUIManager&) = delete;
    FTUIManager& operator=(const FTUIManager&) = delete;

    // Adds the pending screen's overlay to the running scene once no scene change is
    // pending; until then it waits a frame at a time.
    void addPendingOverlay();
    bool addOverlay(const FTUIData& screen);

    std::map<int, FTUIData> _screens;
    bool _hasPending = false;
    FTUIData _pending;
};
