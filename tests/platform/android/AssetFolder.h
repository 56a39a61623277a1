// A temporary folder of sample assets, removed at the end of the test. The assets folder
// sits inside a private temporary folder, so a name such as "../x" stays private too.
// Assets: a.txt "hello", empty.txt (0 bytes), dir/b.bin (bytes 0..255 twice), dir/c.txt "c",
//   dir/sub/d.txt, onlydirs/x/y.txt.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace android_test {

class AssetFolder {
public:
    AssetFolder() {
        char pattern[] = "/tmp/assets-XXXXXX";
        _base = ::mkdtemp(pattern);
        _root = _base + "/assets";
        write("a.txt", "hello");
        write("empty.txt", "");
        std::string bytes;
        for (int i = 0; i < 512; i++) bytes.push_back(static_cast<char>(i % 256));
        write("dir/b.bin", bytes);
        write("dir/c.txt", "c");
        write("dir/sub/d.txt", "d");
        write("onlydirs/x/y.txt", "y");
    }
    ~AssetFolder() { std::filesystem::remove_all(_base); }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::string& root() const { return _root; }

    void write(const std::string& name, const std::string& content) const {
        std::filesystem::path path = std::filesystem::path(_root) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

private:
    std::string _base;
    std::string _root;
};

} // namespace android_test
