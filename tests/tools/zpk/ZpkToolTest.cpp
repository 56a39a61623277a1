// The zpk tool as a process: packing a folder and getting it back, confinement of extract,
// and clear failures on bad packages, paths and names.
#include "core/zp/IPackage.h"
#include "tests/core/zp/PackageBytes.h"
#include "tests/core/zp/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zptest;
namespace fs = std::filesystem;

namespace {

// Runs the zpk executable on folders and packages built for each test, then compares its exit
// status, its messages and the files it leaves with what is expected. The fixture's zpk() returns
// all of a run's output as a ToolRun, and tree() turns a folder into a map, so that whole folders
// compare with one equality. Some packages are made by the tool itself; those it would refuse to
// make are built through the package library or by changing bytes. Steps within a test depend on
// their order, since later commands work on the package earlier ones left.
struct ToolRun {
    int status;
    std::string out, err;
};

class ZpkToolTest : public ::testing::Test {
protected:
    // The command goes through the shell, so args follows its rules for splitting and quoting.
    // Both outputs go to files in _dir that the next run overwrites, which is why they are read
    // into the result here. A status of -1 means there was no normal exit.
    ToolRun zpk(const std::string& args) {
        const std::string out = _dir / "stdout.txt", err = _dir / "stderr.txt";
        const int rc = std::system((std::string(ZPK_PATH) + " " + args + " >" + out + " 2>" + err).c_str());
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readFile(out), readFile(err)};
    }

