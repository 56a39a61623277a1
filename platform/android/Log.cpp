// The log: one mutex guards the sink and keeps each entry's lines together on stderr.
#include "platform/android/Log.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex& logMutex() {
    // A static std::mutex object would be destroyed during exit; the heap one stays usable by
    // threads still running then.
    static std::mutex* m = new std::mutex; // never destroyed: threads may log at exit
    return *m;
}

std::vector<ndk::LogEntry>& sink() {
    static auto* entries = new std::vector<ndk::LogEntry>;
    return *entries;
}

} // namespace

namespace ndk {

char priorityLetter(int priority) {
    switch (priority) {
    case ANDROID_LOG_VERBOSE:
        return 'V';
    case ANDROID_LOG_DEBUG:
        return 'D';
    case ANDROID_LOG_INFO:
        return 'I';
    case ANDROID_LOG_WARN:
        return 'W';
    case ANDROID_LOG_ERROR:
        return 'E';
    case ANDROID_LOG_FATAL:
        return 'F';
    case ANDROID_LOG_SILENT:
        return 'S';
    default:
        return '?';
    }
}

// The do-while runs once even for empty text, so an empty entry still gives one "D/tag: " line.
// "a\nb" gives two prefixed lines, while "a\n" gives one: start becomes 2, equal to the size, and
// the loop ends.
std::string LogEntry::line() const {
    const std::string prefix = std::string(1, priorityLetter(priority)) + "/" + tag + ": ";
    std::string out;
    size_t start = 0;
    do {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out += prefix + text.substr(start, end - start) + "\n";
        start = end + 1;
    } while (start < text.size());
    return out;
}

std::vector<LogEntry> LogSink::entries() {
    std::lock_guard<std::mutex> guard(logMutex());
    // The return value is copied before the guard unlocks, so callers hold a snapshot that later
    // add or clear calls leave alone.
    return sink();
}

std::string LogSink::text() {
    std::lock_guard<std::mutex> guard(logMutex());
    std::string out;
    for (const LogEntry& e : sink()) out += e.line();
    return out;
}

void LogSink::clear() {
    std::lock_guard<std::mutex> guard(logMutex());
    sink().clear();
}

void LogSink::add(LogEntry entry) {
    const std::string line = entry.line();
    // Formatting is done before the lock to keep it short. Writing and storing under one lock
    // keeps stderr and the sink in the same order.
    std::lock_guard<std::mutex> guard(logMutex());
    std::fwrite(line.data(), 1, line.size(), stderr);
    sink().push_back(std::move(entry));
}

} // namespace ndk

extern "C" {

int __android_log_write(int prio, const char* tag, const char* text) {
    std::string body = text ? text : "";
    // Counted before the move below empties body. The extra 1 keeps the result positive for empty
    // text: "abc" gives 4, "" gives 1.
    int count = static_cast<int>(body.size()) + 1;
    ndk::LogSink::add({prio, tag ? tag : "", std::move(body)});
    return count;
}

int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap) {
    if (!fmt) return __android_log_write(prio, tag, "");
    va_list measure;
    // The first vsnprintf only measures and uses up its argument list, so it works on a copy and
    // ap stays fresh for the second pass.
    va_copy(measure, ap);
    int size = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (size < 0) return -1;
    // One byte more than the measured size, because vsnprintf also writes a NUL; the resize below
    // drops it again.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), fmt, ap);
    text.resize(static_cast<size_t>(size));
    return __android_log_write(prio, tag, text.c_str());
}

int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int result = __android_log_vprint(prio, tag, fmt, ap);
    va_end(ap);
    return result;
}

} // extern "C"
