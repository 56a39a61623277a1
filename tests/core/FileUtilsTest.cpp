// The file service's look-ups without a Java side: packages first, then the assets, then
// absolute paths; search paths, resolutions and the full-path cache; and the engine's file
// service forwarding to it. Packages are made by the package writer and mounted from the
// assets as the start does.
#include "core/FileUtils.h"
#include "core/android/FileUtilsAndroid.h"
#include "core/zp/FileUtils.h"
#include "platform/android/AssetManager.h"
#include "platform/android/Log.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Sprite.h"
#include "tests/core/CoreFiles.h"

#include <gtest/gtest.h>

#include <thread>
#include <unistd.h>

namespace {

using Strings = std::vector<std::string>;

// The tests ask three singletons for files: the kelvo service, the engine's service forwarding to
// it, and the zp package front. They share one state (mounted packages, search paths, resolutions
// and the full-path cache), so a change made through one shows through the others. SetUp fills an
// assets folder and mounts two packages before each test. Tests then add files, change settings or
// purge the cache, and compare full paths, bytes and sizes. SearchPathsAndResolutionsKeepTheirForm
// expects the default settings at its start, so nothing an earlier test set may carry over.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kelvo::FileUtilsAndroid::installForwarding(); // as loading the library does
        kelvo::FileUtilsAndroid::setAssetManager(ndk::assetManagerForFolder(sample.assets()));
        sample.asset("shared.txt", "from the assets");
        sample.asset("only-asset.txt", "asset bytes");
        sample.asset("empty.txt", "");
        sample.asset("ui/Game.csb", "layout");
        // shared.txt exists three times with different text, in the assets and in both packages,
        // so the bytes read tell which source answered.
        sample.package("001.zpk", {{"shared.txt", "from one"}, {"pkg/only1.txt", std::string(10000, 'x')}});
        sample.package("002.zpk", {{"shared.txt", "from two"}, {"pkg/only2.txt", "second"}});
        // The mount order decides who wins: 001.zpk comes first, so shared.txt reads "from one"
        // until that package is unmounted.
        zp::FileUtils::getInstance()->addZpkFile("001.zpk");
        zp::FileUtils::getInstance()->addZpkFile("002.zpk");
    }

    // Static so that a lambda without captures, such as resolveAll below, can call it from another
    // thread.
    static kelvo::FileUtils* files() { return kelvo::FileUtils::getInstance(); }

    // The test framework builds a new fixture object for each test, so each one writes into its
    // own sample.
    coretest::CoreFiles sample;
};

TEST_F(FileUtilsTest, PackagesFirstThenAssetsThenAbsolutePaths) {
    // The explicit length 3 keeps the zero byte: built from the plain literal, the string would
    // end after "a" and the test could not show that reads are binary.
    const std::string plain = sample.file("plain.bin", std::string("a\0b", 3));
    // Empty data marks a name that must not be found. A file of 0 bytes therefore cannot be a row
    // here; the next test covers it.
    struct Case {
        std::string name;
        std::string fullPath;
        std::string data;
    };
    const Case cases[] = {
        {"shared.txt", "shared.txt", "from one"}, // the first mounted package wins over the asset
        {"SHARED.TXT", "SHARED.TXT", "from one"}, // package names ignore case
        {"pkg/only2.txt", "pkg/only2.txt", "second"},
        {"pkg/only1.txt", "pkg/only1.txt", std::string(10000, 'x')},
        {"only-asset.txt", "assets/only-asset.txt", "asset bytes"},
        {"assets/only-asset.txt", "assets/only-asset.txt", "asset bytes"}, // counts as absolute
        {"ui/../only-asset.txt", "assets/only-asset.txt", "asset bytes"},
        {"ui/Game.csb", "assets/ui/Game.csb", "layout"},
        {"../only-asset.txt", "", ""}, // not normalised: no asset lies outside the assets
        {plain, plain, std::string("a\0b", 3)},
        {"missing.txt", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files()->fullPathForFilename(c.name), c.fullPath);
        EXPECT_EQ(files()->getFileData(c.name), c.data);
        EXPECT_EQ(files()->isFileExist(c.name), !c.data.empty());
        if (c.data.empty()) {
            // Only the sign is checked, because a miss does not have one fixed answer: an absolute
            // path that is gone gives -1, as the next test shows.
            EXPECT_LE(files()->getFileSize(c.name), 0);
            continue;
        }
        // This has to hold before the read, since the buffer below is sized from the expected data
        // and not from the file.
        ASSERT_EQ(files()->getFileSize(c.name), static_cast<long>(c.data.size()));
        std::string buffer(c.data.size(), '\0');
        // The size passed in is the room in the buffer. Room for exactly the file is enough: "from
        // one" needs 8 bytes, with none kept for a terminator.
        unsigned int size = static_cast<unsigned int>(buffer.size());
        EXPECT_EQ(files()->readFile(c.name, &buffer[0], size), c.data.size());
        EXPECT_EQ(buffer, c.data);
        EXPECT_EQ(size, c.data.size());
    }
}

