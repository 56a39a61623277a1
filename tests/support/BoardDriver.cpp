/*
 * Runs a board for tests inside the running scene and turns what it reports into text. Opening a
 * map hangs the board under a host node that steps it every frame; the board then calls back
 * through the CrashDelegate methods, which fill the log and note the frame of the last onUpdate.
 * Waiting for rest means stepping frames until that note matches the current frame, so callbacks
 * and waiting share the frame number and the two flags for a dead board and a pending shuffle.
 * Touches start from cell numbers, become layer points and go to the board's own touch methods.
 */
#include "tests/support/BoardDriver.h"

#include "board/BoardText.h"
#include "board/GameManage.h"
#include "board/GameSurface.h"
#include "board/GameTile.h"
#include "foundation/GameConstants.h"
#include "foundation/Zq_Tool.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"

#include <cstdlib>
#include <sstream>

using engine::Vec2;

namespace testing_support {

namespace {

// Steps the board after the map's own fill pass, as the level screen's per-frame update does.
class BoardHost : public engine::Node {
public:
    // The node comes back autoreleased, so a caller that keeps the pointer has to retain it, as
    // open() does.
    static BoardHost* create(GameManage* board) {
        auto* h = new BoardHost(board);
        h->autorelease();
        return h;
    }
    void update(float dt) override {
        if (_board) _board->updateLogic(dt);
    }
    // Called before the driver lets go of the board, so that a host which something else still
    // holds cannot step a released one.
    void forget() { _board = nullptr; }
    const char* kind() const override { return "BoardHost"; }

private:
    explicit BoardHost(GameManage* board) : _board(board) {}
    GameManage* _board;
};

std::string cellText(const Vec2& c) {
    return "(" + std::to_string(static_cast<int>(c.x)) + "," + std::to_string(static_cast<int>(c.y)) + ")";
}

// Gives for example "fruit_02 (2,0)", or "none" for a null tile, so the callbacks can pass on
// whatever tile they get.
std::string item(const GameTile* t) {
    return t ? BoardText::tokenOf(t) + " " + cellText(t->getPos()) : "none";
}

} // namespace

BoardDriver::BoardDriver() = default;

BoardDriver::~BoardDriver() {
    close();
}

bool BoardDriver::open(const std::string& mapPath, const std::vector<std::string>& fallCubes, long seed) {
    close();
    // The log and counters are reset here and not in close(), so they can still be read after the
    // board is gone.
    _calls.clear();
    _moveSteps = 0;
    _updates = 0;
    _lastUpdateFrame = 0;
    Zq_Tool::sharedTool();
    // Comes after sharedTool(), whose first call does its own seeding and would otherwise undo
    // this one. The random refills below draw from the same generator, so one seed gives one
    // sequence.
    if (seed >= 0) srand48(seed);
    GameManage::resetSharedState();
    _fallCubes = fallCubes;
    GameManage* board = GameManage::create();
    if (!board->init(mapPath, fallCubes)) return false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    // Set only once the map and the scene are known to be there: after a failed open() the driver
    // holds no board, and its other methods see null.
    _board = board;
    _board->retain();
    _board->setCrashDelegate(this);
    _board->setGenarateFunction([this]() -> std::string {
        if (!_refills.empty()) {
            std::string t = _refills.front();
            _refills.pop_front();
            return t;
        }
        // Without fall cubes of its own the board gets the plain fruits. lrand48() is never
        // negative, so the remainder is a valid index.
        const std::vector<std::string>& from = _fallCubes.empty() ? plainFruitTypes : _fallCubes;
        return from[static_cast<size_t>(lrand48()) % from.size()];
    });
    // Takes from the same queue as the function above, so each scripted type is used once,
    // whichever of the two the board calls. With the queue empty it returns an empty string and
    // does not pick a type itself.
    _board->setGenarateFunctionEx([this](FallParam&) -> std::string {
        if (!_refills.empty()) {
            std::string t = _refills.front();
            _refills.pop_front();
            return t;
        }
        return "";
    });
    auto* host = BoardHost::create(_board);
    host->setName("boardHost");
    _host = host;
    _host->retain();
    host->addChild(_board);
    scene->addChild(host);
    host->scheduleUpdate();
    return true;
}

// Leaves the delegate as it is and creates no host: the board's owner goes on stepping it. quiet()
// tells such a board by its foreign delegate.
void BoardDriver::adopt(GameManage* board) {
    close();
    _lastUpdateFrame = 0;
    _board = board;
    if (_board) _board->retain();
}

void BoardDriver::close() {
    if (_host) {
        static_cast<BoardHost*>(_host)->forget();
        _host->removeFromParent();
        _host->release();
        _host = nullptr;
    }
    if (_board) {
        // An adopted board keeps the delegate of its owner; only the driver's own registration is
        // taken back.
        if (_board->getCrashDelegate() == this) _board->setCrashDelegate(nullptr);
        _board->release();
        _board = nullptr;
    }
    // As open() and adopt() both begin with close(), refills have to be queued after them, or they
    // are lost here.
    _refills.clear();
    _shufflePending = false;
    _deadBoard = false;
}

void BoardDriver::queueRefill(const std::vector<std::string>& types) {
    _refills.insert(_refills.end(), types.begin(), types.end());
}

void BoardDriver::frames(int n) {
    engine::FrameDriver::frames(n);
}

bool BoardDriver::quiet(int maxFrames) {
    if (!_board) return false;
    if (_board->getCrashDelegate() != this) {
        // Someone else's board: its own quiet test, two frames running.
        int quietFrames = 0;
        for (int i = 0; i < maxFrames && quietFrames < 2; ++i) {
            engine::FrameDriver::step();
            // One busy frame starts the count again: quiet, busy, quiet, quiet ends after the
            // fourth frame.
            quietFrames = _board->isQuiet() ? quietFrames + 1 : 0;
        }
        return quietFrames >= 2;
    }
    // A dead board nobody shuffles holds its lock: it is as quiet as it gets. A board that
    // reported rest in the last frame is at rest still.
    if (_deadBoard && _board->getLockCount() > 0 && !_shufflePending) return true;
    // Lets a second quiet() with no frame in between return without stepping. Zero means that no
    // onUpdate has been seen yet, and a board locked since its report does not count as resting.
    if (_lastUpdateFrame && _lastUpdateFrame == engine::Director::getInstance()->getTotalFrames() && !_shufflePending &&
        !_board->isLock() && _board->getGameObjectsList().size() != 2)
        return true;
    for (int i = 0; i < maxFrames; ++i) {
        engine::FrameDriver::step();
        const unsigned frame = engine::Director::getInstance()->getTotalFrames();
        // onUpdate() stores the frame number during the step, so equal numbers mean that the board
        // reported rest in this very frame. A pending shuffle would stir it again, so the loop
        // goes on.
        if (_lastUpdateFrame == frame && !_shufflePending) return true;
    }
    return false;
}

Vec2 BoardDriver::cellPoint(int c, int r) const {
    const engine::Size& t = _board->getTileSize();
    return _board->convertToLayerPos(Vec2(static_cast<float>(c), static_cast<float>(r))) +
           Vec2(t.width / 2 * _board->getScaleX(), t.height / 2 * _board->getScaleY());
}

// True says only that the board accepted the touch, not that the pieces were swapped; hintMove()
// looks at the move count for that.
bool BoardDriver::swipeCell(int c1, int r1, int c2, int r2) {
    if (!_board) return false;
    const Vec2 from = cellPoint(c1, r1), to = cellPoint(c2, r2);
    if (!_board->touchBegan(_board->convertToChessPos(from))) return false;
    _board->touchMove(_board->convertToChessPos(to));
    _board->touchEnd(_board->convertToChessPos(to));
    return true;
}

bool BoardDriver::tapCell(int c, int r) {
    if (!_board) return false;
    const Vec2 p = cellPoint(c, r);
    if (!_board->touchBegan(_board->convertToChessPos(p))) return false;
    _board->touchEnd(_board->convertToChessPos(p));
    return true;
}

// The four numbers are written only when the result is true.
bool BoardDriver::hintSwap(int& c1, int& r1, int& c2, int& r2) const {
    if (!_board || !_board->getPromper()) return false;
    std::vector<GamePromper::PromptMove> moves = _board->getPromper()->getBestPromptMoves(1);
    if (moves.empty() || !moves[0].mover) return false;
    c1 = static_cast<int>(moves[0].mover->getPosX());
    r1 = static_cast<int>(moves[0].mover->getPosY());
    c2 = static_cast<int>(moves[0].target.x);
    r2 = static_cast<int>(moves[0].target.y);
    return true;
}

std::string BoardDriver::hintMove() {
    // The board first comes to rest: a dead board is reshuffled before its hint is read.
    quiet();
    int c1, r1, c2, r2;
    if (!hintSwap(c1, r1, c2, r2)) return "no move";
    // onMoveStep() alone raises this count, so it tells a swap that counted as a move from one
    // that was touched and then turned down.
    const int before = _moveSteps;
    if (!swipeCell(c1, r1, c2, r2)) return "refused";
    quiet();
    return _moveSteps > before ? "moved" : "refused";
}

std::string BoardDriver::text() const {
    return _board ? BoardText::pieces(*_board) : "";
}

std::string BoardDriver::surfaceText() const {
    return _board ? BoardText::surfaces(*_board) : "";
}

std::string BoardDriver::log() const {
    std::string out;
    for (const Call& c : _calls) out += c.text + "\n";
    return out;
}

void BoardDriver::record(const std::string& text) {
    _calls.push_back({engine::Director::getInstance()->getTotalFrames(), text});
}

// --- CrashDelegate ---------------------------------------------------------------------------

void BoardDriver::onMoveStep() {
    ++_moveSteps;
    record("onMoveStep");
}
void BoardDriver::onCrash(int reason, GameTile* tile) {
    record("onCrash " + std::to_string(reason) + " " + item(tile));
}
void BoardDriver::onCollect(GameTile* tile, int count) {
    record("onCollect " + item(tile) + (count != 1 ? " x" + std::to_string(count) : ""));
}
// Counted but not logged, so the log holds only events. A report of rest also means that the board
// is running again, hence no longer dead.
void BoardDriver::onUpdate() {
    ++_updates;
    _deadBoard = false;
    _lastUpdateFrame = engine::Director::getInstance()->getTotalFrames();
}
void BoardDriver::onShapeCrash(int shapeType, int size) {
    record("onShapeCrash " + std::to_string(shapeType) + " " + std::to_string(size));
}
void BoardDriver::onSwapEffectCrash(GameTile* first, GameTile* second) {
    record("onSwapEffectCrash " + item(first) + " " + item(second));
}
void BoardDriver::onFullScreenCrash(const Vec2& cell, const std::string& name) {
    record("onFullScreenCrash " + cellText(cell) + " " + name);
}
void BoardDriver::onNoMoves() {
    record("onNoMoves");
    _deadBoard = !_autoShuffle;
    if (!_autoShuffle || !_board) return;
    // Keeps quiet() from returning until the shuffle has run. The shuffle goes through the
    // scheduler so that it does not rearrange the pieces inside the board's own callback.
    _shufflePending = true;
    GameManage* board = _board;
    board->scheduleOnce(
        [this, board](float) {
            board->resortChess(true);
            // The dead board still holds its lock, and it is released only after the pieces have
            // been rearranged.
            board->unlock();
            _shufflePending = false;
        },
        0, "driverShuffle");
}
void BoardDriver::onConvey(GameConveyor* conveyor, const Vec2& destination, bool jump) {
    record("onConvey " + cellText(conveyor->getPos()) + "->" + cellText(destination) + (jump ? " jump" : ""));
}

} // namespace testing_support
