// The log: what reaches the sink and standard error, formatting, and concurrent writers.
#include "platform/android/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Checks that each log call leaves one entry in the sink and the matching prefixed lines on
// standard error. The sink is shared by the whole process, so it is emptied before each test and
// the entry counts below start from zero. Tests that look at standard error capture it around the
// calls and compare it with the sink's own text.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { ndk::LogSink::clear(); }
};

TEST_F(LogTest, PrintFormatsIntoTheSinkAndStderr) {
    testing::internal::CaptureStderr();
    __android_log_print(ANDROID_LOG_DEBUG, "kelvo", "loaded %d of %s", 3, "packages");
    __android_log_write(ANDROID_LOG_ERROR, "kelvo assert", "file:a.cpp function:f line:7, bad");
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(err, "D/kelvo: loaded 3 of packages\nE/kelvo assert: file:a.cpp function:f line:7, bad\n");
    auto entries = ndk::LogSink::entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].priority, ANDROID_LOG_DEBUG);
    EXPECT_EQ(entries[0].tag, "kelvo");
    EXPECT_EQ(entries[0].text, "loaded 3 of packages");
    EXPECT_EQ(entries[1].priority, ANDROID_LOG_ERROR);
    // The sink's text is the same, byte for byte, as what went to standard error.
    EXPECT_EQ(ndk::LogSink::text(), err);
}

TEST_F(LogTest, TextIsKeptExactlyAndEachLineIsPrefixed) {
    __android_log_print(ANDROID_LOG_DEBUG, "ADLog", "%s", "line one\n");
    __android_log_write(ANDROID_LOG_INFO, "t", "a\nb");
    __android_log_write(ANDROID_LOG_WARN, "t", "");
    auto entries = ndk::LogSink::entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "line one\n");
    // A newline at the end of the text closes the line and does not add an empty one.
    EXPECT_EQ(entries[0].line(), "D/ADLog: line one\n");
    // One entry with an inner newline becomes two lines, each with its own prefix, while the
    // entry's text stays undivided.
    EXPECT_EQ(entries[1].line(), "I/t: a\nI/t: b\n");
    // Empty text still gives a line of its own.
    EXPECT_EQ(entries[2].line(), "W/t: \n");
}

TEST_F(LogTest, LongMessagesAreNotCut) {
    // Long enough to show up a fixed-size formatting buffer, which would cut the text.
    std::string text(20000, 'x');
    __android_log_print(ANDROID_LOG_DEBUG, "kelvo", "%s", text.c_str());
    ASSERT_EQ(ndk::LogSink::entries().size(), 1u);
    EXPECT_EQ(ndk::LogSink::entries()[0].text, text);
}

// Declared apart from its definition because GCC does not accept the attribute after the parameter
// list of a definition. It lets the compiler check the arguments against the format.
void logThroughVprint(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logThroughVprint(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    __android_log_vprint(ANDROID_LOG_VERBOSE, "v", fmt, ap);
    va_end(ap);
}

TEST_F(LogTest, VprintTakesAVaList) {
    // 2.25 lies exactly halfway and rounds to the even digit, 2.2, then zeros fill it to five
    // characters: "002.2". "%-3s" pads "ab" on the right to "ab ".
    logThroughVprint("%05.1f|%-3s|%c", 2.25, "ab", 'z');
    ASSERT_EQ(ndk::LogSink::entries().size(), 1u);
    EXPECT_EQ(ndk::LogSink::entries()[0].line(), "V/v: 002.2|ab |z\n");
}

TEST_F(LogTest, NullTagAndTextAndClear) {
    // A null tag and a null text are both logged as empty strings.
    __android_log_write(ANDROID_LOG_DEBUG, nullptr, nullptr);
    ASSERT_EQ(ndk::LogSink::entries().size(), 1u);
    EXPECT_EQ(ndk::LogSink::entries()[0].line(), "D/: \n");
    ndk::LogSink::clear();
    EXPECT_TRUE(ndk::LogSink::entries().empty());
    EXPECT_EQ(ndk::LogSink::text(), "");
}

TEST_F(LogTest, PriorityLetters) {
    // Priorities without a letter of their own, such as 42, give '?'.
    const std::pair<int, char> table[] = {
        {ANDROID_LOG_VERBOSE, 'V'}, {ANDROID_LOG_DEBUG, 'D'},
        {ANDROID_LOG_INFO, 'I'},    {ANDROID_LOG_WARN, 'W'},
        {ANDROID_LOG_ERROR, 'E'},   {ANDROID_LOG_FATAL, 'F'},
        {ANDROID_LOG_SILENT, 'S'},  {ANDROID_LOG_UNKNOWN, '?'},
        {ANDROID_LOG_DEFAULT, '?'}, {42, '?'},
    };
    for (auto [priority, letter] : table) EXPECT_EQ(ndk::priorityLetter(priority), letter) << priority;
}

TEST_F(LogTest, ConcurrentWritersKeepEveryEntryWhole) {
    constexpr int kThreads = 8, kLines = 200;
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; i++)
                __android_log_print(ANDROID_LOG_DEBUG, "w", "thread %d line %d", t, i);
        });
    // All writers must be done before the capture ends and the entries are read, or late lines
    // would be missed.
    for (auto& th : threads) th.join();
    std::string err = testing::internal::GetCapturedStderr();

    auto entries = ndk::LogSink::entries();
    ASSERT_EQ(entries.size(), static_cast<size_t>(kThreads * kLines));
    // Holds the line number expected next from each thread. Entries of different threads may mix
    // freely, but each thread's own must come as 0, 1, 2 and so on.
    std::vector<int> next(kThreads, 0);
    for (const auto& e : entries) {
        int t = -1, i = -1;
        // Has to stop the test on failure, since t would stay -1 and index outside the vector
        // below.
        ASSERT_EQ(std::sscanf(e.text.c_str(), "thread %d line %d", &t, &i), 2) << e.text;
        EXPECT_EQ(i, next[t]++) << "lines of one thread keep their order";
    }
    // Holds only if both outputs received the entries in the same order, even with eight threads
    // writing.
    EXPECT_EQ(err, ndk::LogSink::text());
}

} // namespace