TEST_F(FileUtilsTest, MissingFilesNeverReadAsFound) {
    // An absolute path that cannot be examined answers -1: every reader takes it as missing.
    const std::string missing = sample.files() + "/gone.bin";
    // An absolute path comes back unchanged even when nothing is there, so a full path that is not
    // empty does not prove that the file exists.
    EXPECT_EQ(files()->fullPathForFilename(missing), missing);
    EXPECT_EQ(files()->getFileSize(missing), -1);
    EXPECT_EQ(files()->getFileDataNormal(missing), "");
    EXPECT_FALSE(files()->isFileExist(missing));

    engine::FileUtils* engineFiles = engine::FileUtils::getInstance();
    // The old text shows that a failed read empties the caller's string instead of leaving earlier
    // contents to be taken for the file's.
    std::string out = "stale";
    EXPECT_EQ(engineFiles->getContents(missing, out), engine::FileUtils::Status::NotExists);
    EXPECT_EQ(out, "");
    EXPECT_EQ(engineFiles->getFileSize(missing), -1);
    EXPECT_EQ(engineFiles->getContents("missing.txt", out), engine::FileUtils::Status::NotExists);
    EXPECT_EQ(engineFiles->getContents("", out), engine::FileUtils::Status::NotExists);
    // A file of 0 bytes is there, but the engine has nothing to read from it.
    EXPECT_EQ(engineFiles->getFileSize("empty.txt"), 0);
    EXPECT_EQ(engineFiles->getContents("empty.txt", out), engine::FileUtils::Status::NotExists);
}

TEST_F(FileUtilsTest, AReadThatDoesNotFitLeavesTheBufferAlone) {
    const std::string plain = sample.file("five.txt", "12345");
    // One name for each kind of storage: an asset of 11 bytes, a plain file of 5 and a package
    // member of 6. All are longer than the 4 bytes offered, the plain file by just one.
    for (const std::string& name : {std::string("only-asset.txt"), plain, std::string("pkg/only2.txt")}) {
        SCOPED_TRACE(name);
        std::string buffer(4, '-');
        unsigned int size = 4;
        // A short buffer gives 0 and not the first 4 bytes, so a caller can't mistake a part for
        // the whole file.
        EXPECT_EQ(files()->readFile(name, &buffer[0], size), 0u);
        EXPECT_EQ(buffer, "----");
        EXPECT_EQ(size, 4u);
    }
}

