// Sample files of the SDK core tests: a private temporary folder holding the app's assets
// (assets/) and a folder for plain files (files/), and packages written by the package
// writer into the assets.
//
//   CoreFiles files;
//   files.asset("ui/a.txt", "bytes");
//   files.package("001.zpk", {{"ui/a.txt", "from the package"}});
#pragma once

#include "core/zp/IPackage.h"
#include "tests/core/zp/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace coretest {

class CoreFiles {
public:
    CoreFiles() {
        std::filesystem::create_directories(assets());
        std::filesystem::create_directories(files());
    }

    std::string assets() const { return _dir.path() + "/assets"; }
    std::string files() const { return _dir.path() + "/files"; }

    void asset(const std::string& name, const std::string& data) const {
        zptest::writeFile(assets() + "/" + name, data);
    }
    // A plain file below files/; answers its absolute path.
    std::string file(const std::string& name, const std::string& data) const {
        zptest::writeFile(files() + "/" + name, data);
        return files() + "/" + name;
    }
    // A package among the assets with the given members (the odd ones compressed).
    void package(const std::string& name,
                 const std::vector<std::pair<std::string, std::string>>& members) const {
        const std::string path = assets() + "/" + name;
        std::shared_ptr<zp::IPackage> pkg = zp::create(path.c_str(), 4096, 0);
        ASSERT_TRUE(pkg) << path;
        const std::string source = _dir.path() + "/member.bin";
        for (size_t i = 0; i < members.size(); i++) {
            zptest::writeFile(source, members[i].second);
            ASSERT_TRUE(pkg->addFile(members[i].first.c_str(), source.c_str(),
                                     static_cast<zp::u32>(members[i].second.size()),
                                     i % 2 ? zp::FILE_COMPRESS : 0))
                << members[i].first;
        }
        pkg->flush();
    }

private:
    zptest::TempDir _dir;
};

} // namespace coretest
