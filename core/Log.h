// The SDK's log lines: debug lines to the Android log, under "kelvo" (`log`) or a module tag
// (`log2`), and the SDK assertion, which writes one error line and lets the operation go on.
//
//   kelvo::log("setJavaVM");
//   kelvo::log2("ADLog", "loaded %d ads", n);
//   KELVO_ASSERT(!path.empty(), "Invalid path");
//
// Each line is formatted into its own buffer (16 KiB, so a message is cut at 16,380
// characters) and gets a newline. Safe from any thread.
#pragma once

namespace kelvo {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log2(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The assertion's line: "file:%s function:%s line:%d, %s" at error priority, tag "kelvo assert".
void logAssert(const char* file, const char* function, int line, const char* message);

} // namespace kelvo

#define KELVO_ASSERT(condition, message)                                                                     \
    do {                                                                                                     \
        if (!(condition)) ::kelvo::logAssert(__FILE__, __FUNCTION__, __LINE__, message);                     \
    } while (0)
