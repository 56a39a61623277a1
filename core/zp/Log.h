// The package library's one log line writer: the Android log at debug priority, tag
// "zpFileLog".
#pragma once

namespace zp {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace zp
