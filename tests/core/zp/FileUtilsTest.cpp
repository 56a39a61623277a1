// The package front: mounting from asset bytes, overlap order across packages, size-0
// members, bounded whole reads, and members handed out as descriptors.
#include "core/zp/FileUtils.h"
#include "tests/core/zp/PackageBytes.h"
#include "tests/core/zp/TempDir.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace zptest;

namespace {

// Exercises the package front against real files in two temporary folders, one standing for the
// assets and one for the writable path. SetUp hands the front functions that read from these
// folders, then writes two overlapping packages without mounting them; each test mounts what it
// needs and queries by member name. The front is a single instance shared by the tests, so it must
// be pointed at the new folders before anything is mounted. The last test also reads from a second
// thread while packages are being added.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives the tests that use names beginning with "res/" a folder to look in or write to.
        std::filesystem::create_directory(_assets.path() + "/res");
        zp::FileUtils::Platform platform;
        // Captured by value below, since the front keeps calling these functions after SetUp has
        // returned and its locals are gone.
        const std::string assets = _assets.path() + "/";
        platform.getFileDataNormal = [assets](const std::string& name) { return readFile(assets + name); };
        const std::string writable = _writable.path() + "/";
        platform.getWritablePath = [writable] { return writable; };
        front()->setPlatform(platform);

        // The overlap is deliberate: shared.txt differs between the packages to show which one
        // answered, and zero.txt is empty here but has content in the second.
        writeFile(_assets / "001.zpk", build(Layout(), {{"shared.txt", "from one"},
                                                        {"only1.txt", sampleText(9000, 1), true},
                                                        {"zero.txt", ""},
                                                        {"sounds/a.mp3", randomBytes(5000, 2)}}));
        writeFile(_assets / "002.zpk", build(Layout(), {{"shared.txt", "from two"},
                                                        {"only2.txt", "second"},
                                                        {"zero.txt", "not empty here"}}));
    }
    static zp::FileUtils* front() { return zp::FileUtils::getInstance(); }

    // Counts directory entries, so a file that is open but already unlinked does not show up.
    static size_t filesIn(const std::string& dir) {
        return static_cast<size_t>(
            std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
    }

    // Kept apart so that anything found in the writable folder was put there by the front or by
    // the test itself, never by the package setup.
    TempDir _assets;
    TempDir _writable;
};

} // namespace

TEST_F(FileUtilsTest, MountingTwiceKeepsOnePackage) {
    front()->addZpkFile("001.zpk");
    front()->addZpkFile("001.zpk");
    EXPECT_EQ(front()->getZpkPaths(), std::vector<std::string>{"001.zpk"});
    EXPECT_EQ(filesIn(_writable.path()), 0u) << "temporary copies have no directory entry";
}

TEST_F(FileUtilsTest, MissingOrInvalidPackagesAreNotMounted) {
    // Three ways to fail: bytes that are no package, a missing file, and a missing file in a
    // subfolder.
    writeFile(_assets / "bad.zpk", "this is not a package, though long enough to look at");
    front()->addZpkFile("bad.zpk");
    front()->addZpkFile("absent.zpk");
    front()->addZpkFile("res/absent.zpk");
    EXPECT_TRUE(front()->getZpkPaths().empty());
    // With nothing mounted, queries answer false and 0 instead of failing.
    EXPECT_FALSE(front()->isFileExist("shared.txt"));
    EXPECT_EQ(front()->getFileSize("shared.txt"), 0u);
    // A failed mount must not leave its temporary copy behind either.
    EXPECT_EQ(filesIn(_writable.path()), 0u);
}

TEST_F(FileUtilsTest, FirstMountedPackageWinsAndOthersStillAnswer) {
    front()->addZpkFile("001.zpk");
    front()->addZpkFile("002.zpk");
    EXPECT_EQ(front()->getFileData("shared.txt"), "from one");
    EXPECT_EQ(front()->getFileSize("shared.txt"), 8u);
    EXPECT_EQ(front()->getFileData("only2.txt"), "second");
    // Names match regardless of case; the package maker hashes them in lower case, so the lookup
    // has to do the same.
    EXPECT_EQ(front()->getFileData("ONLY1.TXT"), sampleText(9000, 1));
    // A 0-byte member counts as missing, so the next package answers.
    EXPECT_EQ(front()->getFileData("zero.txt"), "not empty here");

    // Leaves 001.zpk out of the search order without unmounting it: shared.txt now comes from the
    // second package, while members found only in the first are still reachable.
    std::vector<std::string> order{"002.zpk"};
    front()->setZpkPaths(order);
    EXPECT_EQ(front()->getFileData("shared.txt"), "from two");
    EXPECT_EQ(front()->getFileData("only1.txt"), sampleText(9000, 1)); // reached through the map
    EXPECT_TRUE(front()->isFileExist("001.zpk", "only1.txt"));
    EXPECT_FALSE(front()->isFileExist("002.zpk", "only1.txt"));
    // 003.zpk was never mounted; naming it gives false, and an empty text below, with no fallback
    // to the other packages.
    EXPECT_FALSE(front()->isFileExist("003.zpk", "only1.txt"));
    EXPECT_EQ(front()->getFileData("002.zpk", "shared.txt"), "from two");
    EXPECT_EQ(front()->getFileData("003.zpk", "shared.txt"), "");
    // The cast selects the overload taking a package over the one taking a package name.
    EXPECT_EQ(front()->getFileData(static_cast<zp::IPackage*>(nullptr), "shared.txt"), "");
    EXPECT_FALSE(front()->isFileExist(static_cast<zp::IPackage*>(nullptr), "shared.txt"));
    // A member inside a package has no path of its own, though its data can be read.
    EXPECT_EQ(front()->getFilePath("shared.txt"), "");
}

