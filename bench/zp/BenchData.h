// The benchmark's files: a few thousand members of mixed sizes (50 MB in all), text and
// binary (compressible and not), made the same way on every run and written to a
// temporary folder, with the package and the zip made from them.
#pragma once

#include <string>
#include <vector>

namespace zpbench {

struct BenchFile {
    std::string name;
    std::string data;
};

std::vector<BenchFile> makeBenchFiles(size_t count, size_t totalBytes);

// A temporary folder holding the files, "files.zpk" and "files.zip"; removed when destroyed.
class BenchData {
public:
    BenchData();
    ~BenchData();

    const std::vector<BenchFile>& files() const { return _files; }
    std::string packagePath() const { return _dir + "/files.zpk"; }
    std::string zipPath() const { return _dir + "/files.zip"; }
    size_t totalBytes() const { return _total; }

private:
    std::string _dir;
    std::vector<BenchFile> _files;
    size_t _total = 0;
};

} // namespace zpbench
