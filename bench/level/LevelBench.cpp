// The level screen's costs against the bare board, measured in the same run:
//  - opening level 1 (its scene, board, HUD, goal widgets, tip and cat) against building its
//    board alone from the same map; goal: within 3 times;
//  - level 1 played by its hints to the end against as many hint moves on the bare board
//    of the same map, per move of real time; goal: within 2 times.
#include "board/GameManage.h"
#include "board/ObjectHelper.h"
#include "foundation/AllLevelInfo.h"
#include "foundation/Zq_Tool.h"
#include "level/BaseGameLayer.h"
#include "level/GameScene.h"
#include "level/ftue/FTUEManager.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/BoardDriver.h"
#include "tests/support/LevelDriver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Both benchmarks call this, and the library may call a benchmark function several times while it
// settles the iteration count, so the static flag lets the set-up run once per process.
void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    // The qualifier is needed: in this namespace plain `Clock` is the steady_clock alias that does
    // the measuring.
    engine::Clock::useSimulated(1767268800000LL, 0);
    // The folder's name is fixed, and create_directories accepts one that already exists from an
    // earlier run.
    const std::string writable = (std::filesystem::temp_directory_path() / "level_bench").string();
    std::filesystem::create_directories(writable);
    FileUtils::getInstance()->setWritablePath(writable + "/");
    UserDefault::reloadForTesting();
    FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR});
    Director::getInstance()->runWithScene(Scene::create());
    FrameDriver::step();
    Zq_Tool::sharedTool();
    testing_support::LevelDriver::boot(false);
}

std::vector<std::string> fallTypesOf(BaseLevelInfo* level) {
    std::vector<std::string> types;
    for (const std::string& w : level->getFallCube()) types.push_back(ObjectHelper::objectTypeOfName(w));
    return types;
}

// Each iteration builds the bare board first and then the level's scene, with one clock reading
// shared between the two spans. The library's own time column covers both and the draining of the
// pool, so the cost of opening is to be read from `open_ms`. A board of 2 ms and an opening of 5
// ms give a ratio of 2.5.
void BM_OpenLevel(benchmark::State& state) {
    setUp();
    BaseLevelInfo* level = AllLevelInfo::getInstance()->getBaseLevelInfoByNum(1);
    const std::vector<std::string> types = fallTypesOf(level);
    Clock::duration opening{}, board{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        GameManage* alone = GameManage::create();
        alone->init(level->getMapPath(), types);
        auto t1 = Clock::now();
        Scene* scene = GameScene::createScene(1);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(scene);
        board += t1 - t0;
        opening += t2 - t1;
        // Drained after the last clock reading, so freeing the iteration's autoreleased objects
        // counts in neither span and they do not pile up over the iterations.
        AutoreleasePool::getInstance()->clear();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = seconds(opening) * 1000 / n;
    state.counters["board_ms"] = seconds(board) * 1000 / n;
    state.counters["ratio_vs_board"] = seconds(board) > 0 ? seconds(opening) / seconds(board) : 0;
}
BENCHMARK(BM_OpenLevel)->Unit(benchmark::kMillisecond);

// The level is played first because its used steps set how many moves the bare board then has to
// make. Times and moves are summed over the iterations and divided only at the end.
void BM_PlayLevel(benchmark::State& state) {
    setUp();
    BaseLevelInfo* level = AllLevelInfo::getInstance()->getBaseLevelInfoByNum(1);
    const std::vector<std::string> types = fallTypesOf(level);
    Clock::duration inLevel{}, bare{};
    long levelMoves = 0, bareMoves = 0;
    long seed = 1;
    for (auto _ : state) {
        srand48(seed++);
        testing_support::LevelDriver play;
        play.open(1);
        // Opening the level and waiting for input stay outside the timed span, which starts at the
        // first hint move.
        play.waitForInput();
        BaseGameLayer* s = testing_support::LevelDriver::screen();
        auto t0 = Clock::now();
        play.hintMove(60);
        auto t1 = Clock::now();
        const int moves = s ? s->getUsedSteps() : 0;
        inLevel += t1 - t0;
        levelMoves += moves;

        testing_support::BoardDriver board;
        board.open(level->getMapPath(), types, seed);
        auto t2 = Clock::now();
        int made = 0;
        // The count is tested first, so no hint is asked for beyond the level's moves. Any answer
        // other than "moved" ends the loop early, and `made` then holds only the moves that
        // succeeded.
        for (; made < moves && board.hintMove() == "moved"; ++made) {
        }
        auto t3 = Clock::now();
        bare += t3 - t2;
        bareMoves += made;
        board.close();
    }
    // Each side is divided by its own moves, so the ratio holds even if the bare board stopped
    // early: 20 moves in 0.5 s are 25 ms each, 18 in 0.27 s are 15 ms, a ratio of about 1.67. Zero
    // moves give 0 instead of a division by zero.
    const double perLevelMove = levelMoves ? seconds(inLevel) / levelMoves : 0;
    const double perBareMove = bareMoves ? seconds(bare) / bareMoves : 0;
    state.counters["moves"] = static_cast<double>(levelMoves) / static_cast<double>(state.iterations());
    state.counters["level_ms_per_move"] = perLevelMove * 1000;
    state.counters["board_ms_per_move"] = perBareMove * 1000;
    state.counters["ratio_vs_board"] = perBareMove > 0 ? perLevelMove / perBareMove : 0;
}
// The count is fixed because each iteration plays a whole level.
BENCHMARK(BM_PlayLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