TEST_F(FileUtilsTest, ZeroByteMemberExistsButIsNotFound) {
    front()->addZpkFile("001.zpk");
    EXPECT_TRUE(front()->isFileExist("zero.txt"));
    EXPECT_EQ(front()->getFileSize("zero.txt"), 0u);
    EXPECT_EQ(front()->getFileData("zero.txt"), "");
    char buffer[4];
    // Passes the capacity in. Four bytes are more than enough for an empty member, so the 0 below
    // does not come from a buffer that is too small.
    unsigned int size = sizeof(buffer);
    EXPECT_EQ(front()->readFile("zero.txt", buffer, size), 0u);
    EXPECT_FALSE(front()->isFileExist("none.txt"));
}

// A member whose entry claims 4 GiB in a package of a few hundred bytes: every read fails at
// once and says why; a package that does not open says why it is not mounted.
TEST_F(FileUtilsTest, MemberThatCannotFitItsPackageFailsWithItsReason) {
    std::string bytes = build(Layout(), {{"huge.bin", "abc"}, {"fine.txt", "fine"}});
    // huge.bin is the first member, so its entry begins where the entry table does, and the header
    // says where that is. Patching a field in place like this needs the table to be stored
    // uncompressed.
    putU32(bytes, getU64(bytes, H_ENTRY_OFFSET) + E_PACK_SIZE, 0xFFFFFFFFu);
    writeFile(_assets / "003.zpk", bytes);
    writeFile(_assets / "bad.zpk", std::string(200, 'x'));
    // Has to start before mounting, because the reason for rejecting bad.zpk is written during
    // addZpkFile.
    testing::internal::CaptureStderr();
    front()->addZpkFile("003.zpk");
    front()->addZpkFile("bad.zpk");
    // The entry still gives an original size of 3, but a member that cannot be read reports 0.
    EXPECT_EQ(front()->getFileSize("huge.bin"), 0u);
    EXPECT_EQ(front()->getFileData("huge.bin"), "");
    char buffer[16];
    unsigned int size = sizeof(buffer);
    EXPECT_EQ(front()->readFile("huge.bin", buffer, size), 0u);
    EXPECT_EQ(front()->getOpenedFile("huge.bin").fd, -1);
    // One damaged entry does not spoil its neighbours: the package stays mounted and the other
    // member reads normally.
    EXPECT_EQ(front()->getFileData("fine.txt"), "fine");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("huge.bin cannot be read: data beyond the end of the package"), std::string::npos) << log;
    EXPECT_NE(log.find("bad.zpk is not mounted: bad magic"), std::string::npos) << log;
}

TEST_F(FileUtilsTest, ReadFileNeverWritesPastTheBuffer) {
    front()->addZpkFile("001.zpk");
    const std::string expected = sampleText(9000, 1);
    const zp::u32 size = front()->getFileSize("only1.txt");
    ASSERT_EQ(size, expected.size());
    // Sixteen marker bytes follow the space offered to the read; any write beyond the capacity
    // would change them.
    std::string buffer(size + 16, '#');
    unsigned int capacity = size;
    EXPECT_EQ(front()->readFile("only1.txt", &buffer[0], capacity), size);
    EXPECT_EQ(buffer.substr(0, size), expected);
    EXPECT_EQ(buffer.substr(size), std::string(16, '#'));
    EXPECT_EQ(capacity, size);

    // The capacity is 100 and the member has 9000 bytes. The read is all or nothing: it returns 0
    // and does not even fill the 100 bytes it could.
    std::string small(100 + 16, '#');
    unsigned int smallCapacity = 100;
    EXPECT_EQ(front()->readFile("only1.txt", &small[0], smallCapacity), 0u);
    EXPECT_EQ(small, std::string(116, '#'));
    EXPECT_EQ(smallCapacity, 100u);
    EXPECT_EQ(front()->readFile("none.txt", &small[0], smallCapacity), 0u);
}

