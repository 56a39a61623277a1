// The board's costs on a 9 x 9 and a 20 x 20 map, each against a reference of the same run:
//  - building a board (map reading, items, colouring) against reading the TMX map alone;
//  - an idle frame (the fill pass's scan, the match search, the dead-board test) against the
//    16.7 ms of a 60 Hz frame;
//  - a level played by the hint, move by move, in moves per second of real time.
#include "board/GameManage.h"
#include "board/MatchSearch.h"
#include "foundation/GameConstants.h"
#include "foundation/MapsLoader.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TMXTiledMap.h"
#include "tests/support/BoardDriver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

using namespace engine;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

const char* mapOf(int size) {
    return size == 20 ? "TileMap/board_20x20.tmx" : "TileMap/board_plain.tmx";
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Clock::useSimulated(1767268800000LL, 0);
    FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR});
    for (const char* sheet : MapsLoader::spriteSheets()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    Director* d = Director::getInstance();
    d->runWithScene(Scene::create());
    FrameDriver::step();
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_BuildBoard(benchmark::State& state) {
    setUp();
    const char* map = mapOf(static_cast<int>(state.range(0)));
    Clock::duration build{}, tmx{};
    long seed = 1;
    for (auto _ : state) {
        auto t0 = Clock::now();
        TMXTiledMap* plain = TMXTiledMap::create(map);
        auto t1 = Clock::now();
        srand48(seed++);
        GameManage* board = GameManage::create();
        const bool ok = board->init(map, plainFruitTypes);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(plain);
        if (!ok) state.SkipWithError("the map cannot be read");
        tmx += t1 - t0;
        build += t2 - t1;
        AutoreleasePool::getInstance()->clear();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_us"] = seconds(build) / n * 1e6;
    state.counters["tmx_us"] = seconds(tmx) / n * 1e6;
    // Goal: within 3 times the map's reading.
    state.counters["ratio_to_tmx"] = seconds(build) / seconds(tmx);
}

void BM_IdleFrame(benchmark::State& state) {
    setUp();
    testing_support::BoardDriver driver;
    if (!driver.open(mapOf(static_cast<int>(state.range(0))), plainFruitTypes, 3) || !driver.quiet()) {
        state.SkipWithError("no quiet board");
        return;
    }
    GameManage* board = driver.board();
    board->setPromptsEnabled(false);
    Clock::duration total{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        board->update(static_cast<float>(kFrameSeconds)); // the fill pass
        board->updateLogic(static_cast<float>(kFrameSeconds));
        total += Clock::now() - t0;
    }
    const double perFrame = seconds(total) / static_cast<double>(state.iterations());
    state.counters["frame_us"] = perFrame * 1e6;
    // Goals: below 0.001 of a frame on 9 x 9, below 0.01 on 20 x 20.
    state.counters["budget_ratio"] = perFrame / kFrameSeconds;
}

void BM_HintMoves(benchmark::State& state) {
    setUp();
    testing_support::BoardDriver driver;
    if (!driver.open(mapOf(static_cast<int>(state.range(0))), plainFruitTypes, 5)) {
        state.SkipWithError("no board");
        return;
    }
    driver.setAutoShuffle(true);
    driver.board()->setPromptsEnabled(false);
    driver.quiet();
    long moves = 0;
    Clock::duration total{};
    const unsigned firstFrame = Director::getInstance()->getTotalFrames();
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (driver.hintMove() == "moved") ++moves;
        total += Clock::now() - t0;
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["frames_per_move"] =
        static_cast<double>(Director::getInstance()->getTotalFrames() - firstFrame) / static_cast<double>(moves ? moves : 1);
    // Goal: 1,000 or more on 9 x 9.
    state.counters["moves_per_s"] = static_cast<double>(moves) / seconds(total);
}

} // namespace

BENCHMARK(BM_BuildBoard)->Arg(9)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame)->Arg(9)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintMoves)->Arg(9)->Arg(20)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_MAIN();
