// Making the benchmark's files, package and zip.
#include "bench/zp/BenchData.h"

#include "bench/zp/ZipWriter.h"
#include "core/zp/IPackage.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace zpbench {

namespace {

const unsigned int CHUNK_SIZE = 0x10000;

std::string textData(size_t size, std::mt19937& rng) {
    static const char* words[] = {"level", "board", "tile", "swap", "match",  "combo",     "star",
                                  "coin",  "moves", "goal", "row",  "column", "<item id=", "\"/>",
                                  "\n",    ",",     "0",    "1",    "25",     "300"};
    std::string out;
    out.reserve(size + 16);
    while (out.size() < size) {
        out += words[rng() % 20];
        out += ' ';
    }
    out.resize(size);
    return out;
}

std::string binaryData(size_t size, std::mt19937& rng, bool compressible) {
    std::string out(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // Compressible binary: few distinct bytes in runs, as in pictures with flat areas.
        out[i] = compressible ? static_cast<char>((i / 64 % 7) * 16 + rng() % 4) : static_cast<char>(rng());
    }
    return out;
}

} // namespace

std::vector<BenchFile> makeBenchFiles(size_t count, size_t totalBytes) {
    std::mt19937 rng(20240601);
    // Sizes spread evenly on a log scale from 256 B to 256 KiB, then scaled to the total.
    std::vector<double> sizes(count);
    double sum = 0;
    std::uniform_real_distribution<double> exponent(8, 18);
    for (double& s : sizes) sum += (s = std::pow(2.0, exponent(rng)));
    std::vector<BenchFile> files(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t size = static_cast<size_t>(sizes[i] * totalBytes / sum);
        const int kind = static_cast<int>(i % 5);
        files[i].name = (kind < 3 ? "text/" : "bin/") + std::to_string(i % 37) + "/file" + std::to_string(i) +
                        (kind < 3 ? ".txt" : ".bin");
        files[i].data = kind < 3 ? textData(size, rng) : binaryData(size, rng, kind == 3);
    }
    return files;
}

BenchData::BenchData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zpbench.XXXXXX").string();
    if (mkdtemp(&pattern[0]) == nullptr) std::abort();
    _dir = pattern;
    _files = makeBenchFiles(3000, 50u << 20);

    auto pkg = zp::create(packagePath().c_str(), CHUNK_SIZE, 0);
    ZipWriter zip;
    const std::string source = _dir + "/source";
    for (const BenchFile& file : _files) {
        _total += file.data.size();
        std::ofstream(source, std::ios::binary | std::ios::trunc).write(file.data.data(), file.data.size());
        zp::u32 packSize = 0, flag = 0;
        const zp::u32 size = static_cast<zp::u32>(file.data.size());
        pkg->addFile(file.name.c_str(), source.c_str(), size, zp::FILE_COMPRESS, &packSize, &flag, 0);
        zip.add(file.name, file.data);
    }
    pkg.reset();
    zip.save(zipPath());
}

BenchData::~BenchData() {
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

} // namespace zpbench
