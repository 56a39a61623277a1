// The file service's operations on the file system: folders made and removed, files
// written and renamed, and the assertion lines of invalid arguments.
#include "core/FileUtils.h"
#include "platform/android/Log.h"
#include "tests/core/CoreFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test its own sample folders and an empty log, so that the operations can be judged
// both by what is on disk and by what was logged.
class FileOperationsTest : public ::testing::Test {
protected:
    // The log sink is shared by all tests. Lines left by an earlier one could satisfy logged() or
    // upset the exact count of assertion lines.
    void SetUp() override { ndk::LogSink::clear(); }

    static kelvo::FileUtils* files() { return kelvo::FileUtils::getInstance(); }
    // Priority and tag must match exactly, while the text may stand anywhere in the entry, so
    // tests can name just the part they care about.
    static bool logged(int priority, const std::string& tag, const std::string& text) {
        for (const ndk::LogEntry& e : ndk::LogSink::entries())
            if (e.priority == priority && e.tag == tag && e.text.find(text) != std::string::npos) return true;
        return false;
    }

    coretest::CoreFiles sample;
};

TEST_F(FileOperationsTest, CreateDirectoryMakesEveryMissingParent) {
    const std::string nested = sample.files() + "/a/b/c";
    EXPECT_TRUE(files()->createDirectory(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(files()->createDirectory(nested + "/")); // already there
    EXPECT_TRUE(files()->createDirectory(sample.files() + "/a/d/"));
    EXPECT_TRUE(fs::is_directory(sample.files() + "/a/d"));

    // A plain file stands where a parent folder would be needed, so the call fails.
    sample.file("plain", "x");
    EXPECT_FALSE(files()->createDirectory(sample.files() + "/plain/sub"));
    // An empty path counts as an invalid argument: the call answers false and an assertion line is
    // logged as an error.
    EXPECT_FALSE(files()->createDirectory(""));
    EXPECT_TRUE(logged(ANDROID_LOG_ERROR, "kelvo assert", ", Invalid path"));
}

TEST_F(FileOperationsTest, RemoveDirectoryNeedsAFinalSlashAndRemovesEverythingBelow) {
    sample.file("tmp/a/b.txt", "b");
    const std::string dir = sample.files() + "/tmp";
    // Without the final slash the call refuses, logs the reason at debug level and leaves the
    // folder as it was.
    EXPECT_FALSE(files()->removeDirectory(dir));
    EXPECT_TRUE(logged(ANDROID_LOG_DEBUG, "FileLog",
                       "Fail to remove directory, path must terminate with '/': " + dir));
    EXPECT_TRUE(fs::exists(dir));
    EXPECT_TRUE(files()->removeDirectory(dir + "/"));
    EXPECT_FALSE(fs::exists(dir));
}

TEST_F(FileOperationsTest, RemoveDirectoryTakesThePathAsItStands) {
    // Characters a shell would act on are plain characters of the name.
    const std::string odd = "odd 'name'; touch made-by-shell; $(touch made-too) `x`";
    sample.file(odd + "/inner/f.txt", "f");
    // A command run by a shell would create its files in the current folder. Moving that into the
    // sample folder lets the final emptiness check see them.
    const fs::path before = fs::current_path();
    fs::current_path(sample.files());
    const bool removed = files()->removeDirectory(sample.files() + "/" + odd + "/");
    // Restored before the checks, so the rest of the run does not go on inside the sample folder;
    // the result is kept in a variable until then.
    fs::current_path(before);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(fs::exists(sample.files() + "/" + odd));
    EXPECT_TRUE(fs::is_empty(sample.files())) << "nothing else was made or removed";
}

TEST_F(FileOperationsTest, RemovingALinkToADirectoryLeavesTheTarget) {
    const std::string kept = sample.file("target/kept.txt", "kept");
    const std::string link = sample.files() + "/link";
    fs::create_directory_symlink(sample.files() + "/target", link);
    // The final slash would make an ordinary path lookup follow the link into its target. Only the
    // link itself may go.
    EXPECT_TRUE(files()->removeDirectory(link + "/"));
    // symlink_status looks at the link itself. A plain exists(link) follows it and would also
    // answer false for a link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_TRUE(fs::exists(kept));
}

TEST_F(FileOperationsTest, WriteRenameAndRemoveFiles) {
    const std::string path = sample.files() + "/out.bin";
    // The length is given because a string built from the literal alone would end at the NUL; all
    // three bytes must reach the file.
    EXPECT_TRUE(files()->writeDataToFile(std::string("a\0b", 3), path));
    EXPECT_EQ(zptest::readFile(path), std::string("a\0b", 3));
    EXPECT_TRUE(files()->writeStringToFile(std::string("text\0cut", 8), path)); // truncates, stops at NUL
    EXPECT_EQ(zptest::readFile(path), "text");
    // Writing does not make missing parent folders, so these have to be created first.
    EXPECT_FALSE(files()->writeDataToFile("x", sample.files() + "/no/such/dir/f"));

    // This form takes a folder and two names inside it; the form with two arguments below takes
    // full paths.
    EXPECT_TRUE(files()->renameFile(sample.files(), "out.bin", "renamed.bin"));
    EXPECT_EQ(zptest::readFile(sample.files() + "/renamed.bin"), "text");
    // The file has already been moved away from path, so there is no source: the call answers
    // false and logs both paths.
    EXPECT_FALSE(files()->renameFile(path, sample.files() + "/again.bin"));
    EXPECT_TRUE(logged(ANDROID_LOG_DEBUG, "FileLog", "Fail to rename file " + path + " to "));

    EXPECT_TRUE(files()->removeFile(sample.files() + "/renamed.bin"));
    // Removing a file that is already gone is a failure, not a silent success.
    EXPECT_FALSE(files()->removeFile(sample.files() + "/renamed.bin"));
}

// An assertion here only writes a log line; it does not stop the call. Empty data still makes an
// empty file and answers true, while an empty source path also fails.
TEST_F(FileOperationsTest, InvalidArgumentsLogTheAssertionAndGoOn) {
    const std::string path = sample.files() + "/empty.bin";
    EXPECT_TRUE(files()->writeDataToFile("", path)); // the operation goes on
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(files()->renameFile("", path));

    std::vector<std::string> lines;
    for (const ndk::LogEntry& e : ndk::LogSink::entries())
        if (e.tag == "kelvo assert" && e.priority == ANDROID_LOG_ERROR) lines.push_back(e.text);
    // One line is expected from each of the two calls. ASSERT ends the test on a mismatch, because
    // the checks below index both entries.
    ASSERT_EQ(lines.size(), 2u);
    // rfind with start 0 can match only at the beginning, so this tests that the line starts with
    // "file:".
    EXPECT_EQ(lines[0].rfind("file:", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("FileUtils.cpp function:writeDataToFile line:"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(", Invalid parameters."), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("function:renameFile line:"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(", Invalid path"), std::string::npos) << lines[1];
}

TEST_F(FileOperationsTest, PathTextHelpers) {
    // The extension comes back in lower case and with its dot; a name without a dot gives an empty
    // text.
    EXPECT_EQ(files()->getFileExtension("ui/Game.CSB"), ".csb");
    EXPECT_EQ(files()->getFileExtension("noext"), "");
    // The folder comes from the second path and only the last name from the first: "x/../b.png"
    // next to "sheet.plist" gives just "b.png".
    EXPECT_EQ(files()->fullPathFromRelativeFile("b.png", "ui/sheet.plist"), "ui/b.png");
    EXPECT_EQ(files()->fullPathFromRelativeFile("x/../b.png", "sheet.plist"), "b.png");
    EXPECT_TRUE(files()->isAbsolutePath("/data"));
    // Paths below assets/ count as absolute even without a leading slash.
    EXPECT_TRUE(files()->isAbsolutePath("assets/x"));
    EXPECT_FALSE(files()->isAbsolutePath("ui/x"));
    // Without a Java side there is no writable folder, and the external one falls back to it.
    EXPECT_EQ(files()->getWritablePath(), "");
    EXPECT_EQ(files()->getExternalPath(), "");
}

} // namespace
