// Stored settings on a real file in a temporary writable folder: defaults on a fresh install,
// values across a simulated restart, a crash between writing and renaming, stale and damaged
// files, and text values holding every byte but NUL.
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/files/FileUtils.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
using testing_support::TempFolder;

namespace {

// What the game stores: scrambled JSON, so control bytes, "<", "&" and bytes above 0x7F.
std::string scrambledText() {
    // The loop appends the 255 byte values from 1 to 255 and leaves out 0; seven more characters
    // follow, so the text is 262 bytes long. Markup characters and control bytes thus appear both
    // in sequence and side by side.
    std::string s;
    for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
    return s + "<&>\"'\x01\x7f";
}

// Each test gets its own folder, but UserDefault and FileUtils are singletons that outlive the
// test. SetUp therefore has to point both at the new folder, or values set by one test would show
// up in the next.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path has to be set before the reload below, because the reload reads whichever file
        // the current writable folder holds.
        FileUtils::getInstance()->setWritablePath(dir.path());
        UserDefault::setBeforeRenameHookForTesting(nullptr);
        UserDefault::reloadForTesting();
    }
    // A hook left in place would fire inside the flush of a later test.
    void TearDown() override { UserDefault::setBeforeRenameHookForTesting(nullptr); }

    std::string file() const { return dir / "UserDefault.xml"; }
    // The temporary file sits in the same folder as the final one, so the rename stays on one file
    // system, where POSIX replaces the target in a single step.
    std::string tempFile() const { return dir / "UserDefault.xml.tmp"; }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    TempFolder dir;
    // Fetched once and used again after each reload, so reloadForTesting has to refresh this same
    // object; replacing it would leave the pointer dangling.
    UserDefault* ud = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, FreshInstallReadsDefaults) {
    EXPECT_FALSE(exists(file()));
    // The calls with one argument check the built-in defaults (false, 0, 0.0 and the empty
    // string), the others check that the caller's default comes back. No key here has been set.
    EXPECT_FALSE(ud->getBoolForKey("b"));
    EXPECT_TRUE(ud->getBoolForKey("b", true));
    EXPECT_EQ(ud->getIntegerForKey("i"), 0);
    EXPECT_EQ(ud->getIntegerForKey("FTUE_KEY_3", -1), -1);
    EXPECT_EQ(ud->getFloatForKey("f"), 0.0f);
    EXPECT_EQ(ud->getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_EQ(ud->getDoubleForKey("d"), 0.0);
    EXPECT_EQ(ud->getDoubleForKey("d", 2.5), 2.5);
    EXPECT_EQ(ud->getStringForKey("s"), "");
    EXPECT_EQ(ud->getStringForKey("s", "dflt"), "dflt");
}

TEST_F(UserDefaultTest, FlushedValuesSurviveARestart) {
    ud->setBoolForKey("on", true);
    ud->setBoolForKey("off", false);
    ud->setIntegerForKey("min", INT_MIN);
    ud->setIntegerForKey("max", INT_MAX);
    // 0.1f has no exact binary form and the checks below compare with plain equality, so the
    // stored text needs enough digits to restore the same bits: up to 9 significant ones for a
    // float and 17 for a double.
    ud->setFloatForKey("tenth", 0.1f);
    ud->setFloatForKey("tiny", FLT_MIN);
    ud->setDoubleForKey("third", 1.0 / 3.0);
    ud->setDoubleForKey("huge", -1e300);
    ud->setStringForKey("TY_2", scrambledText());
    // Keys have to be escaped like values. The space after \x01 in the literal matters: it ends
    // the hex escape, which would otherwise swallow the "b" of "bytes".
    ud->setStringForKey("key with <spaces> & \x01 bytes", "v");
    ASSERT_TRUE(ud->flush());
    ASSERT_TRUE(exists(file()));
    EXPECT_FALSE(exists(tempFile()));

    UserDefault::reloadForTesting();
    EXPECT_TRUE(ud->getBoolForKey("on"));
    // The default is the opposite of the stored value, so a lost key would read as true and fail
    // the check.
    EXPECT_FALSE(ud->getBoolForKey("off", true));
    EXPECT_EQ(ud->getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(ud->getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(ud->getFloatForKey("tenth"), 0.1f);
    EXPECT_EQ(ud->getFloatForKey("tiny"), FLT_MIN);
    EXPECT_EQ(ud->getDoubleForKey("third"), 1.0 / 3.0);
    EXPECT_EQ(ud->getDoubleForKey("huge"), -1e300);
    EXPECT_EQ(ud->getStringForKey("TY_2"), scrambledText());
    EXPECT_EQ(ud->getStringForKey("key with <spaces> & \x01 bytes"), "v");
}

TEST_F(UserDefaultTest, ValuesSetAfterTheLastFlushAreLostOnRestart) {
    ud->setIntegerForKey("kept", 1);
    ud->setStringForKey("deleted", "x");
    ASSERT_TRUE(ud->flush());
    // Setters and deletes change only the values in memory. The reload goes back to the file, so
    // "kept" returns from 2 to 1 and "deleted" reappears as "x".
    ud->setIntegerForKey("kept", 2);
    ud->setIntegerForKey("unsaved", 3);
    ud->deleteValueForKey("deleted");
    EXPECT_EQ(ud->getStringForKey("deleted", "gone"), "gone");

    UserDefault::reloadForTesting();
    EXPECT_EQ(ud->getIntegerForKey("kept"), 1);
    EXPECT_EQ(ud->getIntegerForKey("unsaved", -1), -1);
    EXPECT_EQ(ud->getStringForKey("deleted"), "x");

    // The same delete, this time followed by a flush, has to last across the reload.
    ud->deleteValueForKey("deleted");
    ASSERT_TRUE(ud->flush());
    UserDefault::reloadForTesting();
    EXPECT_EQ(ud->getStringForKey("deleted", "gone"), "gone");
}

TEST_F(UserDefaultTest, TextValuesRoundTripEveryByteButNul) {
    std::string random;
    // A generator with a fixed seed yields the same bytes on each run, so a failure can be
    // repeated. Unsigned arithmetic wraps by definition, and the byte is taken from bits 16 to 23
    // because the low bits of such a generator repeat after short cycles.
    unsigned state = 12345;
    while (random.size() < 100000) {
        state = state * 1103515245u + 12345u;
        char c = static_cast<char>(state >> 16);
        if (c != '\0') random += c;
    }
    // Each value is something an XML round trip can spoil: outer and inner spaces, line ends that
    // a parser turns into "\n", markup, bytes that are not valid UTF-8, and "&amp;", which has to
    // come back as five characters and not as "&".
    const std::vector<std::string> values = {
        "",
        " padded  ",
        "  two  inner  spaces ",
        "tab\there",
        "lines\r\n\nend\n",
        "\x7f",
        "<a&b>\"'",
        "]]>",
        "\xff\xfe\x80",
        "\xc3\x28 invalid utf-8",
        "\xe4\xb8\xad\xe6\x96\x87",
        "&amp;",
        random,
    };
    // All values share one document, so a single badly escaped one could also damage its
    // neighbours.
    for (size_t i = 0; i < values.size(); ++i) ud->setStringForKey("v" + std::to_string(i), values[i]);
    ASSERT_TRUE(ud->flush());
    UserDefault::reloadForTesting();
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        // The default "missing" tells a stored empty string, as in v0, from a key that was lost.
        EXPECT_EQ(ud->getStringForKey("v" + std::to_string(i), "missing"), values[i]);
    }
}

// The file stays well-formed XML of printable ASCII whatever the values hold.
TEST_F(UserDefaultTest, FileIsPlainXmlInTheWritableFolder) {
    ud->setStringForKey("TY_2", scrambledText());
    ud->setIntegerForKey("SoundKeyTY_2", -1);
    ASSERT_TRUE(ud->flush());
    const std::string bytes = TempFolder::read(file());
    for (char c : bytes) {
        // A byte above 0x7F fails whether char is signed (it is negative, so below 0x20) or
        // unsigned (it is above 0x7E). The cast makes the message print it as 128 to 255.
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E)) << "byte " << int(static_cast<unsigned char>(c));
    }
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(bytes.data(), bytes.size()), tinyxml2::XML_SUCCESS);
    ASSERT_STREQ(doc.RootElement()->Name(), "userDefaultRoot");
    int items = 0;
    // Counts the items to show that the file holds one element per key and nothing carried over
    // from another test.
    for (auto* e = doc.RootElement()->FirstChildElement("item"); e; e = e->NextSiblingElement("item"))
        ++items;
    EXPECT_EQ(items, 2);
}

