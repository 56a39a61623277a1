// Log lines of the package library.
#include "core/zp/Log.h"

#include "platform/android/Log.h"

#include <cstdarg>

namespace zp {

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    __android_log_vprint(ANDROID_LOG_DEBUG, "zpFileLog", format, args);
    va_end(args);
}

} // namespace zp
