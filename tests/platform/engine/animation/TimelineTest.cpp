// Layout timelines over a file in a package: properties set by frame and tweened, the
// last-frame callback on each loop, frame events, the action's tag, clones, and a timeline
// whose first position timeline is dropped leaving the node where it is.
#include "platform/engine/animation/ActionTimeline.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/ComExtensionData.h"
#include "tests/platform/engine/PackagedFiles.h"

using namespace engine;
using namespace engine::timeline;
using testing_support::PackagedFiles;

namespace {

// 30 frames at 30 a second: one second. The fruit moves 60 to the right over frames 0..30
// (tweened), grows at frame 15, and tells "pop" at frame 20.
const char* const kFruit = R"({
  "type": "layout", "frameRate": 30,
  "root": {"kind": "Node", "name": "root", "children": [
    {"kind": "Sprite", "name": "fruit", "actionTag": 11, "position": [100, 100]}]},
  "timeline": {"duration": 30, "timelines": [
    {"actionTag": 11, "property": "position", "frames": [
       {"frame": 0, "x": 0, "y": 0, "tween": true}, {"frame": 30, "x": 60, "y": 0}]},
    {"actionTag": 11, "property": "scale", "frames": [
       {"frame": 0, "x": 1, "y": 1}, {"frame": 15, "x": 2, "y": 2}]},
    {"actionTag": 11, "property": "event", "frames": [{"frame": 20, "event": "pop"}]},
    {"actionTag": 11, "property": "position", "frames": [{"frame": 0, "x": 5, "y": 5}]}
  ], "animations": [{"name": "grow", "start": 10, "end": 20}]}
})";

class TimelineTest : public PackagedFiles {
protected:
    void SetUp() override {
        PackagedFiles::SetUp();
        pack({{"res/putong.csb", kFruit}});
        fruit = Sprite::create();
        fruit->setTag(77);
        fruit->setPosition(Vec2(300, 300));
        editor::ComExtensionData::getOrAdd(fruit)->setActionTag(11);
        scene()->addChild(fruit);
    }
    // The timeline runs at 30 frames a second: frames of 1/30 s step one frame each.
    static void timelineFrames(int n) {
        for (int i = 0; i < n; ++i) FrameDriver::step(1.0f / 30);
    }
    Sprite* fruit = nullptr;
};

TEST_F(TimelineTest, PlaysOnceWithTweensEventsAndTheLastFrameCallback) {
    ActionTimeline* action = LayoutLoader::createTimeline("res/putong.csb");
    ASSERT_NE(action, nullptr) << ndk::LogSink::text();
    EXPECT_EQ(action->getDuration(), 30);
    EXPECT_FLOAT_EQ(action->getFrameRate(), 30);
    EXPECT_EQ(action->getTimelines().size(), 4u);
    // The second position timeline only fixes (5, 5): drop it for this test.
    action->removeTimeline(action->getTimelines()[3]);
    int last = 0;
    std::vector<std::string> events;
    action->setLastFrameCallFunc([&] { ++last; });
    action->setFrameEventCallFunc([&](Frame* f) { events.push_back(static_cast<EventFrame*>(f)->getEvent()); });
    fruit->runAction(action);
    action->gotoFrameAndPlay(0, false);
    EXPECT_EQ(action->getTag(), 77) << "the node's tag";
    frames(1); // the action joins this frame and counts time from the next
    timelineFrames(15);
    EXPECT_EQ(action->getCurrentFrame(), 15);
    EXPECT_NEAR(fruit->getPositionX(), 30, 1e-3);
    EXPECT_FLOAT_EQ(fruit->getScaleX(), 2);
    EXPECT_TRUE(events.empty());
    timelineFrames(5);
    EXPECT_EQ(events, std::vector<std::string>{"pop"});
    timelineFrames(10);
    EXPECT_EQ(last, 1);
    EXPECT_FLOAT_EQ(fruit->getPositionX(), 60);
    EXPECT_EQ(fruit->getActionByTag(77), nullptr) << "a single play is done at its end";
    timelineFrames(30);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TimelineTest, LoopsCallTheLastFrameCallbackEachTime) {
    ActionTimeline* action = LayoutLoader::createTimeline("res/putong.csb");
    ASSERT_NE(action, nullptr);
    int last = 0, pops = 0;
    action->setLastFrameCallFunc([&] { ++last; });
    action->setFrameEventCallFunc([&](Frame*) { ++pops; });
    fruit->runAction(action);
    action->gotoFrameAndPlay(0, true);
    frames(1);
    timelineFrames(95); // three loops and a bit
    EXPECT_EQ(last, 3);
    EXPECT_EQ(pops, 3);
    EXPECT_NE(fruit->getActionByTag(77), nullptr);
    // A long frame passes a whole loop: its callbacks still come.
    FrameDriver::step(1.0f);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(pops, 4);
}

