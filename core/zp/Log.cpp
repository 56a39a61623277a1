// Log lines of the package library.
#include "core/zp/Log.h"

#include <cstdarg>
#include <cstdio>

namespace zp {

void log(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    fprintf(stderr, "D/zpFileLog: %s\n", text);
}

} // namespace zp
