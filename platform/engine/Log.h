// The engine's debug log: printf-style lines at debug priority. On this desktop they go to
// standard error with the prefix "D/engine: "; on a phone the same call reaches the
// platform log.
#pragma once

namespace engine {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
