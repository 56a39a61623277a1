// Skeleton animations from their JSON export and atlas in a package: the data (skins of
// both export styles, durations from key times, events), tracks with set and add, the
// start, event, complete (each loop) and end (once) listeners with the track entry, clear,
// time scales, and malformed files.
#include "platform/engine/animation/SkeletonAnimation.h"
#include "tests/platform/engine/PackagedFiles.h"

using namespace engine;
using namespace engine::skeleton;
using testing_support::PackagedFiles;

namespace {

// Loads a skeleton and its atlas from a package and checks the parsed data, then the order and
// number of listener calls as tracks play. The fixture packs both texts before each test, and
// make() builds a node whose four listeners write short lines such as "complete 0:blink" into
// heard. Tests set or queue animations by track number, let time pass and compare those lines.
// Times are chosen a little past a loop's end, so rounding over the frames cannot shift a count.
const char* const kAtlas = "\nxiaochu_1.png\nsize: 256,256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                           "star\n  rotate: false\n  xy: 2, 2\n  size: 60, 60\n";

// "blink" lasts 0.5 s (its latest key), "idle" 1 s with an event at 0.25 s.
const char* const kSkeleton = R"({
  "skeleton": {"hash": "x1", "spine": "3.6.53", "width": 80, "height": 90},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
  "slots": [{"name": "star", "bone": "body", "attachment": "star"}],
  "skins": {"default": {"star": {"star": {"width": 60, "height": 60}}}, "gold": {"star": {"star_gold": {}}}},
  "events": {"hit": {"int": 3}},
  "animations": {
    "blink": {"slots": {"star": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.5, "color": "ffffff00"}]}}},
    "idle": {"bones": {"body": {"rotate": [{"angle": 0}, {"time": 1, "angle": 10}]}},
             "events": [{"time": 0.25, "name": "hit"}]}
  }
})";

// Holds the packed files and the record the listeners write to. They capture the fixture, so the
// nodes rely on it while they play.
class SkeletonTest : public PackagedFiles {
protected:
    void SetUp() override {
        PackagedFiles::SetUp();
        pack({{"armatureSpin/x/xiaochu_1.json", kSkeleton}, {"armatureSpin/x/xiaochu_1.atlas", kAtlas}});
    }
    SkeletonAnimation* make() {
        SkeletonAnimation* s =
            SkeletonAnimation::createWithJsonFile("armatureSpin/x/xiaochu_1.json", "armatureSpin/x/xiaochu_1.atlas", 1);
        // ASSERT macros need a function returning void, so a failure is noted here and null
        // returned; callers must check for it before going on.
        EXPECT_NE(s, nullptr) << ndk::LogSink::text();
        if (!s) return nullptr;
        s->setStartListener([this](TrackEntry* e) { heard.push_back("start " + name(e)); });
        s->setEndListener([this](TrackEntry* e) { heard.push_back("end " + name(e)); });
        s->setCompleteListener([this](TrackEntry* e) { heard.push_back("complete " + name(e)); });
        s->setEventListener([this](TrackEntry* e, skeleton::Event* ev) {
            // The name comes from the event's definition, while the number belongs to this firing;
            // the timeline in the file gives none, so the definition's 3 shows up.
            heard.push_back("event " + name(e) + " " + ev->data->name + "=" + std::to_string(ev->intValue));
        });
        scene()->addChild(s);
        return s;
    }
    // Track number and animation name, such as "2:idle", so equal animations on different tracks
    // can be told apart.
    static std::string name(TrackEntry* e) {
        return std::to_string(e->getTrackIndex()) + ":" + e->getAnimation()->getName();
    }
    std::vector<std::string> heard;
};

