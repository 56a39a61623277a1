// The level driver of the tests and the host.
#include "tests/support/LevelDriver.h"

#include "board/GameManage.h"
#include "board/GamePromper.h"
#include "board/Snake.h"
#include "foundation/AllLevelInfo.h"
#include "foundation/CLeversInfo.h"
#include "foundation/ConfigTool.h"
#include "foundation/GameConfig.h"
#include "foundation/MainLooper.h"
#include "foundation/PRELOAD_RES.h"
#include "level/BaseGameLayer.h"
#include "level/BossLevelLayer.h"
#include "level/BossMonster.h"
#include "level/Customer.h"
#include "level/GameScene.h"
#include "level/GameStateLayer.h"
#include "level/ftue/FTUEManager.h"
#include "level/ftue/FTUIManager.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/events/TouchInjector.h"
#include "platform/engine/scene/Scene.h"

#include <chrono>
#include <sstream>
#include <thread>

using namespace engine;

namespace testing_support {

namespace {

// A level that left play no longer takes moves: why, in hint-move's words.
std::string leftPlay(const BaseGameLayer* s) {
    if (!s) return "no level";
    // The sign of the level state decides first: above 0 is won, below 0 is lost, and 0 needs the
    // look at the popups below.
    if (s->getLevelState() > 0) return "won";
    if (s->getLevelState() < 0) return "out of moves";
    for (Node* child : s->getChildren()) {
        auto* popup = dynamic_cast<GameStateLayer*>(child);
        if (!popup) continue;
        // A popup can show the outcome while the state is still 0. A pause popup leaves the level
        // in play; a type that is neither won nor pause counts as out of moves.
        if (popup->getType() == GameStateLayer::TYPE_WON) return "won";
        if (popup->getType() != GameStateLayer::TYPE_PAUSE) return "out of moves";
    }
    return "";
}

// The null check comes first so that callers can pass screen() straight in. The popup test is
// needed besides state and gate, because an open outcome popup also ends play.
bool takesInput(BaseGameLayer* s) {
    return s && s->getLevelState() == 0 && s->getInputGate() == 0 && s->getGameManage() &&
           s->getGameManage()->isQuiet() && leftPlay(s).empty();
}

} // namespace

// The loading runs at the first call only, but the tutorial line stands outside that block and
// takes effect at each call made with keepTutorial false.
void LevelDriver::boot(bool keepTutorial) {
    static bool booted = false;
    if (!booted) {
        booted = true;
        AllLevelInfo::getInstance();
        CSingleton<ConfigTool>::getInstance()->loadData();
        GameConfig::sharedConfig();
        MainLooper::sharedLooper();
        CLeversInfo::sharedLeversList();
        FTUIManager::getInstance()->parseFile();
        gg_list_res();
        // The textures load on the texture cache's thread: frames with a moment between.
        for (int i = 0; i < 5000 && gg_load_res() < 100; ++i) {
            // Each pass runs a frame and sleeps at least 1 ms until gg_load_res() reports 100.
            // After 5000 passes the loop ends whatever the progress.
            FrameDriver::step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (!keepTutorial) FTUEManager::getInstance()->resetAllLocalProgress();
}

bool LevelDriver::open(int number, const std::map<int, int>& tools) {
    Scene* scene = GameScene::createScene(number, tools);
    if (!scene) return false;
    Director* d = Director::getInstance();
    if (d->getRunningScene())
        d->replaceScene(scene);
    else
        d->runWithScene(scene);
    // One frame runs before the result is judged: true needs a running scene that holds a
    // BaseGameLayer, not just a scene that was created.
    FrameDriver::step();
    return screen() != nullptr;
}

// Looks among the running scene's direct children and takes the first match. Nothing is cached, so
// the answer follows a scene change; callers that step frames ask again.
BaseGameLayer* LevelDriver::screen() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* s = dynamic_cast<BaseGameLayer*>(child)) return s;
    return nullptr;
}

bool LevelDriver::waitForInput(double maxSeconds) {
    // The limit counts frames at 60 to the second, not clock time: the default of 15 gives 900
    // steps.
    const int frames = static_cast<int>(maxSeconds * 60);
    for (int i = 0; i < frames; ++i) {
        BaseGameLayer* s = screen();
        if (takesInput(s)) return true;
        if (!s || !leftPlay(s).empty()) return false;
        FrameDriver::step();
    }
    // The loop tests before it steps, so the state after the last step is still to be tested here.
    return takesInput(screen());
}

void LevelDriver::swipeCell(int c1, int r1, int c2, int r2) {
    BaseGameLayer* s = screen();
    if (!s) return;
    const Vec2 from = s->convertTileToLayerPos(Vec2(static_cast<float>(c1), static_cast<float>(r1)));
    const Vec2 to = s->convertTileToLayerPos(Vec2(static_cast<float>(c2), static_cast<float>(r2)));
    Vec2 step = to - from;
    const float length = step.length();
    // Brings the movement to 70 points however far apart the cells are: (30, 40) has length 50, is
    // scaled by 1.4 and becomes (42, 56). Two equal cells give length 0, which skips the division
    // and leaves a touch that does not move.
    if (length > 0) step = step * (70.0f / length);
    TouchInjector::touchBegan(from);
    TouchInjector::touchMoved(from + step);
    TouchInjector::touchEnded(from + step);
    FrameDriver::step();
}

void LevelDriver::tapCell(int c, int r) {
    BaseGameLayer* s = screen();
    if (!s) return;
    const Vec2 at = s->convertTileToLayerPos(Vec2(static_cast<float>(c), static_cast<float>(r)));
    TouchInjector::touchBegan(at);
    TouchInjector::touchEnded(at);
    FrameDriver::step();
}

bool LevelDriver::quiet(int maxFrames) {
    // Counts settled frames in a row, and an unsettled one sets it back to 0: settled, unsettled,
    // settled, settled ends after the fourth frame.
    int calm = 0;
    for (int i = 0; i < maxFrames && calm < 2; ++i) {
        FrameDriver::step();
        BaseGameLayer* s = screen();
        if (!s || !s->getGameManage()) return false;
        // The gate matters only while the level state is 0, so a finished level whose gate stays
        // shut does not run into the bound.
        const bool settled = s->getGameManage()->isQuiet() && (s->getInputGate() == 0 || s->getLevelState() != 0);
        calm = settled ? calm + 1 : 0;
    }
    return calm >= 2;
}

std::string LevelDriver::hintMove(int count) {
    for (int i = 0; i < count; ++i) {
        // Through the goal tip, a reshuffle and the settling of the last move.
        std::string stopped = leftPlay(screen());
        if (!stopped.empty()) return stopped;
        waitForInput();
        BaseGameLayer* s = screen();
        // The wait runs frames in which the level may end, so the outcome is asked again;
        // otherwise a level just won would be reported as "refused".
        stopped = leftPlay(s);
        if (!stopped.empty()) return stopped;
        if (!takesInput(s)) return "refused";
        GameManage* board = s->getGameManage();
        std::vector<GamePromper::PromptMove> moves =
            board->getPromper() ? board->getPromper()->getBestPromptMoves(1) : std::vector<GamePromper::PromptMove>{};
        if (moves.empty() || !moves[0].mover) return "no move";
        const int before = s->getUsedSteps();
        swipeCell(static_cast<int>(moves[0].mover->getPosX()), static_cast<int>(moves[0].mover->getPosY()),
                  static_cast<int>(moves[0].target.x), static_cast<int>(moves[0].target.y));
        quiet();
        // An unchanged step count after the board has settled means the swap was not accepted. The
        // pointer comparison comes first because s may be gone once another screen is up, and then
        // it must not be read.
        if (screen() == s && s->getUsedSteps() == before) return "refused";
    }
    return "";
}

std::string LevelDriver::state() {
    BaseGameLayer* s = screen();
    if (!s) return "level none\n";
    std::ostringstream out;
    out << "level " << s->levelNumber() << "\n";
    out << "state " << s->getLevelState() << "\n";
    out << "gate " << s->getInputGate() << "\n";
    out << "moves " << s->getSteps() << "\n";
    out << "score " << s->getScore() << "\n";
    out << "stars " << s->getStars() << "\n";
    const std::vector<Customer*>& customers = s->getCustomers();
    for (size_t i = 0; i < customers.size(); ++i)
        out << "goal" << i << " " << customers[i]->getTypeName() << ":" << customers[i]->getCounts() << "\n";
    out << "tool " << s->getSelectedTool() << "\n";
    out << "relives " << s->getReliveCount() << "\n";
    std::string popup = "none";
    // With several popups open, the last one in child order is reported.
    for (Node* child : s->getChildren())
        if (auto* p = dynamic_cast<GameStateLayer*>(child)) popup = p->kind();
    out << "popup " << popup << "\n";
    out << "left " << s->getLeftValue() << "\n";
    if (auto* boss = dynamic_cast<BossLevelLayer*>(s); boss && boss->getMonster())
        out << "boss_hp " << boss->getMonster()->getHp() << "\n";
    if (GameManage* board = s->getGameManage()) {
        if (!board->getSnakes().empty() && board->getSnakes().front())
            out << "snake_hp " << board->getSnakes().front()->getHp() << "\n";
    }
    return out.str();
}

std::string LevelDriver::stateValue(const std::string& key) {
    std::istringstream in(state());
    for (std::string line; std::getline(in, line);) {
        // The blank is part of the comparison, so a key matches only as a whole: "goal1" does not
        // match the line "goal10 ...". For "score" and the line "score 120", the value starts at
        // position 6 and is "120".
        if (line.compare(0, key.size() + 1, key + " ") == 0) return line.substr(key.size() + 1);
    }
    return "";
}

} // namespace testing_support
