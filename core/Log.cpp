// The log writer shared by kelvo::log and kelvo::log2.
#include "core/Log.h"

#include "platform/android/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>

namespace kelvo {

namespace {

constexpr size_t kBufferSize = 16384;
// Room kept in the buffer beyond the formatted text: the newline and the end mark.
constexpr size_t kReserve = 3;
// vsnprintf fails only on an encoding error, which a larger buffer does not cure: a few
// tries, then the line is dropped.
constexpr int kMaxTries = 3;

void writeLine(const char* tag, const char* format, va_list args) {
    size_t size = kBufferSize;
    for (int attempt = 0; attempt < kMaxTries; attempt++, size *= 2) {
        char* buffer = new (std::nothrow) char[size];
        if (!buffer) return;
        va_list copy;
        va_copy(copy, args);
        int count = std::vsnprintf(buffer, size - kReserve, format, copy);
        va_end(copy);
        if (count >= 0) {
            size_t length = std::min(static_cast<size_t>(count), size - kReserve - 1);
            buffer[length] = '\n';
            buffer[length + 1] = '\0';
            __android_log_print(ANDROID_LOG_DEBUG, tag, "%s", buffer);
            delete[] buffer;
            return;
        }
        delete[] buffer;
    }
}

} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine("kelvo", format, args);
    va_end(args);
}

void log2(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(tag, format, args);
    va_end(args);
}

void logAssert(const char* file, const char* function, int line, const char* message) {
    __android_log_print(ANDROID_LOG_ERROR, "kelvo assert", "file:%s function:%s line:%d, %s", file, function,
                        line, message);
}

} // namespace kelvo