TEST_F(TimelineTest, DroppingTheFirstPositionTimelineLeavesTheNodeWhereItIs) {
    ActionTimeline* action = LayoutLoader::createTimeline("res/putong.csb");
    ASSERT_NE(action, nullptr);
    for (Timeline* t : action->getTimelines()) {
        if (!t->getFrames().empty() && dynamic_cast<PositionFrame*>(t->getFrames()[0])) {
            action->removeTimeline(t);
            break;
        }
    }
    ASSERT_EQ(action->getTimelines().size(), 3u);
    ASSERT_EQ(action->getTimelines()[2]->getFrames().size(), 1u) << "only the first one went";
    // Drop the second too, so only scale and events are left.
    action->removeTimeline(action->getTimelines()[2]);
    fruit->runAction(action);
    action->gotoFrameAndPlay(0, false);
    frames(1);
    timelineFrames(31);
    EXPECT_EQ(fruit->getPosition(), Vec2(300, 300));
    EXPECT_FLOAT_EQ(fruit->getScaleX(), 2) << "the rest still plays";
}

TEST_F(TimelineTest, ClonesPlayOnTheirOwnNodesAndNamedAnimationsPlayTheirRange) {
    ActionTimeline* prototype = LayoutLoader::createTimeline("res/putong.csb");
    ASSERT_NE(prototype, nullptr);
    prototype->retain(); // kept, as the timeline player keeps its prototypes
    prototype->setLastFrameCallFunc([] { FAIL() << "clones do not take callbacks"; });
    Sprite* other = Sprite::create();
    editor::ComExtensionData::getOrAdd(other)->setActionTag(11);
    scene()->addChild(other);
    ActionTimeline* a = prototype->clone();
    ActionTimeline* b = prototype->clone();
    ASSERT_EQ(a->getTimelines().size(), 4u);
    EXPECT_NE(a->getTimelines()[0], prototype->getTimelines()[0]);
    a->removeTimeline(a->getTimelines()[3]);
    b->removeTimeline(b->getTimelines()[3]);
    fruit->runAction(a);
    other->runAction(b);
    a->gotoFrameAndPlay(0, false);
    b->play("grow", false);
    EXPECT_EQ(b->getStartFrame(), 10);
    EXPECT_EQ(b->getEndFrame(), 20);
    frames(1);
    timelineFrames(5);
    EXPECT_NEAR(fruit->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 30, 1e-3) << "frame 15";
    EXPECT_EQ(prototype->getTimelines()[0]->getNode(), nullptr) << "the prototype is bound to nothing";
    prototype->release();
}

TEST_F(TimelineTest, ALayoutWithoutATimelineGivesAnEmptyOneAndBrokenOnesGiveNull) {
    pack({{"res/still.csb", R"({"type": "layout", "root": {"kind": "Node"}})"},
          {"res/bad_frame.csb", R"({"type": "layout", "root": {"kind": "Node"},
             "timeline": {"timelines": [{"actionTag": 1, "property": "wobble", "frames": [{"frame": 0}]}]}})"}});
    ActionTimeline* still = LayoutLoader::createTimeline("res/still.csb");
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(still->getTimelines().empty());
    EXPECT_EQ(still->getDuration(), 0);
    ndk::LogSink::clear();
    EXPECT_EQ(LayoutLoader::createTimeline("res/bad_frame.csb"), nullptr);
    ASSERT_EQ(logLines("LayoutLoader").size(), 1u);
    EXPECT_NE(logLines("LayoutLoader")[0].find("\"res/bad_frame.csb\": timeline.timelines[0].frames[0]: unknown property"),
              std::string::npos)
        << logLines("LayoutLoader")[0];
}

} // namespace