TEST_F(FileUtilsTest, TheEngineReadsAndMountsThroughTheFileService) {
    engine::FileUtils* engineFiles = engine::FileUtils::getInstance();
    std::string out;
    // The same name gives the same winner as a direct call to the file service: the first package,
    // ahead of the second one and the asset.
    EXPECT_EQ(engineFiles->getContents("shared.txt", out), engine::FileUtils::Status::OK);
    EXPECT_EQ(out, "from one");
    EXPECT_EQ(engineFiles->getStringFromFile("ui/Game.csb"), "layout");
    EXPECT_EQ(engineFiles->fullPathForFilename("ui/Game.csb"), "assets/ui/Game.csb");
    EXPECT_TRUE(engineFiles->isFileExist("pkg/only1.txt"));
    EXPECT_EQ(engineFiles->getFileSize("pkg/only1.txt"), 10000);

    // Package operations reach the package front.
    sample.package("003.zpk", {{"third.txt", "three"}});
    engineFiles->addZpkFile("003.zpk");
    // A package added later goes to the end of the list, so it can't hide members of those mounted
    // before it.
    EXPECT_EQ(engineFiles->getZpkPaths(), (Strings{"001.zpk", "002.zpk", "003.zpk"}));
    EXPECT_EQ(engineFiles->getStringFromFile("third.txt"), "three");
    // Setting the list replaces it. With 001.zpk gone, the next package holding shared.txt
    // answers, still ahead of the asset.
    engineFiles->setZpkPaths({"002.zpk"});
    EXPECT_EQ(engineFiles->getStringFromFile("shared.txt"), "from two");

    // Search-path changes go to the file service first.
    sample.asset("res/only-res.txt", "res");
    // A relative path is placed under the assets and given a closing slash, and "assets/" is
    // appended because the list lacks it.
    engineFiles->setSearchPaths({"res"});
    EXPECT_EQ(files()->getSearchPaths(), (Strings{"assets/res/", "assets/"}));
    // An absolute path is kept as it is, and true puts it in front. The read below then misses in
    // /sd/ and goes on to assets/res/.
    engineFiles->addSearchPath("/sd/", true);
    EXPECT_EQ(files()->getSearchPaths(), (Strings{"/sd/", "assets/res/", "assets/"}));
    EXPECT_EQ(engineFiles->getStringFromFile("only-res.txt"), "res");
}

// The engine keeps no search settings or directory answers of its own: it asks this service.
TEST_F(FileUtilsTest, TheEngineAsksTheFileServiceForSearchSettingsAndDirectories) {
    engine::FileUtils* engineFiles = engine::FileUtils::getInstance();
    sample.asset("res/ui/hd/a.png", "res hd");
    sample.asset("onlydirs/x/y.txt", "y");

    files()->setSearchPaths({"res"}); // set on this side: the engine sees it
    EXPECT_EQ(engineFiles->getSearchPaths(), (Strings{"assets/res/", "assets/"}));
    engineFiles->addSearchPath("/sd/", true);
    EXPECT_EQ(engineFiles->getSearchPaths(), files()->getSearchPaths());
    // The literal list is needed as well: the comparison above would also pass if both sides gave
    // the same wrong answer.
    EXPECT_EQ(engineFiles->getSearchPaths(), (Strings{"/sd/", "assets/res/", "assets/"}));

    engineFiles->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(files()->getSearchResolutionsOrder(), (Strings{"hd/", ""}));
    EXPECT_EQ(engineFiles->getSearchResolutionsOrder(), (Strings{"hd/", ""}));
    // Both settings must work together for this name: /sd/ has no such file, then assets/res/ with
    // hd/ gives assets/res/ui/hd/a.png.
    EXPECT_EQ(engineFiles->getStringFromFile("ui/a.png"), "res hd");

    // Asset folders count when they list a file, as this service answers.
    const std::pair<std::string, bool> folders[] = {
        {"ui", true}, {"assets/ui", true}, {"onlydirs", false}, {"onlydirs/x", true}, {"nothing", false},
        {sample.files(), true}};
    for (const auto& [path, exists] : folders) {
        SCOPED_TRACE(path);
        EXPECT_EQ(engineFiles->isDirectoryExist(path), exists);
    }
}

