/*
 * Moves the simulated clock and the director together, so time passes only through the frames a
 * caller requests.
 */
#include "platform/engine/director/FrameDriver.h"

#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"

#include <cmath>

namespace engine {

void FrameDriver::step(float dt) {
    Clock::advance(dt);
    Director::getInstance()->mainLoop(dt);
}

void FrameDriver::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) step(dt);
}

void FrameDriver::seconds(double seconds, float dt) {
    if (seconds <= 0) return;
    // Rounded so that 1.0 s at 1/60 gives exactly 60 frames.
    int n = static_cast<int>(std::lround(seconds / dt));
    // A short positive time still runs one frame: 0.001 s at 1/60 rounds to 0.
    frames(n < 1 ? 1 : n, dt);
}

bool FrameDriver::until(const std::function<bool()>& done, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step(dt);
    }
    // Checked again so that the last permitted frame counts.
    return done();
}

} // namespace engine
