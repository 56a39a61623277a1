/*
 * Answers time queries from the system clocks or from one simulated state, shared by the whole
 * process and guarded by its mutex. useSimulated starts that state and advance adds frame time to
 * it; wall, monotonic and local readings then all derive from the same elapsed value.
 */
#include "platform/engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

struct SimState {
    std::mutex mutex;
    bool simulated = false;
    int64_t wallStart = 0;
    double elapsedMs = 0; // kept in double so that 1/60 s frames do not drift
    int zoneOffset = 0;
};

SimState& sim() {
    static SimState s;
    return s;
}

} // namespace

int64_t Clock::wallMillis() {
    SimState& s = sim();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Floored like the monotonic reading, so both step together: a start of 1000 with 16.67 ms
        // elapsed gives 1016 here and 16 there.
        if (s.simulated) return s.wallStart + static_cast<int64_t>(std::floor(s.elapsedMs));
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::monotonicMillis() {
    SimState& s = sim();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.simulated) return static_cast<int64_t>(std::floor(s.elapsedMs));
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::tm Clock::localTimeOf(std::time_t seconds) {
    std::tm out{};
    SimState& s = sim();
    bool simulated;
    int zone;
    {
        // Flag and zone are copied under one lock so that they belong together.
        std::lock_guard<std::mutex> lock(s.mutex);
        simulated = s.simulated;
        zone = s.zoneOffset;
    }
    if (simulated) {
        // Shifting first and breaking down as UTC keeps the machine's own zone out: second 0 with
        // offset 3600 reads 01:00.
        std::time_t shifted = seconds + zone;
        gmtime_r(&shifted, &out);
    } else {
        localtime_r(&seconds, &out);
    }
    return out;
}

std::tm Clock::localTime() {
    return localTimeOf(static_cast<std::time_t>(wallMillis() / 1000));
}

void Clock::useSimulated(int64_t startWallMillis, int zoneOffsetSeconds) {
    SimState& s = sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.simulated = true;
    s.wallStart = startWallMillis;
    s.elapsedMs = 0;
    s.zoneOffset = zoneOffsetSeconds;
}

void Clock::useSystem() {
    SimState& s = sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.simulated = false;
}

bool Clock::isSimulated() {
    SimState& s = sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.simulated;
}

void Clock::advance(double seconds) {
    SimState& s = sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Zero, negative and NaN steps fail this test.
    if (s.simulated && seconds > 0) s.elapsedMs += seconds * 1000.0;
}

} // namespace engine
