// BoardDriver: a board as the level screen would run it, for the tests and the host. It
// builds a board from a map and a seed inside the running scene, steps it in the level's
// frame order (the map's fill pass, then the board's per-frame step), logs every call the
// board makes to its CrashDelegate, feeds refills (a scripted queue, else a random fall cube),
// shuffles a dead board as the level screen does, and plays swipes, taps and hint moves.
//
//   BoardDriver d;
//   d.open("TileMap/board_plain.tmx", plainFruitTypes, 7);
//   d.swipeCell(2, 0, 3, 0);
//   d.quiet();
//   d.text();     // the board as `board` prints it
//   d.log();      // "onMoveStep", "onShapeCrash 0 3", "onCrash 1 fruit_02 (2,0)", ...
#pragma once

#include "board/CrashDelegate.h"

#include <deque>
#include <string>
#include <vector>

class GameManage;

namespace engine {
class Node;
}

namespace testing_support {

class BoardDriver : public CrashDelegate {
public:
    struct Call {
        unsigned frame;
        std::string text;
    };

    BoardDriver();
    ~BoardDriver() override;
    BoardDriver(const BoardDriver&) = delete;
    BoardDriver& operator=(const BoardDriver&) = delete;

    // Seeds the random numbers (after the tool's own first seeding; a negative seed keeps the
    // numbers as they are), builds the board in a new node of the running scene. False when
    // the map cannot be read.
    bool open(const std::string& mapPath, const std::vector<std::string>& fallCubes, long seed);
    // Drives a board someone else built (a level's): delegate calls are not seen then.
    void adopt(GameManage* board);
    void close();
    GameManage* board() const { return _board; }

    // Refills take these types first, in order.
    void queueRefill(const std::vector<std::string>& types);
    // A dead board is shuffled (with new colours) one frame after it is reported.
    void setAutoShuffle(bool on) { _autoShuffle = on; }

    static void frames(int n);
    // Runs until the board is quiet (a frame in which it reported onUpdate, no shuffle
    // pending), at most maxFrames; false when the bound was hit.
    bool quiet(int maxFrames = 6000);
    // A touch that moves from the centre of one cell to the centre of another; a tap.
    bool swipeCell(int c1, int r1, int c2, int r2);
    bool tapCell(int c, int r);
    // Once the board is at rest (a dead board reshuffled first): the swap of the first hint
    // (its moving piece and the cell it slides into), then quiet. "moved", "no move" or
    // "refused".
    std::string hintMove();
    // The swap the first hint proposes: from (c1, r1) to (c2, r2); false when there is none.
    bool hintSwap(int& c1, int& r1, int& c2, int& r2) const;

    std::string text() const;
    std::string surfaceText() const;
    const std::vector<Call>& calls() const { return _calls; }
    // The logged calls, one a line.
    std::string log() const;
    void clearLog() { _calls.clear(); }
    int updates() const { return _updates; }
    int moveSteps() const { return _moveSteps; }

    // --- CrashDelegate ------------------------------------------------------------------
    void onMoveStep() override;
    void onCrash(int reason, GameTile* tile) override;
    void onCollect(GameTile* tile, int count) override;
    void onUpdate() override;
    void onShapeCrash(int shapeType, int size) override;
    void onSwapEffectCrash(GameTile* first, GameTile* second) override;
    void onFullScreenCrash(const engine::Vec2& cell, const std::string& name) override;
    void onNoMoves() override;
    void onConvey(GameConveyor* conveyor, const engine::Vec2& destination, bool jump) override;

private:
    void record(const std::string& text);
    engine::Vec2 cellPoint(int c, int r) const;

    GameManage* _board = nullptr; // retained
    engine::Node* _host = nullptr;
    std::vector<std::string> _fallCubes;
    std::deque<std::string> _refills;
    std::vector<Call> _calls;
    bool _autoShuffle = true;
    bool _shufflePending = false;
    bool _deadBoard = false; // reported without moves, left locked
    int _updates = 0;
    unsigned _lastUpdateFrame = 0;
    int _moveSteps = 0;
};

} // namespace testing_support
