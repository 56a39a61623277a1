// Start-up table loading: the booster table, the offer tables, the texts, the level
// positions and the whole level catalogue of 2,000 generated levels, read through the
// file service from a mounted package as the start-up does. Reports the time per level and
// the ratio against reading the same members' bytes alone (measured in the same iterations).
// The start-up loads into empty tables, so freeing a previous load is not timed; each of the
// two measures starts right after such a drop, so both meet the same caches and heap.
#include "core/android/FileUtilsAndroid.h"
#include "foundation/AllLevelInfo.h"
#include "foundation/CSVParser.h"
#include "foundation/ConfigTool.h"
#include "foundation/LevelHelper.h"
#include "platform/android/AssetManager.h"
#include "platform/engine/files/FileUtils.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kLevels = 2000;

const char* const kFiles[] = {
    "config/AllLevelConfig.csv",   "config/BossLevelConfig.csv",     "config/OrderLevelConfig.csv",
    "config/MudLevelConfig.csv",   "config/IceCandyLevelConfig.csv", "config/ChestnutLevelConfig.csv",
    "config/SnakeLevelConfig.csv", "config/ConfigTool.csv",          "config/ShopGem.csv",
    "config/ShopCatCoin.csv",      "strings/chinese_0.xml",          "LevelPosition.data",
};

size_t readBytesAlone() {
    size_t total = 0;
    std::string bytes;
    for (const char* name : kFiles) {
        engine::FileUtils::getInstance()->getContents(name, bytes);
        total += bytes.size();
    }
    return total;
}

// What the start-up loads. The offer tables and the texts live in singletons built once,
// so their files are read and parsed here as their loaders do.
void loadStartupTables(engine::ValueMap& texts) {
    CSingleton<ConfigTool>::getInstance()->loadData();
    CSVParser gems("config/ShopGem.csv");
    CSVParser catCoins("config/ShopCatCoin.csv");
    benchmark::DoNotOptimize(gems.getRowCount() + catCoins.getRowCount());
    texts = engine::FileUtils::getInstance()->getValueMapFromFile("strings/chinese_0.xml");
    benchmark::DoNotOptimize(texts.size());
    LevelHelper::getInstance();
    AllLevelInfo::getInstance()->reLoadInfo();
}

// Drops what a load built (outside the timing).
void dropStartupTables(engine::ValueMap& texts) {
    texts.clear();
    LevelHelper::destroyInstance();
    AllLevelInfo::getInstance()->clearVectors();
}

void BM_StartupTables(benchmark::State& state) {
    kelvo::FileUtilsAndroid::installForwarding(); // as loading the library does
    kelvo::FileUtilsAndroid::setAssetManager(ndk::assetManagerForFolder(BENCH_ASSETS_DIR));
    engine::FileUtils::getInstance()->addZpkFile("001.zpk");
    AllLevelInfo::getInstance()->reLoadInfo();
    if (AllLevelInfo::getInstance()->getAllLevels().size() != static_cast<size_t>(kLevels)) {
        state.SkipWithError("the packed catalogue is missing");
        return;
    }
    using clock = std::chrono::steady_clock;
    clock::duration loading{}, reading{};
    size_t bytes = 0;
    engine::ValueMap texts;
    loadStartupTables(texts);
    for (auto _ : state) {
        dropStartupTables(texts);
        auto t0 = clock::now();
        bytes = readBytesAlone();
        auto t1 = clock::now();
        loadStartupTables(texts);
        dropStartupTables(texts);
        auto t2 = clock::now();
        loadStartupTables(texts);
        auto t3 = clock::now();
        reading += t1 - t0;
        loading += t3 - t2;
    }
    const double loadNs = std::chrono::duration<double, std::nano>(loading).count();
    const double readNs = std::chrono::duration<double, std::nano>(reading).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["ns_per_level"] = loadNs / n / kLevels;
    state.counters["ratio_vs_bytes"] = readNs > 0 ? loadNs / readNs : 0;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StartupTables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