// The prefix read that picture sizes use: the first bytes of a member, an asset or a file,
// and through the engine a sprite sized from a picture in a package.
TEST_F(FileUtilsTest, PrefixReadsReachPackagesAssetsAndFiles) {
    // The length 24 is given because the literal holds zero bytes. It covers the 8-byte signature,
    // chunk length, chunk type, width and height; 0x50 and 0x28 make the picture 80 by 40.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x50\0\0\0\x28", 24);
    // The second member is compressed, in chunks of 4 KiB.
    sample.package("003.zpk", {{"pic/plain.png", png + std::string(9000, 'a')},
                               {"pic/packed.png", png + std::string(9000, 'b')}});
    zp::FileUtils::getInstance()->addZpkFile("003.zpk");
    sample.asset("pic/asset.png", png + "asset");
    const std::string plain = sample.file("pic.png", png + "file");
    // Each package picture is 9,024 bytes, which spans three chunks of 4 KiB when packed, while
    // the 24 bytes asked for lie in the first.
    for (const std::string& name : {std::string("pic/plain.png"), std::string("pic/packed.png"),
                                    std::string("pic/asset.png"), plain}) {
        SCOPED_TRACE(name);
        char buffer[24] = {};
        EXPECT_EQ(files()->readFilePrefix(name, buffer, sizeof buffer), 24u);
        EXPECT_EQ(std::string(buffer, 24), png);
        std::string out;
        EXPECT_EQ(engine::FileUtils::getInstance()->getContentsPrefix(name, 10, out), engine::FileUtils::Status::OK);
        // The engine's prefix read returns exactly the 10 bytes asked for, although each of these
        // files is longer.
        EXPECT_EQ(out, png.substr(0, 10));
    }
    char buffer[64] = {};
    // The result is the number of bytes really read, so callers must check it before they use the
    // buffer up to its full size.
    EXPECT_EQ(files()->readFilePrefix("shared.txt", buffer, sizeof buffer), 8u); // shorter than asked
    EXPECT_EQ(std::string(buffer, 8), "from one");
    EXPECT_EQ(files()->readFilePrefix("missing.png", buffer, sizeof buffer), 0u);
    std::string out;
    EXPECT_EQ(engine::FileUtils::getInstance()->getContentsPrefix("missing.png", 8, out),
              engine::FileUtils::Status::NotExists);

    // After the 24 header bytes the member holds only filler, so the size of 80 by 40 has to come
    // from the prefix and not from a decoded picture.
    engine::Sprite* sprite = engine::Sprite::create("pic/packed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(80, 40));
    // The pool is cleared last because the sprite must not be used once the pool has let go of it.
    engine::AutoreleasePool::getInstance()->clear();
}

TEST_F(FileUtilsTest, SearchPathsAndResolutionsKeepTheirForm) {
    EXPECT_EQ(files()->getSearchPaths(), Strings{"assets/"});
    // The single empty entry stands for the name as given, without a resolution folder.
    EXPECT_EQ(files()->getSearchResolutionsOrder(), Strings{""});

    files()->setSearchPaths({"res"});
    EXPECT_EQ(files()->getSearchPaths(), (Strings{"assets/res/", "assets/"}));
    // "assets/" is already in this list, so it keeps its place in the middle and is not appended a
    // second time.
    files()->setSearchPaths({"/data/x", "assets/", "hd/"});
    EXPECT_EQ(files()->getSearchPaths(), (Strings{"/data/x/", "assets/", "assets/hd/"}));
    files()->addSearchPath("front", true);
    // Without the flag the path goes to the very end, even behind "assets/".
    files()->addSearchPath("back/");
    EXPECT_EQ(files()->getSearchPaths(),
              (Strings{"assets/front/", "/data/x/", "assets/", "assets/hd/", "assets/back/"}));

    // The empty entry is added last, which leaves the plain name as the fallback after all
    // resolution folders.
    files()->setSearchResolutionsOrder({"hd", "sd/"});
    EXPECT_EQ(files()->getSearchResolutionsOrder(), (Strings{"hd/", "sd/", ""}));
    files()->addSearchResolutionsOrder("xhd", true);
    EXPECT_EQ(files()->getSearchResolutionsOrder(), (Strings{"xhd/", "hd/", "sd/", ""}));
}

TEST_F(FileUtilsTest, LookUpTriesEachSearchPathThenEachResolution) {
    sample.asset("res/ui/hd/a.png", "res hd");
    sample.asset("ui/hd/a.png", "root hd");
    sample.asset("ui/a.png", "root");
    sample.asset("ui/b.png", "root b");
    files()->setSearchPaths({"res"});
    files()->setSearchResolutionsOrder({"hd"});
    // The resolution folder goes between the name's own folder and the file: "ui/a.png" with hd/
    // becomes ui/hd/a.png under each search path.
    EXPECT_EQ(files()->fullPathForFilename("ui/a.png"), "assets/res/ui/hd/a.png");
    // This is the fourth and last try, after assets/res/ui/hd/b.png, assets/res/ui/b.png and
    // assets/ui/hd/b.png.
    EXPECT_EQ(files()->fullPathForFilename("ui/b.png"), "assets/ui/b.png");
    EXPECT_EQ(files()->getFileData("ui/b.png"), "root b");

    // An empty list still leaves the assets root to search, so the copy under res/ is out of reach
    // but the root's hd copy is found.
    files()->setSearchPaths({});
    EXPECT_EQ(files()->fullPathForFilename("ui/a.png"), "assets/ui/hd/a.png");
    // The name was just resolved to its hd copy, so the next line also needs the change of order
    // to drop that cached path.
    files()->setSearchResolutionsOrder({});
    EXPECT_EQ(files()->fullPathForFilename("ui/a.png"), "assets/ui/a.png");
}

TEST_F(FileUtilsTest, FoundPathsAreCachedUntilPurgedAndMissesAreNot) {
    sample.asset("res/a.txt", "res");
    sample.asset("a.txt", "root");
    files()->setSearchPaths({"res"});
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), "assets/res/a.txt");

    // Removed behind the service's back: a cached path is given out without a look at the disk, so
    // it can name a file that is gone.
    std::filesystem::remove(sample.assets() + "/res/a.txt");
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), "assets/res/a.txt"); // the cache answers
    files()->addSearchPath("other");                                      // adding keeps the cache
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), "assets/res/a.txt");
    files()->purgeCachedEntries();
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), "assets/a.txt");

    // If this miss were remembered, the file made on the next line would stay hidden until a
    // purge.
    EXPECT_EQ(files()->fullPathForFilename("late.txt"), "");
    sample.asset("late.txt", "late");
    EXPECT_EQ(files()->fullPathForFilename("late.txt"), "assets/late.txt");

    // This copy ranks higher than the cached assets/late.txt, so it can only be found once the
    // cache has been emptied.
    sample.asset("res/late.txt", "res late");
    files()->setSearchPaths({"res"}); // replacing the list empties the cache
    EXPECT_EQ(files()->fullPathForFilename("late.txt"), "assets/res/late.txt");
}

