// The package library's one log line writer: debug priority, tag "zpFileLog". It writes
// "D/zpFileLog: text" to standard error until it is routed to the platform log.
#pragma once

namespace zp {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace zp
