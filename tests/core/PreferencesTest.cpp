// The settings store over a real file: typed values across a restart, nested keys, a
// damaged file, and flushes that replace the file whole or not at all.
#include "core/Preferences.h"
#include "tests/core/zp/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void TearDown() override { kelvo::Preferences::setFlushObserverForTesting(nullptr); }
    std::string path() const { return dir / "KelvoPrefs.xml"; }
    // A store as a new start of the process finds it.
    std::unique_ptr<kelvo::Preferences> start() const {
        auto prefs = std::make_unique<kelvo::Preferences>(path());
        prefs->init();
        return prefs;
    }

    zptest::TempDir dir;
};

TEST_F(PreferencesTest, ValuesOfEveryTypeSurviveARestart) {
    auto prefs = start();
    EXPECT_EQ(prefs->getValue<int>("Count", 7), 7);
    EXPECT_EQ(prefs->getValue<std::string>("MMChnl", "none"), "none");
    EXPECT_FALSE(fs::exists(path()));

    const std::string reply = "<response><mm>1</mm>&amp; \"quoted\" 中文</response>";
    EXPECT_TRUE(prefs->setValue<int>("VideoDayOpenNum", -3));
    EXPECT_TRUE(prefs->setValue<long long>("Big", 9007199254740993LL));
    EXPECT_TRUE(prefs->setValue<bool>("UserAgreementAccept", true));
    EXPECT_TRUE(prefs->setValue<std::string>("MMChnl", reply));
    EXPECT_TRUE(prefs->setValue<std::string>("ad.config", "nested"));
    prefs->flush();

    const std::string file = zptest::readFile(path());
    EXPECT_NE(file.find("encoding=\"utf-8\""), std::string::npos) << file;
    EXPECT_NE(file.find("<root><VideoDayOpenNum>-3</VideoDayOpenNum>"), std::string::npos) << file;
    EXPECT_NE(file.find("<UserAgreementAccept>true</UserAgreementAccept>"), std::string::npos) << file;
    EXPECT_NE(file.find("<ad><config>nested</config></ad>"), std::string::npos) << file;
    EXPECT_FALSE(fs::exists(path() + ".tmp"));

    auto again = start();
    EXPECT_EQ(again->getValue<int>("VideoDayOpenNum", 0), -3);
    EXPECT_EQ(again->getValue<long long>("Big", 0), 9007199254740993LL);
    EXPECT_TRUE(again->getValue<bool>("UserAgreementAccept", false));
    EXPECT_EQ(again->getValue<std::string>("MMChnl", ""), reply);
    EXPECT_EQ(again->getValue<std::string>("ad.config", ""), "nested");
    EXPECT_EQ(again->getPathKey("ad.config"), "root.ad.config");
}

TEST_F(PreferencesTest, UnreadableValuesGiveTheDefault) {
    zptest::writeFile(path(), "<?xml version=\"1.0\"?><root><n>abc</n><b>maybe</b><m>12x</m><t>1</t></root>");
    auto prefs = start();
    EXPECT_EQ(prefs->getValue<int>("n", 5), 5);
    EXPECT_EQ(prefs->getValue<int>("m", 5), 5);
    EXPECT_EQ(prefs->getValue<long long>("n", 6), 6);
    EXPECT_TRUE(prefs->getValue<bool>("b", true));
    EXPECT_TRUE(prefs->getValue<bool>("t", false));
    EXPECT_EQ(prefs->getValue<std::string>("n", ""), "abc");
    EXPECT_EQ(prefs->getValue<int>("absent.key", -1), -1);
}

TEST_F(PreferencesTest, ADamagedFileIsRemovedAndEveryKeyReadsItsDefault) {
    auto prefs = start();
    prefs->setValue<std::string>("MMChnl", "reply");
    prefs->flush();
    const std::string whole = zptest::readFile(path());
    zptest::writeFile(path(), whole.substr(0, whole.size() / 2));

    auto damaged = start();
    EXPECT_FALSE(fs::exists(path()));
    EXPECT_EQ(damaged->getValue<std::string>("MMChnl", "default"), "default");
    damaged->setValue<int>("fresh", 1);
    damaged->flush();
    EXPECT_EQ(start()->getValue<int>("fresh", 0), 1);
}

