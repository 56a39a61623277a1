// Armatures from ".ExportJson" files in a package: registering and removing file info,
// creating by name, movements by name and index, the movement callback (start, complete,
// loop complete), frame events, and malformed files.
#include "platform/engine/animation/Armature.h"
#include "tests/platform/engine/PackagedFiles.h"

using namespace engine;
using namespace engine::editor;
using testing_support::PackagedFiles;

namespace {

// Plays armatures built from a packed JSON file and checks what their callbacks report and when.
// The fixture packs this text and registers its path before each test, since creating by name
// works only after that. make() then puts an armature on the scene with a callback that records
// into heard, and the tests step frames and compare. The three movements cover a 30-frame single
// play with an event, a 20-frame loop, and one that gives no length.
const char* const kDanke = R"({
  "type": "armature", "version": 1, "frameRate": 60,
  "armatures": [{"name": "danke", "size": [120, 90], "bones": [{"name": "body"}, {"name": "hand", "parent": "body"}]}],
  "animations": [{"name": "danke", "movements": [
    {"name": "open", "frames": 30, "events": [{"frame": 10, "bone": "hand", "name": "sparkle"}]},
    {"name": "idle", "frames": 20, "loop": true},
    {"name": "plain"}
  ]}]
})";

// One call of the movement callback; the equality operator lets a whole recorded history be
// compared in a single check.
struct Heard {
    MovementEventType type;
    std::string movement;
    bool operator==(const Heard& o) const { return type == o.type && movement == o.movement; }
};

class ArmatureTest : public PackagedFiles {
protected:
    void SetUp() override {
        PackagedFiles::SetUp();
        pack({{"armature/danke/danke.ExportJson", kDanke}});
        // A fatal failure in SetUp keeps the test body from running, so the tests can create
        // "danke" without checking the registration again.
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/danke/danke.ExportJson"));
    }
    void TearDown() override {
        PackagedFiles::TearDown();
        // The manager is a singleton that outlives a test; left in place, it would hand this
        // test's registrations to the next one.
        ArmatureDataManager::destroyInstance();
    }
    // Needs "danke" to be registered, as it uses the result unchecked. The callback captures the
    // fixture, and the scene keeps the armature and lets frames() drive it.
    Armature* make() {
        Armature* a = Armature::create("danke");
        a->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) { heard.push_back({type, id}); });
        scene()->addChild(a);
        return a;
    }
    std::vector<Heard> heard;
};

TEST_F(ArmatureTest, CreatedByNameOnlyWhenRegistered) {
    Armature* a = Armature::create("danke");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getName(), "danke");
    EXPECT_EQ(a->getContentSize(), Size(120, 90));
    EXPECT_EQ(a->getAnimation()->getMovementCount(), 3);
    ASSERT_NE(a->getBone("hand"), nullptr);
    EXPECT_EQ(a->getBone("hand")->getParentName(), "body");
    EXPECT_EQ(Armature::create("nobody"), nullptr);

    // Removal goes by the file's path, not by the armature's name, and the same path can be
    // registered again afterwards.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("armature/danke/danke.ExportJson");
    EXPECT_EQ(Armature::create("danke"), nullptr);
    EXPECT_EQ(a->getAnimation()->getMovementCount(), 3) << "a made armature keeps its data";
    EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/danke/danke.ExportJson"));
    EXPECT_NE(Armature::create("danke"), nullptr);
}