// The child process sets new values and dies inside flush(), after the temporary file is
// written and synced but before the rename.
TEST_F(UserDefaultTest, CrashBetweenWriteAndRenameKeepsTheOldFile) {
    ud->setStringForKey("TY_2", "old\x01value");
    ud->setIntegerForKey("count", 1);
    ASSERT_TRUE(ud->flush());
    const std::string oldBytes = TempFolder::read(file());

    // The statement runs in a child process, so its new values and its hook do not reach the
    // parent's UserDefault. The hook leaves through _exit, which skips exit handlers and
    // destructors as a crash would. If flush returned without calling the hook, the child would
    // not exit with code 3 and the test would fail.
    EXPECT_EXIT(
        {
            ud->setStringForKey("TY_2", scrambledText());
            ud->setIntegerForKey("count", 2);
            UserDefault::setBeforeRenameHookForTesting([] { ::_exit(3); });
            ud->flush();
        },
        ::testing::ExitedWithCode(3), "");

    // The crash left the new document in the temporary file only.
    ASSERT_TRUE(exists(tempFile()));
    EXPECT_EQ(TempFolder::read(file()), oldBytes);

    // The parent still has the old values in memory, so only a reload shows what the file gives
    // after the crash.
    UserDefault::reloadForTesting();
    EXPECT_EQ(ud->getStringForKey("TY_2"), "old\x01value");
    EXPECT_EQ(ud->getIntegerForKey("count"), 1);

    // The next flush replaces the stale temporary file and lands.
    ud->setStringForKey("TY_2", scrambledText());
    ASSERT_TRUE(ud->flush());
    EXPECT_FALSE(exists(tempFile()));
    UserDefault::reloadForTesting();
    EXPECT_EQ(ud->getStringForKey("TY_2"), scrambledText());
}

