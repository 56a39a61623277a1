// Test fixture for anything that runs frames: simulated time from a fixed instant, a
// running empty scene, and short names for the frame driver and for input.
#pragma once

#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/events/TouchInjector.h"

#include <gtest/gtest.h>

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    // 2026-01-01 12:00:00 UTC.
    static constexpr int64_t kStartMillis = 1767268800000LL;

    void SetUp() override;
    void TearDown() override;

    // A new scene made the running one (one frame is run for it to enter).
    engine::Scene* runNewScene();
    engine::Scene* scene() const { return _scene; }

    static void frames(int n) { engine::FrameDriver::frames(n); }
    static void seconds(double s) { engine::FrameDriver::seconds(s); }
    static bool until(const std::function<bool()>& done, int maxFrames = 600) {
        return engine::FrameDriver::until(done, maxFrames);
    }
    // A tap (began then ended) at a design-space point, and a device back press.
    static void tap(const engine::Vec2& point) { engine::TouchInjector::tap(point); }
    static void pressBack() { engine::TouchInjector::pressBack(); }

private:
    engine::Scene* _scene = nullptr;
};

} // namespace testing_support
