// Reading every member of a 50 MB package of 3000 files, three ways, in one run:
//   zp        the package library, each member opened and read whole;
//   PhysFS    the same files from a zip of the same compression level;
//   raw zlib  the package's own chunks inflated straight from memory by one reused inflate
//             stream into a preallocated buffer: the fastest plain loop, the floor.
// After the runs it prints zp's time as a ratio of each reference. The goals: at most 1.0
// against PhysFS, at most 1.1 against raw zlib.
#include "bench/zp/BenchData.h"
#include "bench/zp/ChunkIndex.h"
#include "core/zp/IPackage.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <physfs.h>
#include <zlib.h>

namespace {

zpbench::BenchData& data() {
    static zpbench::BenchData instance;
    return instance;
}

std::vector<unsigned char>& buffer() {
    static std::vector<unsigned char> out;
    if (out.empty()) {
        size_t largest = 0;
        for (const auto& f : data().files()) largest = std::max(largest, f.data.size());
        out.resize(largest);
    }
    return out;
}

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data().totalBytes()));
}

void BM_ReadAll_zp(benchmark::State& state) {
    auto pkg = zp::open(data().packagePath().c_str(), zp::OPEN_READONLY);
    unsigned char* out = buffer().data();
    for (auto _ : state) {
        size_t total = 0;
        for (const auto& f : data().files()) {
            zp::IReadFile* file = pkg->openFile(f.name.c_str());
            total += file->read(out, file->size());
            pkg->closeFile(file);
        }
        if (total != data().totalBytes()) state.SkipWithError("short read");
    }
    setBytes(state);
}

void BM_ReadAll_PhysFS(benchmark::State& state) {
    PHYSFS_init(nullptr);
    PHYSFS_mount(data().zipPath().c_str(), nullptr, 0);
    unsigned char* out = buffer().data();
    for (auto _ : state) {
        size_t total = 0;
        for (const auto& f : data().files()) {
            PHYSFS_File* file = PHYSFS_openRead(f.name.c_str());
            if (file == nullptr) continue;
            total += static_cast<size_t>(PHYSFS_readBytes(file, out, PHYSFS_fileLength(file)));
            PHYSFS_close(file);
        }
        if (total != data().totalBytes()) state.SkipWithError("short read");
    }
    PHYSFS_deinit();
    setBytes(state);
}

// The floor: the package's bytes already in memory, the same chunks inflated by one reused
// inflate stream (reset per chunk, as no allocation is needed) straight into the one
// preallocated output buffer; raw chunks copied.
void BM_ReadAll_RawZlib(benchmark::State& state) {
    std::ifstream in(data().packagePath(), std::ios::binary);
    const std::string package((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<zpbench::IndexedMember> members = zpbench::indexChunks(package);
    unsigned char* out = buffer().data();
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) state.SkipWithError("inflateInit");
    for (auto _ : state) {
        size_t total = 0;
        for (const zpbench::IndexedMember& m : members) {
            unsigned char* at = out;
            for (const zpbench::StoredChunk& c : m.chunks) {
                const auto* src = reinterpret_cast<const Bytef*>(package.data() + c.offset);
                if (c.stored == c.length) {
                    memcpy(at, src, c.length);
                } else {
                    inflateReset(&stream);
                    stream.next_in = const_cast<Bytef*>(src);
                    stream.avail_in = c.stored;
                    stream.next_out = at;
                    stream.avail_out = c.length;
                    if (inflate(&stream, Z_FINISH) != Z_STREAM_END || stream.avail_out != 0)
                        state.SkipWithError("chunk does not inflate");
                }
                at += c.length;
            }
            total += m.size;
        }
        if (total != data().totalBytes()) state.SkipWithError("short read");
    }
    inflateEnd(&stream);
    setBytes(state);
}

BENCHMARK(BM_ReadAll_zp)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadAll_PhysFS)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadAll_RawZlib)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Console output, plus each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double timeOf(const std::string& name) const {
        for (const auto& t : times) {
            if (t.first.compare(0, name.size() + 1, name + "/") == 0 || t.first == name) return t.second;
        }
        return 0;
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    data(); // make the files before timing anything
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double zp = reporter.timeOf("BM_ReadAll_zp");
    const double physfs = reporter.timeOf("BM_ReadAll_PhysFS");
    const double raw = reporter.timeOf("BM_ReadAll_RawZlib");
    if (zp > 0 && physfs > 0 && raw > 0) {
        printf("zp / PhysFS:   %.2f  (goal: at most 1.00)\n", zp / physfs);
        printf("zp / raw zlib: %.2f  (goal: at most 1.10)\n", zp / raw);
    }
    return 0;
}