TEST_F(ArmatureTest, ASinglePlayStartsCompletesOnceAndTellsItsFrameEvents) {
    Armature* a = make();
    std::vector<std::string> events;
    // The bone may be null, which would show up as "?" instead of crashing; origin is the frame
    // the file gives for the event, here 10.
    a->getAnimation()->setFrameEventCallFunc([&](Bone* bone, const std::string& name, int origin, int) {
        events.push_back((bone ? bone->getName() : "?") + ":" + name + "@" + std::to_string(origin));
    });
    a->getAnimation()->play("open");
    EXPECT_TRUE(heard.empty()) << "the start comes with the next frame";
    frames(1);
    EXPECT_EQ(heard, (std::vector<Heard>{{MovementEventType::START, "open"}}));
    // This is step 29 of 30: the event at frame 10 has been told, the completion has not.
    frames(28);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(events, std::vector<std::string>{"hand:sparkle@10"});
    // Movements count time from their first step, so the 30 frames are 1 + 28 + 1 steps, without
    // the extra one that actions need.
    frames(1); // 30 frames of 1/60 s: the 30th frame is reached
    EXPECT_EQ(heard.back(), (Heard{MovementEventType::COMPLETE, "open"}));
    EXPECT_TRUE(a->getAnimation()->isComplete());
    frames(60);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ArmatureTest, LoopsReportEachLoopAndIndexesFollowTheFile) {
    Armature* a = make();
    // Indexes count from 0 in the order of the file, so 1 is "idle".
    a->getAnimation()->playWithIndex(1);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "idle");
    // Loops end at steps 20, 40 and 60; with the start that makes four calls, and step 61 is well
    // short of the next loop.
    frames(61); // three loops of 20 frames
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].type, MovementEventType::START);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(heard[i].type, MovementEventType::LOOP_COMPLETE);
    // Played once where the file loops it; a movement without a length lasts the default.
    heard.clear();
    a->getAnimation()->play("plain", -1, 0);
    frames(MovementData::kDefaultFrames + 1);
    EXPECT_EQ(heard.back(), (Heard{MovementEventType::COMPLETE, "plain"}));
    a->getAnimation()->play("nothing");
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "plain") << "an unknown name changes nothing";
}

TEST_F(ArmatureTest, ACompleteCallbackMayRemoveItsArmatureAndPlayAnother) {
    Armature* first = make();
    // Replaces the recorder set by make(), so heard stays empty in this test.
    first->getAnimation()->setMovementEventCallFunc([&](Armature* arm, MovementEventType type, const std::string&) {
        // The start is reported through the same callback; without this return the armature would
        // be gone after its first frame.
        if (type != MovementEventType::COMPLETE) return;
        // This drops the scene's reference while the armature's own callback is still running,
        // which the engine has to survive.
        arm->removeFromParent();
        Armature* next = Armature::create("danke");
        next->getAnimation()->play("idle");
        // A new armature carries its data's name, "danke", so another name is needed to tell the
        // replacement apart.
        next->setName("parcel");
        scene()->addChild(next);
    });
    first->getAnimation()->play("open");
    frames(31);
    EXPECT_EQ(scene()->getChildByName("parcel") != nullptr, true);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
}

TEST_F(ArmatureTest, MissingOrMalformedFilesAddNothingWithOneLogLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"armature/bad/a.ExportJson", "{\"type\": \"armature\", "},
        {"armature/bad/b.ExportJson", R"({"type": "layout"})"},
        {"armature/bad/c.ExportJson", R"({"type": "armature", "armatures": [{"name": "c"}],
           "animations": [{"name": "c", "movements": [{"name": "m", "frames": 0}]}]})"},
    };
    pack({{cases[0].first, cases[0].second}, {cases[1].first, cases[1].second}, {cases[2].first, cases[2].second}});
    // Matched to the cases by index: a file cut off early, a wrong type, and a movement of 0
    // frames.
    const char* faults[] = {"not JSON", "\"type\" is not \"armature\"", "animations[0].movements[0].frames"};
    for (int i = 0; i < 3; ++i) {
        // Clearing first makes the count of one line apply to this file alone.
        ndk::LogSink::clear();
        EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo(cases[i].first));
        ASSERT_EQ(logLines("ArmatureDataManager").size(), 1u);
        EXPECT_NE(logLines("ArmatureDataManager")[0].find(cases[i].first), std::string::npos);
        EXPECT_NE(logLines("ArmatureDataManager")[0].find(faults[i]), std::string::npos)
            << logLines("ArmatureDataManager")[0];
    }
    // The armature entry of "c" has no fault of its own, only its movement has, yet none of the
    // file is registered.
    EXPECT_EQ(Armature::create("c"), nullptr);
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/none.ExportJson"));
}

} // namespace