TEST_F(SkeletonTest, DataHasBonesSlotsSkinsAndDurationsFromKeyTimes) {
    Atlas* atlas = Atlas::createFromFile("armatureSpin/x/xiaochu_1.atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getPages(), std::vector<std::string>{"xiaochu_1.png"});
    EXPECT_TRUE(atlas->hasRegion("star"));
    SkeletonData* data = SkeletonJson::readSkeletonDataFile("armatureSpin/x/xiaochu_1.json", atlas, 1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->bones.size(), 2u);
    ASSERT_NE(data->findSlot("star"), nullptr);
    EXPECT_EQ(data->findSlot("star")->bone, "body");
    ASSERT_NE(data->findSkin("gold"), nullptr);
    // A skin maps a slot's name to the attachments it offers there.
    EXPECT_EQ(data->findSkin("default")->attachments.at("star"), std::vector<std::string>{"star"});
    EXPECT_EQ(data->getAnimationNames(), (std::vector<std::string>{"blink", "idle"}));
    EXPECT_FLOAT_EQ(data->findAnimation("blink")->duration, 0.5f);
    // The first rotate key has no time and counts as 0; the key at 1 s sets the length, not the
    // event at 0.25 s.
    EXPECT_FLOAT_EQ(data->findAnimation("idle")->duration, 1.0f);

    // Newer exports list skins.
    const std::string newer = R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
        "skins": [{"name": "default", "attachments": {"s": {"a": {}}}}], "animations": {}})";
    // Here the skins are an array of named objects instead of an object keyed by name; both must
    // end up in the same map. The text is passed directly, with a name in place of a path.
    SkeletonData* listed = SkeletonJson::readSkeletonData(newer, "newer.json", atlas, 1);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->findSkin("default")->attachments.at("s"), std::vector<std::string>{"a"});
}

TEST_F(SkeletonTest, ALoopCompletesEachLoopAndEndsOnceWhenReplaced) {
    SkeletonAnimation* s = make();
    ASSERT_NE(s, nullptr);
    TrackEntry* entry = s->setAnimation(2, "idle", true);
    ASSERT_NE(entry, nullptr);
    // The start is told inside setAnimation, before a frame has run.
    EXPECT_EQ(heard, std::vector<std::string>{"start 2:idle"});
    // Loops end at 1, 2 and 3 s; the fourth event, due at 3.25 s, is not reached.
    seconds(3.1);
    EXPECT_EQ(entry->getLoopCount(), 3);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "complete 2:idle"), 3);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "event 2:idle hit=3"), 3) << "at 0.25, 1.25 and 2.25";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "end 2:idle"), 0);
    // Replacing the looping entry is what ends it, and the listener hears that within this call.
    s->setAnimation(2, "blink", false);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "end 2:idle"), 1);
    seconds(2);
    // Counted again after the new animation has played out, to show that the old entry's end is
    // not told a second time.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "end 2:idle"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "complete 2:blink"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "end 2:blink"), 1) << "a single play ends when it completes";
    EXPECT_EQ(s->getCurrent(2), nullptr);
}

TEST_F(SkeletonTest, QueuedAnimationsFollowAndTrackListenersComeFirst) {
    SkeletonAnimation* s = make();
    ASSERT_NE(s, nullptr);
    TrackEntry* first = s->setAnimation(0, "blink", false);
    // A delay of 0 asks for a start right after the entry before it, so the entry reports that
    // one's length instead of 0.
    TrackEntry* second = s->addAnimation(0, "idle", false, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->getDelay(), 0.5f) << "after blink's 0.5 s";
    s->setTrackEndListener(first, [this](TrackEntry*) { heard.push_back("own end"); });
    // Drops the start of "blink", which setAnimation has already reported.
    heard.clear();
    seconds(0.55);
    EXPECT_EQ(s->getCurrent(0), second);
    // The order is fixed: the old entry completes, its own end listener comes before the node's,
    // and only then does the next one start.
    EXPECT_EQ(heard, (std::vector<std::string>{"complete 0:blink", "own end", "end 0:blink", "start 0:idle"}));
    // "idle" is about 0.05 s in by now, so one more second takes it past its end and empties the
    // track.
    seconds(1);
    EXPECT_EQ(heard.back(), "end 0:idle");
    EXPECT_EQ(s->getCurrent(0), nullptr);
}

