// Test fixture of the tutorial's screens and overlay: the engine's frames, stored settings
// and a file folder in front of the sample data (so a test writes its own "ftue/ftue.xml"
// and "ftue/ftui.xml" and still finds the sample pictures, font, layout and skeletons), a
// board screen of the tests' own under the overlay, and short names for what is observed.
#pragma once

#include "level/ftue/FTBoardScreen.h"
#include "level/ftue/FTLayer.h"
#include "level/ftue/FTUEManager.h"
#include "level/ftue/FTUIManager.h"
#include "platform/engine/scene/Layer.h"
#include "tests/foundation/StoredSettings.h"
#include "tests/foundation/TableFiles.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace ftue_test {

// A screen with a 9 x 9 board at (50, 200), cells 70 points wide (scale 7/9). It records
// every touch that reaches it (it claims each one, as the level screen does).
class BoardScreen : public engine::Layer, public FTBoardScreen {
public:
    static BoardScreen* create();
    static constexpr float kScale = 7.0f / 9.0f;

    bool hasFTBoardCell(const engine::Vec2& cell) override;
    engine::Vec2 getFTCellCentre(const engine::Vec2& cell) override;
    float getFTBoardScale() override { return kScale; }

    void onEnter() override;
    void onExit() override;

    std::vector<std::string> touches; // "began x,y", "moved x,y", "ended x,y"

private:
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};

// A screen that is no board screen: the level map's stand-in. It records touches too.
class MapScreen : public engine::Layer {
public:
    static MapScreen* create();
    void onEnter() override;
    void onExit() override;
    std::vector<std::string> touches;

private:
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};

class TutorialTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the tutorial's two files and loads them as a new start would.
    void load(const std::string& steps, const std::string& screens);
    // The running scene gets a board screen (or a map) as its child with tag 3.
    BoardScreen* putBoardScreen();
    MapScreen* putMapScreen();

    static FTUEManager* ftue() { return FTUEManager::getInstance(); }
    static FTLayer* overlay() { return FTUIManager::getInstance()->getCurrentFTLayer(); }
    static int stored(int group);
    // A kill and a new start on the same stored files.
    void restart();

    static void touchDown(const engine::Vec2& p) { engine::TouchInjector::touchBegan(p); }
    static void touchUp(const engine::Vec2& p) { engine::TouchInjector::touchEnded(p); }

    foundation_test::StoredSettings settings;
    foundation_test::TableFiles files;
};

// One step in a group of its own, for the overlay tests: group 9 holds steps 901 and 902.
extern const char kTwoSteps[];

} // namespace ftue_test
