// The Android log. C API as the system calls it (priority, tag, text); every line goes to
// standard error as "D/tag: text" and into an in-memory sink that tests and the host read.
//
//   __android_log_print(ANDROID_LOG_DEBUG, "kelvo", "loaded %d", n);
//   ndk::LogSink::entries();   // what was logged, in order
//   ndk::LogSink::clear();
//
// Thread-safe. The text is kept whole (no length limit), exactly as given.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

typedef enum android_LogPriority {
    ANDROID_LOG_UNKNOWN = 0,
    ANDROID_LOG_DEFAULT,
    ANDROID_LOG_VERBOSE,
    ANDROID_LOG_DEBUG,
    ANDROID_LOG_INFO,
    ANDROID_LOG_WARN,
    ANDROID_LOG_ERROR,
    ANDROID_LOG_FATAL,
    ANDROID_LOG_SILENT,
} android_LogPriority;

extern "C" {

// Each answers a positive count when the line was logged.
int __android_log_write(int prio, const char* tag, const char* text);
int __android_log_print(int prio, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap)
    __attribute__((format(printf, 3, 0)));

} // extern "C"

namespace ndk {

struct LogEntry {
    int priority;
    std::string tag;
    std::string text;

    // "D/tag: text", one such line per line of the text, each ending in "\n".
    std::string line() const;
};

class LogSink {
public:
    static std::vector<LogEntry> entries();
    // Every entry's line, in order.
    static std::string text();
    static void clear();

    static void add(LogEntry entry);
};

// The priority's letter: V, D, I, W, E, F, S; "?" for any other value.
char priorityLetter(int priority);

} // namespace ndk