TEST_F(FileUtilsTest, NamesResolveFromSeveralThreadsAtOnce) {
    constexpr int kNames = 300;
    for (int i = 0; i < kNames; i++) sample.asset("many/" + std::to_string(i) + ".txt", std::to_string(i));
    // Each thread counts its wrong answers in its own slot, so the counters need no lock. The
    // three starting points lie 100 names apart, which makes the threads work on different names
    // at the same time.
    auto resolveAll = [](int offset, int* wrong) {
        for (int round = 0; round < 3; round++) {
            for (int k = 0; k < kNames; k++) {
                const int i = (k + offset) % kNames;
                const std::string name = "many/" + std::to_string(i) + ".txt";
                if (files()->fullPathForFilename(name) != "assets/" + name) ++*wrong;
                if (files()->getFileData(name) != std::to_string(i)) ++*wrong;
            }
            // The purge hits the other threads in the middle of their look-ups; their answers must
            // stay right whether or not the cache holds the name.
            files()->purgeCachedEntries();
        }
    };
    int wrong[3] = {};
    std::thread loader(resolveAll, 100, &wrong[1]);
    std::thread other(resolveAll, 200, &wrong[2]);
    // The test's own thread is the third one, so the main thread competes with the two workers.
    resolveAll(0, &wrong[0]);
    // Both joins must come before the counters are read, since the workers write to them until
    // they end.
    loader.join();
    other.join();
    EXPECT_EQ(wrong[0] + wrong[1] + wrong[2], 0);
}

