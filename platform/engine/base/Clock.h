// The one clock of the process. By default it reads the system clocks; tests and the host
// switch it to simulated time, which only the frame driver advances (by the unscaled dt),
// starting from a settable wall-clock instant and time-zone offset.
#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    // Milliseconds since the Unix epoch.
    static int64_t wallMillis();
    // Milliseconds of a clock that never goes back (arbitrary origin).
    static int64_t monotonicMillis();
    // Local broken-down time of `wallMillis()`.
    static std::tm localTime();
    // Local broken-down time of an epoch second, honouring the simulated zone.
    static std::tm localTimeOf(std::time_t seconds);

    // Simulated time: wall clock starts at `startWallMillis`, local time is UTC plus
    // `zoneOffsetSeconds`. The monotonic clock starts at 0.
    static void useSimulated(int64_t startWallMillis, int zoneOffsetSeconds = 0);
    static void useSystem();
    static bool isSimulated();
    // Moves simulated time forward; ignored on the system clock.
    static void advance(double seconds);
};

} // namespace engine
