// Drives frames at a fixed step, advancing the simulated clock by the unscaled dt. Used by
// the host and by tests: nothing in the engine ever sleeps.
#pragma once

#include <functional>

namespace engine {

class FrameDriver {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    // One frame of `dt` seconds: the clock moves on, then the director's main loop runs.
    static void step(float dt = kStep);
    static void frames(int count, float dt = kStep);
    // As many frames as fit in `seconds` (at least one for a positive time).
    static void seconds(double seconds, float dt = kStep);
    // Steps until `done()` holds, at most `maxFrames` frames; answers whether it held.
    static bool until(const std::function<bool()>& done, int maxFrames = 600, float dt = kStep);
};

} // namespace engine