TEST_F(SkeletonTest, ClearTracksEndsEveryTrackAndTimeScalesMultiply) {
    SkeletonAnimation* s = make();
    ASSERT_NE(s, nullptr);
    s->setAnimation(0, "idle", true);
    s->setAnimation(3, "idle", true);
    s->setTimeScale(2);
    // 1.05 s at double speed is 2.1 s of animation, so two loops are done.
    seconds(1.05);
    EXPECT_EQ(s->getCurrent(0)->getLoopCount(), 2) << "twice as fast";
    // The entry's 0.5 and the node's 2 cancel out. Over the next second track 3 goes from 2.1 to
    // 3.1 s, while track 0 goes on to 4.1 s.
    s->getCurrent(3)->setTimeScale(0.5f);
    seconds(1.0);
    EXPECT_EQ(s->getCurrent(0)->getLoopCount(), 4);
    EXPECT_EQ(s->getCurrent(3)->getLoopCount(), 3);
    // Halves the time for the whole scheduler: with the node's 2 track 0 gains one second, from
    // 4.1 to 5.1 s.
    Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    seconds(1.0);
    // The scheduler is reached through the shared director, so its scale is set back as soon as
    // the time has passed.
    Director::getInstance()->getScheduler()->setTimeScale(1);
    EXPECT_EQ(s->getCurrent(0)->getLoopCount(), 5) << "the director's time scale counts too";
    heard.clear();
    s->clearTracks();
    // Both ends are told within clearTracks, in the order of the track numbers.
    EXPECT_EQ(heard, (std::vector<std::string>{"end 0:idle", "end 3:idle"}));
    EXPECT_EQ(s->getCurrent(0), nullptr);
    // An unknown name gives null instead of an entry, so callers have to check the result.
    EXPECT_EQ(s->setAnimation(0, "fly", true), nullptr);
}

TEST_F(SkeletonTest, AnEndListenerMayRemoveTheNode) {
    SkeletonAnimation* s = make();
    ASSERT_NE(s, nullptr);
    // Replaces the recording listener. The removal drops the scene's reference while the node is
    // still in its update, which must not touch it afterwards unless it holds it.
    s->setEndListener([s](TrackEntry*) { s->removeFromParent(); });
    // Track numbers may have gaps: 101 is used with no lower track set.
    s->setAnimation(101, "blink", false);
    // Twice the 0.5 s of "blink", so the end has been told by then.
    seconds(1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(SkeletonTest, MalformedFilesGiveNullWithOneLogLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"s/not_json.json", "{\"bones\": ["},
        {"s/no_bones.json", R"({"skeleton": {}})"},
        {"s/slot_bone.json", R"({"bones": [{"name": "root"}], "slots": [{"name": "a", "bone": "arm"}]})"},
        {"s/event.json", R"({"bones": [{"name": "root"}], "animations": {"a": {"events": [{"time": 1, "name": "boom"}]}}})"},
        {"s/time.json", R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"time": "x"}]}}}}})"},
    };
    // Matched to the cases by index. Apart from broken JSON, the text names the key at fault, so a
    // bad export can be found from the log.
    const char* faults[] = {"not JSON", "no \"bones\"", "slots[0].bone: no bone \"arm\"",
                            "animations.a.events[0].name: no event \"boom\"", "time: expected a number"};
    // One usable atlas for the skeleton cases, so that the skeleton file is their single fault,
    // and one without a page.
    Members members{{"s/a.atlas", kAtlas}, {"s/empty.atlas", "\n\n"}};
    for (const auto& c : cases) members.push_back(c);
    pack(members);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        // Clearing first makes the count of one line apply to this case alone.
        ndk::LogSink::clear();
        EXPECT_EQ(SkeletonAnimation::createWithJsonFile(cases[i].first, "s/a.atlas", 1), nullptr);
        ASSERT_EQ(logLines("SkeletonJson").size(), 1u) << ndk::LogSink::text();
        EXPECT_NE(logLines("SkeletonJson")[0].find(cases[i].first), std::string::npos);
        EXPECT_NE(logLines("SkeletonJson")[0].find(faults[i]), std::string::npos) << logLines("SkeletonJson")[0];
    }
    ndk::LogSink::clear();
    // The skeleton file is bad as well, yet the atlas has to be reported, so its check may not be
    // skipped on account of the other fault.
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("s/no_bones.json", "s/empty.atlas", 1), nullptr);
    ASSERT_EQ(logLines("Atlas").size(), 1u);
    EXPECT_NE(logLines("Atlas")[0].find("\"s/empty.atlas\": no page"), std::string::npos);
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("s/missing.json", "s/a.atlas", 1), nullptr);
    // Searched in the whole log, which still holds the lines of the call before; the path is what
    // ties the message to this one.
    EXPECT_NE(ndk::LogSink::text().find("\"s/missing.json\": missing file"), std::string::npos);
}

} // namespace