    // Keys are paths relative to root with forward slashes, so trees under different roots compare
    // equal. Folders get no entry, so an empty folder makes no difference to a comparison.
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
    // The four files differ in how they pack: text that shrinks, an empty file, noise that does
    // not shrink, and a few bytes. With chunks of 4096, the 30000 bytes of text need 8 chunks, the
    // last one partly filled.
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
    // The listing marks a compressed member with "z" and a plain one with "-". The line break in
    // the expected text pins the end of the name.
    EXPECT_NE(run.out.find(" z config/levels.csv\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" - sounds/noise.mp3\n"), std::string::npos) << run.out; // does not shrink: plain

    // Looks at the package's bytes through parse() and not through the tool, so a mistake shared
    // by the tool's writing and reading would still show.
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
    // Measured after rm and before defrag: the removed member's space must still be in the file
    // for defrag to make it smaller.
    const auto before = fs::file_size(_dir / "p.zpk");
    ASSERT_EQ(zpk("defrag " + (_dir / "p.zpk")).status, 0);
    EXPECT_LT(fs::file_size(_dir / "p.zpk"), before);
    const ToolRun run = zpk("list " + (_dir / "p.zpk"));
    EXPECT_EQ(run.out.find("a.txt"), std::string::npos);
    ASSERT_EQ(zpk("extract " + (_dir / "p.zpk") + " " + (_dir / "out")).status, 0);
    // The same size and seed give the same bytes again, so the original needs no copy. It also
    // shows that defrag kept the remaining member's content intact.
    EXPECT_EQ(readFile(_dir / "out/data/b.bin"), randomBytes(70000, 4));
}

TEST_F(ZpkToolTest, ExtractNeverWritesOutsideItsFolder) {
    const std::string outside = _dir / "outside";
    fs::create_directories(outside);
    fs::create_directories(_dir / "out");
    // A link inside the destination that leads out of it. The member link/through.txt has no ".."
    // in its name and would still land in outside, so checking names alone is not enough.
    fs::create_directory_symlink(outside, _dir / "out/link");
    {
        // Built through the library because the tool's own add refuses names such as "../x.txt".
        // The inner scope ends pkg before the tool opens the file.
        auto pkg = zp::create((_dir / "evil.zpk").c_str(), 4096, 0);
        writeFile(_dir / "payload", "payload");
        // Each name but the last is to be refused: climbing out at once, an absolute path,
        // climbing out after a folder, the same with backslashes, a path through the link, and an
        // empty path part. ok/fine.txt shows that the rest still gets extracted.
        for (const char* name : {"../escape.txt", "/tmp/absolute.txt", "a/../../up.txt",
                                 "sub\\..\\..\\back.txt", "link/through.txt", "a//b.txt", "ok/fine.txt"}) {
            ASSERT_TRUE(pkg->addFile(name, (_dir / "payload").c_str(), 7, 0)) << name;
        }
    }
    const ToolRun run = zpk("extract " + (_dir / "evil.zpk") + " " + (_dir / "out"));
    // One refused member is enough for status 1, even though ok/fine.txt is written.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("../escape.txt: not extracted"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("link/through.txt: not extracted"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(_dir / "out/ok/fine.txt"), "payload");
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(_dir / "escape.txt"));
    EXPECT_FALSE(fs::exists(_dir / "up.txt"));
    EXPECT_FALSE(fs::exists(_dir / "back.txt"));
    EXPECT_FALSE(fs::exists("/tmp/absolute.txt"));
    // A single file means that a//b.txt was refused as well, which no message above checks. The
    // walk does not enter linked folders, so outside needs its own check.
    EXPECT_EQ(tree(_dir / "out").size(), 1u);
}

// What cannot become a member is left out and named, the rest is packed, and the exit
// status says that something was not packed. No member name ever holds "..".
TEST_F(ZpkToolTest, CreateLeavesOutWhatCannotBeAMemberAndNamesIt) {
    const std::string src = _dir / "src";
    writeFile(_dir / "outside/secret.txt", "secret");
    writeFile(src + "/keep.txt", "kept");
    // These two names differ only in case and count as one member name, so just one of them can be
    // packed.
    writeFile(src + "/Case.txt", "upper");
    writeFile(src + "/case.txt", "lower");
    writeFile(src + "/dir/sep.txt", "slash");
    // On this platform a backslash is an ordinary character in a file name, so this is one file
    // directly in src. As a member name it reads as dir/sep.txt and collides with the file above.
    writeFile(src + "/dir\\sep.txt", "backslash");
    writeFile(src + "/line\nbreak.txt", "newline");
    writeFile(src + "/..\\up.txt", "dots");
    fs::create_symlink(_dir / "outside/secret.txt", src + "/link.txt");
    fs::create_directory_symlink(_dir / "outside", src + "/linked-folder");
    // Opening a FIFO for reading waits for a writer, so the tool has to look at the file's type
    // first or this test would hang.
    ASSERT_EQ(mkfifo((src + "/pipe").c_str(), 0600), 0);

    const ToolRun run = zpk("create " + (_dir / "out.zpk") + " " + src);
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string messages[] = {
        src + "/link.txt: a symbolic link, not packed",
        src + "/linked-folder: a symbolic link, not packed",
        src + "/pipe: not a regular file, not packed",
        src + "/line\\nbreak.txt: the name holds a line break, not packed",
        src + "/..\\up.txt: not a safe member name (\"..\" in path), not packed",
        src + "/case.txt: same member name as " + src + "/Case.txt",
        src + "/dir\\sep.txt: same member name as " + src + "/dir/sep.txt",
    };
    // Each message names the file it concerns. The line break in a name is expected as a backslash
    // and an "n", which keeps the message on one line.
    for (const std::string& m : messages) EXPECT_NE(run.err.find(m), std::string::npos) << m << "\n" << run.err;

    const Parsed parsed = parse(readFile(_dir / "out.zpk"));
    ASSERT_TRUE(parsed.ok);
    std::map<std::string, std::string> members;
    // Content that could not be read becomes "?", which matches none of the expected texts and so
    // fails the comparison.
    for (const ParsedMember& m : parsed.members) members[m.name] = m.content.value_or("?");
    EXPECT_EQ(members, (std::map<std::string, std::string>{
                           {"Case.txt", "upper"}, {"dir/sep.txt", "slash"}, {"keep.txt", "kept"}}));

    // The counter-check: a folder with nothing to leave out gives 0, so the 1 above comes from the
    // files that were not packed.
    writeFile(_dir / "clean/a.txt", "a");
    EXPECT_EQ(zpk("create " + (_dir / "clean.zpk") + " " + (_dir / "clean")).status, 0);
}

// Files planted at the destination: a hard link to a file elsewhere is replaced, not written
// through; a FIFO, a link or a device where a file or folder goes is refused without
// waiting on it; the other members land.
TEST_F(ZpkToolTest, ExtractReplacesWhatIsThereAndRefusesWhatIsNotAFile) {
    const std::string src = _dir / "src";
    // Each file's content holds its own name, so content written under the wrong name would be
    // noticed.
    for (const char* name : {"hard.txt", "fifo.txt", "link.txt", "pipe/in.txt", "fine.txt"})
        writeFile(src + "/" + name, std::string("member ") + name);
    ASSERT_EQ(zpk("create " + (_dir / "p.zpk") + " " + src).status, 0);

    const std::string out = _dir / "out";
    writeFile(_dir / "victim.txt", "untouched");
    fs::create_directories(out);
    fs::create_hard_link(_dir / "victim.txt", out + "/hard.txt");
    ASSERT_EQ(mkfifo((out + "/fifo.txt").c_str(), 0600), 0);
    // Here the FIFO stands where pipe/in.txt needs a folder, while fifo.txt stands where the file
    // itself would go.
    ASSERT_EQ(mkfifo((out + "/pipe").c_str(), 0600), 0);
    fs::create_symlink(_dir / "victim.txt", out + "/link.txt");

    const ToolRun run = zpk("extract " + (_dir / "p.zpk") + " " + out);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("fifo.txt: not extracted: something that is not a regular file is there"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("link.txt: not extracted: something that is not a regular file is there"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("pipe/in.txt: not extracted: pipe is there and is not a folder"), std::string::npos)
        << run.err;
    // Covers both ways to the victim: the hard link, which gets replaced, and the symbolic link,
    // which gets refused.
    EXPECT_EQ(readFile(_dir / "victim.txt"), "untouched");
    EXPECT_EQ(readFile(out + "/hard.txt"), "member hard.txt");
    EXPECT_EQ(readFile(out + "/fine.txt"), "member fine.txt");
    // No temporary file is left behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
    // Directory order is not specified, so the names are sorted before the exact comparison. An
    // exact list also catches a leftover under a name nobody foresaw.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fifo.txt", "fine.txt", "hard.txt", "link.txt", "pipe"}));
}

TEST_F(ZpkToolTest, BadPackagesPathsAndNamesFailClearly) {
    writeFile(_dir / "src/a.txt", sampleText(20000, 5));
    ASSERT_EQ(zpk("create -c 4096 " + (_dir / "good.zpk") + " " + (_dir / "src")).status, 0);
    writeFile(_dir / "junk.zpk", sampleText(300, 6)); // longer than a header, but no package
    // A package whose compressed member is damaged.
    std::string damaged = readFile(_dir / "good.zpk");
    // XOR with a value other than zero changes the byte whatever it was, so the damage does not
    // depend on the packed content.
    damaged[128 + 40] ^= 0x55;
    writeFile(_dir / "damaged.zpk", damaged);
    // Under 200 bytes, one entry claiming a member of 4 GiB: it fails at once, with the reason.
    std::string huge = build(Layout(), {{"huge.bin", "abc"}});
    // The header gives the position of the entry, and only that entry's packed size is
    // overwritten, with the largest 32-bit value. No data is added, so the claim reaches far
    // beyond the end of the file.
    putU32(huge, getU64(huge, H_ENTRY_OFFSET) + E_PACK_SIZE, 0xFFFFFFFFu);
    ASSERT_LT(huge.size(), 200u);
    writeFile(_dir / "huge.zpk", huge);

    // Each row gives a command line, the exit status and a piece of text that stderr must contain.
    // Status 1 stands for a command that failed, 2 for a command line that is not understood.
    // Since args passes through the shell, the row with printf gets a real line break into the
    // member name.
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
        {"add " + (_dir / "good.zpk") + " \"$(printf 'a\\nb.txt')\" " + (_dir / "src/a.txt"), 1,
         "a\\nb.txt: not a member name: the name holds a line break"},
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
    // The failed rm and add commands above were aimed at this package, so it must still verify
    // after them.
    EXPECT_EQ(zpk("verify " + (_dir / "good.zpk")).status, 0);
}
