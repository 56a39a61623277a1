// Loading the largest sample layout ("res/gallery.csb": every widget kind, 229 nodes, a
// 40-frame timeline) from the packed 002.zpk as the game does: the node tree built and its
// timeline taken (LayoutLoader::createNode, then createTimeline), against reading and parsing the
// same JSON alone with RapidJSON, measured in the same iterations. Goals: within 3x of the
// parse, and under 10% of a 16.7 ms frame.
#include "core/android/FileUtilsAndroid.h"
#include "core/zp/FileUtils.h"
#include "platform/android/AssetManager.h"
#include "platform/engine/animation/ActionTimeline.h"
#include "platform/engine/animation/ActionTimelineCache.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/ui/LayoutLoader.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>
#include <functional>

namespace {

constexpr const char* kLayout = "res/gallery.csb";
constexpr double kFrameSeconds = 1.0 / 60.0;

size_t countNodes(const engine::Node* n) {
    size_t count = 1;
    for (const engine::Node* c : n->getChildren()) count += countNodes(c);
    return count;
}

void BM_LayoutLoadAgainstParseAlone(benchmark::State& state) {
    kelvo::FileUtilsAndroid::installForwarding(); // as loading the library does
    kelvo::FileUtilsAndroid::setAssetManager(ndk::assetManagerForFolder(BENCH_ASSETS_DIR));
    zp::FileUtils::getInstance()->addZpkFile("001.zpk"); // the pictures
    zp::FileUtils::getInstance()->addZpkFile("002.zpk");
    std::string bytes;
    if (engine::FileUtils::getInstance()->getContents(kLayout, bytes) != engine::FileUtils::Status::OK) {
        state.SkipWithError("the packed sample layout is missing");
        return;
    }
    size_t nodes = 0;
    using clock = std::chrono::steady_clock;
    clock::duration loading{}, parsing{};
    for (auto _ : state) {
        auto t0 = clock::now();
        {
            // The reference: the file's bytes from the package and the JSON parsed, nothing built.
            std::string data;
            engine::FileUtils::getInstance()->getContents(kLayout, data);
            rapidjson::Document doc;
            doc.Parse(data.data(), data.size());
            benchmark::DoNotOptimize(doc.IsObject());
        }
        auto t1 = clock::now();
        engine::Node* root = engine::LayoutLoader::createNode(kLayout);
        auto* timeline = engine::LayoutLoader::createTimeline(kLayout);
        auto t2 = clock::now();
        if (!root || !timeline) {
            state.SkipWithError("the sample layout did not load");
            return;
        }
        nodes = countNodes(root);
        benchmark::DoNotOptimize(timeline->getDuration());
        parsing += t1 - t0;
        loading += t2 - t1;
        state.PauseTiming();
        engine::AutoreleasePool::getInstance()->clear(); // frees the tree, as the next frame would
        // Every iteration reads the file afresh: no timeline is kept from the one before.
        engine::timeline::ActionTimelineCache::getInstance()->purge();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    const double loadSeconds = std::chrono::duration<double>(loading).count() / n;
    const double parseSeconds = std::chrono::duration<double>(parsing).count() / n;
    state.counters["load_ms"] = loadSeconds * 1e3;
    state.counters["parse_ms"] = parseSeconds * 1e3;
    state.counters["ratio_vs_parse"] = parseSeconds > 0 ? loadSeconds / parseSeconds : 0;
    state.counters["frame_share"] = loadSeconds / kFrameSeconds;
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LayoutLoadAgainstParseAlone)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
