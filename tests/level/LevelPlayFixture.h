// Fixture of the tests that play levels: the level fixture, the start-up's loading, a seed,
// and a level map stand-in behind the level's map hook that remembers how it was asked for.
#pragma once

#include "foundation/MainLayer.h"
#include "tests/level/LevelFixture.h"
#include "tests/support/LevelDriver.h"

class BaseGameLayer;
class GameStateLayer;

namespace level_test {

// What the level map screen would be: a screen root of kind 2.
class MapStub : public MainLayer {
public:
    static MapStub* create(unsigned desired, bool autoShow) {
        auto* m = new MapStub();
        m->desired = desired;
        m->autoShow = autoShow;
        m->init();
        m->autorelease();
        return m;
    }
    int Tag() override { return 2; }
    const char* kind() const override { return "MapStub"; }
    unsigned desired = 0;
    bool autoShow = false;
};

class LevelPlayFixture : public LevelFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static BaseGameLayer* screen() { return testing_support::LevelDriver::screen(); }
    // The open end-of-level or pause popup of the level screen, or null.
    static GameStateLayer* popup();
    // The level map the running scene shows, or null.
    static MapStub* map();
    // Taps the visible widget of that name through the dispatcher, after letting popups
    // finish their opening bounce.
    void tapWidget(const std::string& name);
    // The level record, changed before the level opens (moves, goal counts).
    static void setSteps(int level, int steps);
    static void setGoalCounts(int level, const std::vector<int>& counts);
    // Frames until the predicate holds, at most `seconds`.
    static bool within(double seconds, const std::function<bool()>& done);

    testing_support::LevelDriver play;
};

} // namespace level_test
