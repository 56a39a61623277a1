// A cold start: a fresh process launches the game on the packed sample game with a stored
// profile (not the first launch) and runs frames until the start screen's title is built
// after its splash: the packages mounted, the SDK started, every table loaded, the start
// screen interactive. The reference reads every member of both packages through the file
// service in a fresh process of its own. Each sample is one child process (fork), the two
// kinds alternating in the same run; reports the ratio of their medians (goal: within 3x).
//
// The splash's 1.1 s pass in simulated time: the frames are run, their waiting is not.
#include "core/FileUtils.h"
#include "core/android/FileUtilsAndroid.h"
#include "core/zp/FileUtils.h"
#include "core/zp/IPackage.h"
#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "platform/android/AssetManager.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "screens/HomeMain.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr long long kStartMillis = 1767261600000LL; // 2026-01-01 10:00

std::string g_state;
std::vector<std::string> g_members; // every member of both packages

void listMembers() {
    for (const char* name : {"001.zpk", "002.zpk"}) {
        std::shared_ptr<zp::IPackage> package = zp::open((std::string(BENCH_ASSETS_DIR) + "/" + name).c_str());
        if (!package) continue;
        char member[512];
        for (zp::u32 i = 0; i < package->getFileCount(); ++i)
            if (package->getFileInfo(i, member, sizeof member)) g_members.emplace_back(member);
    }
}

void setUpFiles() {
    engine::FileUtils::getInstance()->setWritablePath(g_state + "/engine");
    kelvo::FileUtils::getInstance()->setWritablePath(g_state + "/sdk/");
    kelvo::FileUtilsAndroid::setAssetManager(ndk::assetManagerForFolder(BENCH_ASSETS_DIR));
    engine::Clock::useSimulated(kStartMillis, 0);
}

// In the child: the launch to the title. Answers the nanoseconds, or -1.
long long coldStart() {
    setUpFiles();
    const auto t0 = Clock::now();
    if (!engine::Application::start(nullptr)) return -1;
    for (int i = 0; i < 600; ++i) {
        engine::FrameDriver::step();
        auto* home = dynamic_cast<HomeMain*>(MainLayer::getInstance());
        if (home && home->getRoot()) {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count();
        }
    }
    return -1;
}

// In the child: both packages mounted and every member read through the file service.
long long readPackages() {
    setUpFiles();
    const auto t0 = Clock::now();
    zp::FileUtils* packages = zp::FileUtils::getInstance();
    packages->addZpkFile("001.zpk");
    packages->addZpkFile("002.zpk");
    size_t total = 0;
    for (const std::string& member : g_members) total += kelvo::FileUtils::getInstance()->getFileData(member).size();
    benchmark::DoNotOptimize(total);
    return total ? std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count() : -1;
}

// Runs `work` in a fresh child process; its answer comes back through a pipe.
long long inChild(long long (*work)()) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        long long ns = work();
        ssize_t written = write(fds[1], &ns, sizeof ns);
        (void)written;
        _exit(0);
    }
    close(fds[1]);
    long long ns = -1;
    if (read(fds[0], &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns)) ns = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ns;
}

// A first launch in a child makes the stored profile and clears the first-launch flag.
void storeProfile() {
    inChild([]() -> long long {
        setUpFiles();
        engine::Application::start(nullptr);
        engine::FrameDriver::seconds(3);
        engine::UserDefault::getInstance()->setBoolForKey(std::string("FirstPlayGame") + CUserInfo::getKEYUSERINFO(), false);
        CUserInfo::sharedUserInfo()->saveUserInfo();
        return 0;
    });
}

double median(std::vector<long long> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : static_cast<double>(v[v.size() / 2]);
}

void BM_ColdStartToTheStartScreen(benchmark::State& state) {
    char pattern[] = "/tmp/coldstart-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no folder for the stored files");
        return;
    }
    g_state = pattern;
    std::filesystem::create_directories(g_state + "/engine");
    std::filesystem::create_directories(g_state + "/sdk");
    listMembers();
    storeProfile();
    std::vector<long long> starts, reads;
    for (auto _ : state) {
        const long long start = inChild(&coldStart);
        const long long read = inChild(&readPackages);
        if (start < 0 || read < 0) {
            state.SkipWithError("a child failed");
            break;
        }
        starts.push_back(start);
        reads.push_back(read);
        state.SetIterationTime(static_cast<double>(start) / 1e9);
    }
    const double startNs = median(starts), readNs = median(reads);
    state.counters["start_ms"] = startNs / 1e6;
    state.counters["read_ms"] = readNs / 1e6;
    state.counters["ratio_vs_read"] = readNs > 0 ? startNs / readNs : 0;
    std::error_code ec;
    std::filesystem::remove_all(g_state, ec);
}
BENCHMARK(BM_ColdStartToTheStartScreen)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