TEST_F(FileUtilsTest, MembersOpenAsDescriptorsFromSeveralThreadsAtOnce) {
    // The sound loader asks for members on its own thread while the main thread does too.
    std::vector<std::pair<std::string, std::string>> members;
    // Lengths run from 3000 to 3039 and letters repeat after 26, so no two members are equal:
    // members 0 and 26 are both all 'a' but differ by 26 bytes.
    for (int i = 0; i < 40; i++)
        members.emplace_back("sfx/" + std::to_string(i) + ".mp3", std::string(3000 + i, 'a' + i % 26));
    sample.package("sounds.zpk", members);
    zp::FileUtils::getInstance()->addZpkFile("sounds.zpk");

    // Each thread fills its own vector, and the member list is only read, so the package front is
    // what the threads really contend for.
    auto openAll = [&members](std::vector<zp::OpenedFileInfo>* out) {
        for (const auto& member : members)
            out->push_back(zp::FileUtils::getInstance()->getOpenedFile(member.first));
    };
    std::vector<zp::OpenedFileInfo> loader;
    std::vector<zp::OpenedFileInfo> main;
    std::thread sounds(openAll, &loader);
    openAll(&main);
    sounds.join();
    ASSERT_EQ(loader.size(), members.size());
    for (size_t i = 0; i < members.size(); i++) {
        SCOPED_TRACE(members[i].first);
        EXPECT_EQ(loader[i].fd, main[i].fd) << "one descriptor per member";
        ASSERT_GE(main[i].fd, 0);
        std::string bytes(static_cast<size_t>(main[i].length), '\0');
        // The member is a range inside the descriptor's file, given by start and length. pread
        // takes the offset itself and leaves the shared descriptor's position alone.
        ASSERT_EQ(pread(main[i].fd, &bytes[0], bytes.size(), main[i].start), main[i].length);
        EXPECT_EQ(bytes, members[i].second);
    }
}

TEST_F(FileUtilsTest, DirectoriesAmongTheAssetsHoldFiles) {
    sample.asset("onlydirs/x/y.txt", "y");
    EXPECT_TRUE(files()->isDirectoryExist("ui"));
    EXPECT_TRUE(files()->isDirectoryExist("assets/ui"));
    EXPECT_FALSE(files()->isDirectoryExist("onlydirs")); // lists no file
    EXPECT_TRUE(files()->isDirectoryExist("onlydirs/x"));
    EXPECT_FALSE(files()->isDirectoryExist("nothing"));
    EXPECT_TRUE(files()->isDirectoryExist(sample.files()));

    // A folder found is no file, and a file found is no folder, in whichever order asked.
    EXPECT_FALSE(files()->isFileExist("ui"));
    // The folder exists, yet it gets no full path here, since this look-up answers for files only.
    EXPECT_EQ(files()->fullPathForFilename("ui"), "");
    EXPECT_LE(files()->getFileSize("ui"), 0);
    EXPECT_EQ(files()->getFileData("ui"), "");
    EXPECT_EQ(files()->fullPathForFilename("ui/Game.csb"), "assets/ui/Game.csb");
    EXPECT_FALSE(files()->isDirectoryExist("ui/Game.csb"));
    // Asked again after the file look-ups, because a remembered answer of one kind must not
    // replace the other.
    EXPECT_TRUE(files()->isDirectoryExist("ui"));

    // The sink is emptied so that the line looked for can only come from the call that follows,
    // whose result does not matter here.
    ndk::LogSink::clear();
    files()->isDirectoryExist(sample.files());
    const std::string log = ndk::LogSink::text();
    EXPECT_NE(log.find("D/FileLog: find in flash memory dirPath(" + sample.files() + ")"), std::string::npos)
        << log;
}

} // namespace
