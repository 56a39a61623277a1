// The zpk tool as a process: packing a folder and getting it back, confinement of extract,
// and clear failures on bad packages, paths and names.
#include "core/zp/IPackage.h"
#include "tests/core/zp/PackageBytes.h"
#include "tests/core/zp/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>

using namespace zptest;
namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

class ZpkToolTest : public ::testing::Test {
protected:
    ToolRun zpk(const std::string& args) {
        const std::string out = _dir / "stdout.txt", err = _dir / "stderr.txt";
        const int rc = std::system((std::string(ZPK_PATH) + " " + args + " >" + out + " 2>" + err).c_str());
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readFile(out), readFile(err)};
    }

    static std::map<std::string, std::string> tree(const std::string& root) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), root).generic_string()] = readFile(entry.path());
        }
        return files;
    }

    TempDir _dir;
};

} // namespace

TEST_F(ZpkToolTest, CreatedPackageVerifiesAndExtractsToTheSameTree) {
    const std::string src = _dir / "src";
    writeFile(src + "/config/levels.csv", sampleText(30000, 1));
    writeFile(src + "/config/empty.csv", "");
    writeFile(src + "/sounds/noise.mp3", randomBytes(20000, 2));
    writeFile(src + "/top.txt", "top");
    ToolRun run = zpk("create -c 4096 " + (_dir / "out.zpk") + " " + src);
    ASSERT_EQ(run.status, 0) << run.err;

    run = zpk("verify " + (_dir / "out.zpk"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("4 members ok, 0 bad"), std::string::npos) << run.out;
    run = zpk("list " + (_dir / "out.zpk"));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(" z config/levels.csv\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" - sounds/noise.mp3\n"), std::string::npos) << run.out; // does not shrink: plain

    const Parsed parsed = parse(readFile(_dir / "out.zpk"));
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.chunkSize, 4096u);
    EXPECT_EQ(parsed.members.size(), 4u); // the compressed try of noise.mp3 left no entry behind

    run = zpk("extract " + (_dir / "out.zpk") + " " + (_dir / "back"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tree(_dir / "back"), tree(src));
}

TEST_F(ZpkToolTest, AddRemoveAndDefragChangeThePackage) {
    writeFile(_dir / "src/a.txt", sampleText(50000, 3));
    ASSERT_EQ(zpk("create " + (_dir / "p.zpk") + " " + (_dir / "src")).status, 0);
    writeFile(_dir / "b.bin", randomBytes(70000, 4));
    ASSERT_EQ(zpk("add " + (_dir / "p.zpk") + " data/b.bin " + (_dir / "b.bin")).status, 0);
    EXPECT_NE(zpk("list " + (_dir / "p.zpk")).out.find("data/b.bin"), std::string::npos);
    ASSERT_EQ(zpk("rm " + (_dir / "p.zpk") + " a.txt").status, 0);
    const auto before = fs::file_size(_dir / "p.zpk");
    ASSERT_EQ(zpk("defrag " + (_dir / "p.zpk")).status, 0);
    EXPECT_LT(fs::file_size(_dir / "p.zpk"), before);
    const ToolRun run = zpk("list " + (_dir / "p.zpk"));
    EXPECT_EQ(run.out.find("a.txt"), std::string::npos);
    ASSERT_EQ(zpk("extract " + (_dir / "p.zpk") + " " + (_dir / "out")).status, 0);
    EXPECT_EQ(readFile(_dir / "out/data/b.bin"), randomBytes(70000, 4));
}

TEST_F(ZpkToolTest, ExtractNeverWritesOutsideItsFolder) {
    const std::string outside = _dir / "outside";
    fs::create_directories(outside);
    fs::create_directories(_dir / "out");
    fs::create_directory_symlink(outside, _dir / "out/link");
    {
        auto pkg = zp::create((_dir / "evil.zpk").c_str(), 4096, 0);
        writeFile(_dir / "payload", "payload");
        for (const char* name : {"../escape.txt", "/tmp/absolute.txt", "a/../../up.txt",
                                 "sub\\..\\..\\back.txt", "link/through.txt", "a//b.txt", "ok/fine.txt"}) {
            ASSERT_TRUE(pkg->addFile(name, (_dir / "payload").c_str(), 7, 0)) << name;
        }
    }
    const ToolRun run = zpk("extract " + (_dir / "evil.zpk") + " " + (_dir / "out"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("../escape.txt: not extracted"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("link/through.txt: not extracted"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(_dir / "out/ok/fine.txt"), "payload");
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(_dir / "escape.txt"));
    EXPECT_FALSE(fs::exists(_dir / "up.txt"));
    EXPECT_FALSE(fs::exists(_dir / "back.txt"));
    EXPECT_FALSE(fs::exists("/tmp/absolute.txt"));
    EXPECT_EQ(tree(_dir / "out").size(), 1u);
}

TEST_F(ZpkToolTest, BadPackagesPathsAndNamesFailClearly) {
    writeFile(_dir / "src/a.txt", sampleText(20000, 5));
    ASSERT_EQ(zpk("create -c 4096 " + (_dir / "good.zpk") + " " + (_dir / "src")).status, 0);
    writeFile(_dir / "junk.zpk", sampleText(300, 6)); // longer than a header, but no package
    // A package whose compressed member is damaged.
    std::string damaged = readFile(_dir / "good.zpk");
    damaged[128 + 40] ^= 0x55;
    writeFile(_dir / "damaged.zpk", damaged);
    // Under 200 bytes, one entry claiming a member of 4 GiB: it fails at once, with the reason.
    std::string huge = build(Layout(), {{"huge.bin", "abc"}});
    putU32(huge, getU64(huge, H_ENTRY_OFFSET) + E_PACK_SIZE, 0xFFFFFFFFu);
    ASSERT_LT(huge.size(), 200u);
    writeFile(_dir / "huge.zpk", huge);

    struct Case {
        std::string args;
        int status;
        const char* message;
    } cases[] = {
        {"list " + (_dir / "junk.zpk"), 1, "cannot open as a package: bad magic"},
        {"list " + (_dir / "missing.zpk"), 1, "cannot open as a package: No such file or directory"},
        {"verify " + (_dir / "damaged.zpk"), 1, "a.txt: member does not read back"},
        {"verify " + (_dir / "huge.zpk"), 1, "huge.bin: member does not read back: data beyond the end of the package"},
        {"extract " + (_dir / "huge.zpk") + " " + (_dir / "h"), 1,
         "huge.bin: member does not read back: data beyond the end of the package"},
        {"extract " + (_dir / "junk.zpk") + " " + (_dir / "x"), 1, "cannot open as a package: bad magic"},
        {"create " + (_dir / "new.zpk") + " " + (_dir / "nowhere"), 1, "not a folder"},
        {"create -c 100 " + (_dir / "new.zpk") + " " + (_dir / "src"), 1, "chunk size"},
        {"create " + (_dir / "no/dir/new.zpk") + " " + (_dir / "src"), 1, "cannot create"},
        {"rm " + (_dir / "good.zpk") + " missing.txt", 1, "no member missing.txt"},
        {"add " + (_dir / "good.zpk") + " ../x.txt " + (_dir / "src/a.txt"), 1, "not a member name"},
        {"add " + (_dir / "good.zpk") + " x.txt " + (_dir / "missing"), 1, "cannot read"},
        {"defrag " + (_dir / "junk.zpk"), 1, "for writing: bad magic"},
        {"defrag " + (_dir / "huge.zpk"), 1, "for writing: an entry's data lies beyond the end of the file"},
        {"list", 2, "usage: zpk list PKG"},
        {"frobnicate", 2, "usage: zpk"},
    };
    for (const Case& c : cases) {
        const ToolRun run = zpk(c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    }
    EXPECT_EQ(zpk("verify " + (_dir / "good.zpk")).status, 0);
}