TEST_F(UserDefaultTest, StaleTemporaryFileIsIgnored) {
    ud->setStringForKey("k", "saved");
    ASSERT_TRUE(ud->flush());
    // The leftover names the same key and breaks off inside the value, so reading it in place of
    // the real file would not give "saved".
    dir.write("UserDefault.xml.tmp", "<userDefaultRoot><item key=\"k\" value=\"from a half-wri");
    UserDefault::reloadForTesting();
    EXPECT_EQ(ud->getStringForKey("k"), "saved");
    // Nothing was set since the reload, yet this flush still has to clear the leftover away.
    ASSERT_TRUE(ud->flush());
    EXPECT_FALSE(exists(tempFile()));
}

TEST_F(UserDefaultTest, DamagedFileReadsAsEmptyAndIsReplacedByTheNextFlush) {
    // Three kinds of damage: text that does not parse, well-formed XML under another root, and an
    // empty file. The second holds an item for "k", so a reader that skipped the root check would
    // return "v".
    for (const char* damaged : {"garbage <", "<otherRoot><item key=\"k\" value=\"v\"/></otherRoot>", ""}) {
        SCOPED_TRACE(damaged);
        dir.write("UserDefault.xml", damaged);
        UserDefault::reloadForTesting();
        EXPECT_EQ(ud->getStringForKey("k", "default"), "default");
    }
    ud->setStringForKey("k", "new");
    ASSERT_TRUE(ud->flush());
    UserDefault::reloadForTesting();
    EXPECT_EQ(ud->getStringForKey("k"), "new");
}

