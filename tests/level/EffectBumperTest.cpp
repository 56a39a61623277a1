// The effect queue: two entries per frame, oldest first, and nothing left scheduled.
#include "level/EffectBumper.h"

#include "platform/engine/director/Director.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class EffectBumperTest : public testing_support::EngineTest {
protected:
    // The scheduler looks the queue up by its pointer, so ask before the queue is released.
    bool scheduled(EffectBumper* queue) const {
        return engine::Director::getInstance()->getScheduler()->isUpdateScheduled(queue);
    }
};

TEST_F(EffectBumperTest, TenEntriesGoTwoPerFrameOverFiveFrames) {
    std::vector<std::string> seen;
    // The callback writes to a local by reference, so the queue is released before the test
    // returns.
    auto* queue = new EffectBumper([&](std::string name, engine::Vec2, float) { seen.push_back(name); });
    for (int i = 0; i < 10; ++i) queue->showEffect("e" + std::to_string(i), engine::Vec2(i, 0), 0);
    EXPECT_TRUE(seen.empty()); // nothing runs inside showEffect
    std::vector<size_t> perFrame;
    // Ten entries at two a frame need five frames; the sixth shows that a drained queue calls
    // nothing more, hence the trailing 0.
    for (int f = 0; f < 6; ++f) {
        size_t before = seen.size();
        frames(1);
        perFrame.push_back(seen.size() - before);
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(seen.front(), "e0");
    EXPECT_EQ(seen.back(), "e9");
    EXPECT_FALSE(scheduled(queue));
    queue->release();
}

TEST_F(EffectBumperTest, HandsOverNameAndPositionAndNumberAndStartsAgainAfterRunningDry) {
    std::vector<std::pair<std::string, float>> seen;
    engine::Vec2 where;
    auto* queue = new EffectBumper([&](std::string name, engine::Vec2 at, float n) {
        seen.emplace_back(name, n);
        where = at;
    });
    queue->showEffect("shizi4", engine::Vec2(35, 70), 2.5f);
    frames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "shizi4");
    EXPECT_FLOAT_EQ(seen[0].second, 2.5f);
    EXPECT_FLOAT_EQ(where.x, 35);
    // One entry is less than a frame's share, so the queue empties and unschedules itself in that
    // same frame.
    EXPECT_FALSE(scheduled(queue));
    // Adding to an idle queue must schedule it again. Three entries take two frames: the total
    // goes from 1 to 3, then to 4.
    queue->showEffect("a1", {}, 0);
    queue->showEffect("b2", {}, 0);
    queue->showEffect("c3", {}, 0);
    frames(1);
    EXPECT_EQ(seen.size(), 3u);
    frames(1);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(queue->pendingCount(), 0u);
    queue->release();
}

TEST_F(EffectBumperTest, DestroyedWithEntriesQueuedDropsThem) {
    int calls = 0;
    auto* queue = new EffectBumper([&](std::string, engine::Vec2, float) { ++calls; });
    for (int i = 0; i < 5; ++i) queue->showEffect("x1", {}, 0);
    // This frame handles two of the five entries. The release drops the other three, so the count
    // is still 2 after three more frames.
    frames(1);
    queue->release();
    frames(3);
    EXPECT_EQ(calls, 2);
}

} // namespace
