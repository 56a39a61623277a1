// The SDK's log lines as the Android log receives them: tags, the newline, the cut at
// 16,380 characters, a format that cannot be formatted, and the assertion line; and the
// package library's and the engine's lines reaching the same log.
#include "core/Log.h"
#include "core/zp/Log.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Log.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { ndk::LogSink::clear(); }
    static ndk::LogEntry only() {
        std::vector<ndk::LogEntry> entries = ndk::LogSink::entries();
        EXPECT_EQ(entries.size(), 1u);
        return entries.empty() ? ndk::LogEntry{0, "", ""} : entries.back();
    }
};

TEST_F(LogTest, LinesGoOutAtDebugPriorityUnderTheirTag) {
    kelvo::log("loaded %d ads from %s", 3, "ConfigAD.xml");
    kelvo::log2("ADLog", "show %s", "banner");
    kelvo::log2("SysConfigLog", "%s", "");
    std::vector<ndk::LogEntry> entries = ndk::LogSink::entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].priority, ANDROID_LOG_DEBUG);
    EXPECT_EQ(entries[0].tag, "kelvo");
    EXPECT_EQ(entries[0].text, "loaded 3 ads from ConfigAD.xml\n");
    EXPECT_EQ(entries[1].tag, "ADLog");
    EXPECT_EQ(entries[1].text, "show banner\n");
    EXPECT_EQ(entries[2].tag, "SysConfigLog");
    EXPECT_EQ(entries[2].text, "\n");
}

TEST_F(LogTest, ALongMessageIsCutAt16380Characters) {
    const std::string message(20000, 'm');
    kelvo::log2("kelvo", "%s", message.c_str());
    EXPECT_EQ(only().text, std::string(16380, 'm') + "\n");
    ndk::LogSink::clear();
    kelvo::log("%s", std::string(16380, 'n').c_str());
    EXPECT_EQ(only().text, std::string(16380, 'n') + "\n");
    ndk::LogSink::clear();
    kelvo::log("%s%%", std::string(16379, 'p').c_str()); // "%" is one character of the line
    EXPECT_EQ(only().text, std::string(16379, 'p') + "%\n");
}

TEST_F(LogTest, AMessageThatCannotBeFormattedWritesNothingAndReturns) {
    // A wide character the C locale cannot encode makes every formatting try fail, however
    // large the buffer: the writer gives up after a few tries.
    const char* before = std::setlocale(LC_ALL, nullptr);
    const std::string saved = before ? before : "C";
    std::setlocale(LC_ALL, "C");
    const wchar_t wide[] = {0x4E2D, 0};
    char probe[8];
    ASSERT_LT(std::snprintf(probe, sizeof probe, "%ls", wide), 0) << "this C library encodes it";
    kelvo::log("bad %ls", wide);
    kelvo::log2("ADLog", "bad %ls", wide);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(ndk::LogSink::entries().empty());
    kelvo::log("after");
    EXPECT_EQ(only().text, "after\n");
}

TEST_F(LogTest, TheAssertionWritesOneErrorLineAndGoesOn) {
    bool wentOn = false;
    const int line = __LINE__ + 1;
    KELVO_ASSERT(1 + 1 == 3, "Invalid parameters.");
    wentOn = true;
    KELVO_ASSERT(wentOn, "never logged");
    const ndk::LogEntry entry = only();
    EXPECT_EQ(entry.priority, ANDROID_LOG_ERROR);
    EXPECT_EQ(entry.tag, "kelvo assert");
    EXPECT_EQ(entry.text, std::string("file:") + __FILE__ +
                              " function:TestBody line:" + std::to_string(line) + ", Invalid parameters.");
}

TEST_F(LogTest, PackageAndEngineLinesReachTheSameLog) {
    zp::log("filePath = %s", "/w/001.zpk");
    engine::log("Strings: no text for key %s\n", "k");
    std::vector<ndk::LogEntry> entries = ndk::LogSink::entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].priority, ANDROID_LOG_DEBUG);
    EXPECT_EQ(entries[0].tag, "zpFileLog");
    EXPECT_EQ(entries[0].text, "filePath = /w/001.zpk");
    EXPECT_EQ(entries[1].priority, ANDROID_LOG_DEBUG);
    EXPECT_EQ(entries[1].tag, "engine");
    EXPECT_EQ(entries[1].text, "Strings: no text for key k");
}

} // namespace