TEST_F(PreferencesTest, OnlyFlushWritesTheFile) {
    auto prefs = start();
    prefs->setValue<int>("a", 1);
    prefs->flush();
    const std::string flushed = zptest::readFile(path());
    prefs->setValue<int>("a", 2);
    prefs->setValue<int>("b", 3);
    EXPECT_EQ(zptest::readFile(path()), flushed);
    EXPECT_EQ(start()->getValue<int>("a", 0), 1);
}

TEST_F(PreferencesTest, AFlushThatCannotCompleteLeavesTheOldFileWhole) {
    auto prefs = start();
    prefs->setValue<std::string>("UserAgreementAccept", "true");
    prefs->flush();
    const std::string flushed = zptest::readFile(path());

    // The temporary file cannot be made: nothing of the new content reaches the store.
    fs::create_directory(path() + ".tmp");
    prefs->setValue<std::string>("MMChnl", std::string(100000, 'r'));
    prefs->flush();
    EXPECT_EQ(zptest::readFile(path()), flushed);
    EXPECT_EQ(start()->getValue<std::string>("UserAgreementAccept", ""), "true");

    // A temporary file left by a flush cut off earlier is simply replaced.
    fs::remove(path() + ".tmp");
    zptest::writeFile(path() + ".tmp", "<root><half");
    prefs->flush();
    EXPECT_EQ(start()->getValue<std::string>("MMChnl", "").size(), 100000u);
    EXPECT_FALSE(fs::exists(path() + ".tmp"));
}

using Step = kelvo::Preferences::FlushStep;

// The child process sets new values and dies inside flush(), after the temporary file is
// written and synced but before the rename: the next start reads the old values, and the
// next flush replaces the stale temporary file.
TEST_F(PreferencesTest, CrashBetweenWriteAndRenameKeepsTheOldFile) {
    auto prefs = start();
    prefs->setValue<bool>("UserAgreementAccept", true);
    prefs->setValue<std::string>("MMChnl", "<response><bonus>old</bonus></response>");
    prefs->flush();
    const std::string oldBytes = zptest::readFile(path());

    EXPECT_EXIT(
        {
            prefs->setValue<std::string>("MMChnl", "<response><bonus>new</bonus></response>");
            prefs->setValue<int>("VideoDayOpenNum", 3);
            kelvo::Preferences::setFlushObserverForTesting([](Step step) {
                if (step == Step::TemporaryFileSynced) ::_exit(3);
            });
            prefs->flush();
        },
        ::testing::ExitedWithCode(3), "");

    ASSERT_TRUE(fs::exists(path() + ".tmp")); // the new text reached the temporary file only
    EXPECT_EQ(zptest::readFile(path()), oldBytes);
    auto restarted = start();
    EXPECT_TRUE(restarted->getValue<bool>("UserAgreementAccept", false));
    EXPECT_EQ(restarted->getValue<std::string>("MMChnl", ""), "<response><bonus>old</bonus></response>");
    EXPECT_EQ(restarted->getValue<int>("VideoDayOpenNum", 0), 0);

    restarted->setValue<int>("VideoDayOpenNum", 4);
    restarted->flush();
    EXPECT_FALSE(fs::exists(path() + ".tmp"));
    EXPECT_EQ(start()->getValue<int>("VideoDayOpenNum", 0), 4);
}

// A flush is durable only once the folder holding the renamed file is synced too: the
// steps come in this order, the folder last.
TEST_F(PreferencesTest, FlushSyncsTheFileThenRenamesThenSyncsTheFolder) {
    std::vector<Step> steps;
    kelvo::Preferences::setFlushObserverForTesting([&steps](Step step) { steps.push_back(step); });
    auto prefs = start();
    prefs->setValue<int>("a", 1);
    prefs->flush();
    EXPECT_EQ(steps, (std::vector<Step>{Step::TemporaryFileSynced, Step::Renamed, Step::FolderSynced}));
    EXPECT_EQ(start()->getValue<int>("a", 0), 1);
}

} // namespace