TEST_F(UserDefaultTest, TextOfAnotherKindReadsTheDefault) {
    ud->setStringForKey("word", "abc");
    ud->setStringForKey("one", "1");
    ud->setStringForKey("partly", "12abc");
    EXPECT_EQ(ud->getIntegerForKey("word", 7), 7);
    // The whole text has to be a number: "12abc" gives the default 7, not 12.
    EXPECT_EQ(ud->getIntegerForKey("partly", 7), 7);
    EXPECT_EQ(ud->getIntegerForKey("one"), 1);
    // "1" is not accepted as a bool. Asking with both defaults proves it, since each call gets its
    // own default back.
    EXPECT_TRUE(ud->getBoolForKey("one", true));
    EXPECT_FALSE(ud->getBoolForKey("one", false));
    EXPECT_EQ(ud->getDoubleForKey("word", 0.5), 0.5);
    ud->setBoolForKey("flag", true);
    // A bool is kept as the text "true", so the string getter can read it.
    EXPECT_EQ(ud->getStringForKey("flag"), "true");
}

TEST_F(UserDefaultTest, FailedFlushReportsFalseAndKeepsTheOldFile) {
    ud->setStringForKey("k", "old");
    ASSERT_TRUE(ud->flush());
    // The writable folder now lies below a plain file, so nothing can be created there.
    const std::string blocker = dir.write("blocker", "");
    // Creating anything below a plain file fails for root too, which a folder without write
    // permission would not guarantee.
    FileUtils::getInstance()->setWritablePath(blocker + "/sub");
    ud->setStringForKey("k", "new");
    EXPECT_FALSE(ud->flush());
    // The path has to go back before the reload, which would otherwise look for the file below the
    // blocker.
    FileUtils::getInstance()->setWritablePath(dir.path());
    UserDefault::reloadForTesting();
    EXPECT_EQ(ud->getStringForKey("k"), "old");
}

} // namespace

namespace {

// With no folder given, the engine writes into a folder of its own that nobody could have
// made beforehand: a link planted at a name derived from the process id is never followed.
TEST(WritableFolderTest, FallbackFolderIsNewPrivateAndNotPlanted) {
    ::unsetenv("ENGINE_WRITABLE_PATH");
    namespace fs = std::filesystem;
    // Target of the planted link; anything written through the link would land here.
    TempFolder elsewhere;
    const fs::path planted = fs::temp_directory_path() / ("engine-writable-" + std::to_string(getpid()));
    std::error_code ec;
    // A leftover from an earlier process with the same id would make create_directory_symlink
    // throw. On a link, remove_all deletes the link itself and not its target.
    fs::remove_all(planted, ec);
    fs::create_directory_symlink(elsewhere.path(), planted);

    const std::string writable = FileUtils::getInstance()->getWritablePath();
    ASSERT_FALSE(writable.empty());
    EXPECT_EQ(writable.back(), '/');
    // The path ends in a slash, so parent_path drops only the empty last part: "/tmp/x/" becomes
    // "/tmp/x".
    const fs::path folder = fs::path(writable).parent_path();
    // Both sides are resolved through links, so the check compares real locations and not just
    // names.
    EXPECT_NE(fs::weakly_canonical(folder), fs::weakly_canonical(planted));
    EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(folder.filename().string().rfind("engine-writable-", 0), 0u) << folder;
    EXPECT_FALSE(fs::is_symlink(folder));
    // lstat describes the entry itself, where stat would follow a link and report on its target.
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), writable) << "made once";

    UserDefault::reloadForTesting();
    UserDefault::getInstance()->setStringForKey("k", "v");
    EXPECT_TRUE(UserDefault::getInstance()->flush());
    EXPECT_TRUE(fs::exists(folder / "UserDefault.xml"));
    EXPECT_TRUE(fs::is_empty(elsewhere.path())) << "nothing went through the planted link";

    fs::remove(planted, ec);
    fs::remove_all(folder, ec);
}

} // namespace
