// The engine's debug log: printf-style lines at debug priority, written to the platform log
// (the Android log, tag "engine"; on this desktop also standard error as "D/engine: ").
#pragma once

namespace engine {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
