// Debug log lines to the platform log, one call one line.
#include "platform/engine/base/Log.h"

#include "platform/android/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

void log(const char* fmt, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, fmt);
    int n = vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (n < 0) return;
    std::string line(buffer);
    if (n >= static_cast<int>(sizeof buffer)) {
        // Long lines are formatted again into a buffer of their own size.
        line.assign(static_cast<size_t>(n) + 1, '\0');
        va_start(args, fmt);
        vsnprintf(&line[0], line.size(), fmt, args);
        va_end(args);
        line.resize(static_cast<size_t>(n));
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    __android_log_write(ANDROID_LOG_DEBUG, "engine", line.c_str());
}

} // namespace engine