TEST_F(FileUtilsTest, OpenedFileGivesTheMemberBytesThroughOneDescriptor) {
    front()->addZpkFile("001.zpk");
    // Captures just the first opening, whose log lines are compared further down.
    testing::internal::CaptureStderr();
    const zp::OpenedFileInfo info = front()->getOpenedFile("sounds/a.mp3");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_GE(info.fd, 0);
    EXPECT_EQ(info.start, 0);
    ASSERT_EQ(info.length, 5000);
    std::string bytes(info.length, '\0');
    // pread takes its offset as an argument and leaves the descriptor's own position alone, so the
    // check does not disturb a descriptor that is handed out again below.
    ASSERT_EQ(pread(info.fd, &bytes[0], bytes.size(), info.start), info.length);
    EXPECT_EQ(bytes, randomBytes(5000, 2));
    // The slash in the member name becomes an underscore, so sounds/a.mp3 needs no subfolder in
    // the writable path.
    EXPECT_NE(log.find("D/zpFileLog: filePath = " + _writable.path() + "/sounds_a.mp3"), std::string::npos)
        << log;
    EXPECT_NE(log.find("size = 5000, writesize = 5000, link = 0"), std::string::npos) << log;

    // Asking again gives the same descriptor, not a second copy.
    const zp::OpenedFileInfo again = front()->getOpenedFile("sounds/a.mp3");
    EXPECT_EQ(again.fd, info.fd);
    EXPECT_EQ(again.path, info.path);

    const zp::OpenedFileInfo missing = front()->getOpenedFile("sounds/none.mp3");
    EXPECT_EQ(missing.fd, -1);
    EXPECT_EQ(missing.start, 0);
    EXPECT_EQ(missing.length, 0);
    EXPECT_EQ(missing.file, nullptr);
    // An empty member counts as missing here too, although isFileExist finds it.
    EXPECT_EQ(front()->getOpenedFile("zero.txt").fd, -1);
    EXPECT_EQ(filesIn(_writable.path()), 0u);
}

TEST_F(FileUtilsTest, TemporaryCopiesNeverReplaceFilesInTheWritablePath) {
    // These are the very names a copy of the package and of its member would take; creating either
    // by overwriting would destroy the contents set here.
    writeFile(_writable / "001.zpk", "precious");
    writeFile(_writable / "shared.txt", "mine");
    front()->addZpkFile("001.zpk");
    EXPECT_GE(front()->getOpenedFile("shared.txt").fd, 0);
    EXPECT_EQ(readFile(_writable / "001.zpk"), "precious");
    EXPECT_EQ(readFile(_writable / "shared.txt"), "mine");
}

TEST_F(FileUtilsTest, PackagesInSubfoldersMountUnderTheirName) {
    writeFile(_assets / "res/plugins.zpk", build(Layout(), {{"plugin.cfg", "on"}}));
    front()->addZpkFile("res/plugins.zpk");
    // The whole relative path is the package's name, both in the list and when a member is asked
    // for by package.
    EXPECT_EQ(front()->getZpkPaths(), std::vector<std::string>{"res/plugins.zpk"});
    EXPECT_EQ(front()->getFileData("res/plugins.zpk", "plugin.cfg"), "on");
}

// The texture loader reads members on its own thread while the main thread mounts: every
// read sees either no package or a whole one, and the search order stays intact.
TEST_F(FileUtilsTest, MountingWhileAnotherThreadReads) {
    const int count = 64;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Each package holds one member whose text repeats its number, so data from the wrong
        // package is recognisable: m5.txt may only read "member 5".
        writeFile(_assets / ("p" + n + ".zpk"), build(Layout(), {{"m" + n + ".txt", "member " + n}}));
    }
    std::atomic<bool> mounted{false};
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        while (!mounted) {
            for (int i = 0; i < count; ++i) {
                const std::string n = std::to_string(i);
                const std::string data = front()->getFileData("m" + n + ".txt");
                // Empty is allowed, as the package may not be mounted yet; any other text means a
                // mixed-up or partial read.
                if (!data.empty() && data != "member " + n) ++wrong;
                // The order matters: packages are only added, so a member seen to exist must have
                // a size afterwards. Asking for the size first would let a mount slip in between
                // and count a false error.
                if (front()->isFileExist("m" + n + ".txt") && front()->getFileSize("m" + n + ".txt") == 0) ++wrong;
            }
            if (front()->getZpkPaths().size() > static_cast<size_t>(count)) ++wrong;
        }
    });
    for (int i = 0; i < count; ++i) front()->addZpkFile("p" + std::to_string(i) + ".zpk");
    // Ends the reader's loop once every mount is done. The join must come before the results are
    // checked and before the locals captured by reference go away.
    mounted = true;
    reader.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(front()->getZpkPaths().size(), static_cast<size_t>(count));
    EXPECT_EQ(front()->getFileData("m" + std::to_string(count - 1) + ".txt"), "member " + std::to_string(count - 1));
}
