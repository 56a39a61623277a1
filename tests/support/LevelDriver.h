// LevelDriver: a level played as the player plays it, for the tests and the host. It does
// the start-up's loading a level needs, opens a level by its number (with pre-level
// boosters) as the level-start popup does, sends touches at cells through the engine's
// dispatcher (so the goal tip, popups and overlays swallow or pass them as they would a
// finger), waits for the board to settle, plays hint moves and reads the level's state.
//
//   LevelDriver d;
//   LevelDriver::boot(false);           // catalogue, tables, resources; tutorial skipped
//   d.open(1);
//   d.waitForInput();                    // the goal tip has gone and the gate is open
//   d.swipeCell(3, 4, 4, 4);
//   d.quiet();
//   d.state();                           // "state 0\ngate 0\nmoves 24\n..."
#pragma once

#include <map>
#include <string>

class BaseGameLayer;

namespace testing_support {

class LevelDriver {
public:
    // What the start-up loads before a level can open: the catalogue, the booster table, the
    // tool orders, the message loop, the level list, the tutorial's screens, the preloaded
    // resources (the board's sprite sheets, the skeletons and armatures). Once per process;
    // the tutorial's stored progress is marked complete unless `keepTutorial`.
    static void boot(bool keepTutorial);

    // Replaces the running scene with level `number` (boosters: tool id to count) and runs
    // one frame; false when the catalogue has no such level.
    bool open(int number, const std::map<int, int>& tools = {});
    // The running scene's level screen, or null.
    static BaseGameLayer* screen();

    // Runs until the level takes board input (state 0, gate 0, board quiet), at most
    // `maxSeconds`; false when it did not, at once when the level has left play.
    bool waitForInput(double maxSeconds = 15);
    // A swipe: a touch beginning at one cell's centre, moving 70 points toward the other's,
    // ending there; then one frame. A tap: a touch beginning and ending on the cell in one
    // frame.
    void swipeCell(int c1, int r1, int c2, int r2);
    void tapCell(int c, int r);
    // Runs until the board is quiet for two frames and the gate open again (or the level
    // left play), at most `maxFrames`; false when the bound was hit.
    bool quiet(int maxFrames = 6000);
    // Up to `count` moves, each the first hint's swap, then quiet. "" when all were made,
    // else what stopped them: "won", "out of moves", "refused" or "no move".
    std::string hintMove(int count);

    // One "key value" a line: state, gate, moves, score, stars, goal<i> per customer, tool,
    // relives, popup (the class of the open popup, "none"), left (what the goal still needs: the
    // mode screen's left value), boss_hp where there is a boss, snake_hp where there is a snake.
    static std::string state();
    // One value of state(), "" when the key is not there.
    static std::string stateValue(const std::string& key);
};

} // namespace testing_support
