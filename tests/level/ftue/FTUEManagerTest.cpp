// The tutorial's steps: parsing "ftue/ftue.xml", steps due, shown, finished and chained, the
// group progress in the stored settings (kept across a kill, resumed or restarted by the
// step's "group" attribute), never shown again once finished; the queries the screens use;
// the sample game's file.
#include "level/ftue/FTUEManager.h"
#include "level/ftue/FTUEUIDalegate.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/foundation/StoredSettings.h"
#include "tests/foundation/TableFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using foundation_test::StoredSettings;
using foundation_test::TableFiles;

// Group 10: three steps, the second resumes after a restart. Group 20 has another element
// name (read alike). Group 30: attributes missing (read 0). Group 40 repeats step 101, which
// is kept only in group 10, so step 402 follows a step of another group.
const char kSteps[] = R"(<?xml version="1.0"?>
<ftue>
  <root id="10">
    <ftueData id="101" group="0"/>
    <ftueData id="102" group="-1"/>
    <ftueData id="103" group="0"/>
  </root>
  <chapter id="20"><ftueData id="201" group="0"/></chapter>
  <root id="30"><ftueData id="301"/><ftueData id="302" group="0"/></root>
  <root id="40"><ftueData id="101" group="-1"/><ftueData id="402"/></root>
</ftue>)";

// What the UI delegate was asked, in order.
class RecordingDelegate : public FTUEUIDalegate {
public:
    bool showFTUEUI(FTUEData* step) override {
        calls.push_back("show " + std::to_string(step->id));
        return true;
    }
    bool finishFTUEUI(FTUEData* step) override {
        calls.push_back(step ? "finish " + std::to_string(step->id) : "finish none");
        return true;
    }
    std::vector<std::string> calls;
};

int stored(int group) {
    return engine::UserDefault::getInstance()->getIntegerForKey(FTUEManager::progressKey(group), -1);
}

class FTUEManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.write("ftue/ftue.xml", kSteps);
        ftue()->reload();
        ftue()->setDelegate(&delegate);
    }
    void TearDown() override { ftue()->setDelegate(nullptr); }

    static FTUEManager* ftue() { return FTUEManager::getInstance(); }
    // A kill and a new start: what was not on disk is gone, and the manager loads again.
    static void restart() {
        engine::UserDefault::reloadForTesting();
        ftue()->reload();
    }
    std::vector<int> due(std::initializer_list<int> ids) {
        std::vector<int> out;
        for (int id : ids)
            if (ftue()->willDoFTUEInside(id)) out.push_back(id);
        return out;
    }

    StoredSettings settings;
    TableFiles files;
    RecordingDelegate delegate;
};

TEST_F(FTUEManagerTest, ParsesGroupsAndLinksStepsInOrder) {
    struct Case {
        int id, groupId, prevId, nextId, groupAttr;
    };
    const Case cases[] = {
        {101, 10, 0, 102, 0}, {102, 10, 101, 103, -1}, {103, 10, 102, 0, 0},
        {201, 20, 0, 0, 0},   {301, 30, 0, 302, 0},    {302, 30, 301, 0, 0},
        {402, 40, 101, 0, 0},
    };
    for (const Case& c : cases) {
        FTUEData* step = ftue()->getFTUEData(c.id);
        ASSERT_NE(step, nullptr) << c.id;
        EXPECT_EQ(step->groupId, c.groupId) << c.id;
        EXPECT_EQ(step->prevId, c.prevId) << c.id;
        EXPECT_EQ(step->nextId, c.nextId) << c.id;
        EXPECT_EQ(step->groupAttr, c.groupAttr) << c.id;
        EXPECT_EQ(step->valid, 1) << c.id;
    }
    EXPECT_EQ(ftue()->getFTUEData(999), nullptr);
}

TEST_F(FTUEManagerTest, GroupOfThreeStepsChainsAndEndsComplete) {
    EXPECT_EQ(due({101, 102, 103}), std::vector<int>{101});
    EXPECT_EQ(stored(10), -1);

    std::vector<int> finished;
    ASSERT_TRUE(ftue()->showFTUE(101, [&](FTUEData* step) {
        finished.push_back(step->id);
        EXPECT_FALSE(ftue()->isDoingFTUE()); // the callback runs before the next step shows
    }));
    EXPECT_TRUE(ftue()->isDoingFTUE());
    EXPECT_TRUE(ftue()->isDoingFTUE(101));
    EXPECT_FALSE(ftue()->isDoingFTUE(102));

    ftue()->finishFTUE(false);
    EXPECT_EQ(finished, std::vector<int>{101});
    EXPECT_TRUE(ftue()->isDoingFTUE(102)); // chained at once
    EXPECT_EQ(stored(10), 101);

    ftue()->finishFTUE(false);
    EXPECT_TRUE(ftue()->isDoingFTUE(103));
    EXPECT_EQ(stored(10), 102);

    ftue()->finishFTUE(false);
    EXPECT_FALSE(ftue()->isDoingFTUE());
    EXPECT_EQ(stored(10), 0);
    EXPECT_EQ(finished, std::vector<int>{101}); // the chained steps had empty callbacks
    EXPECT_EQ(due({101, 102, 103}), std::vector<int>{});
    EXPECT_FALSE(ftue()->showFTUE(101, nullptr));

    const std::vector<std::string> calls = {"show 101",   "finish 101", "show 102",  "finish 102",
                                            "show 103",   "finish 103"};
    EXPECT_EQ(delegate.calls, calls);
}

TEST_F(FTUEManagerTest, StopOnTheFirstStepSkipsTheRestForGood) {
    ASSERT_TRUE(ftue()->showFTUE(101, nullptr));
    ftue()->finishFTUE(true);
    EXPECT_FALSE(ftue()->isDoingFTUE());
    EXPECT_EQ(stored(10), 0);
    EXPECT_EQ(due({101, 102, 103}), std::vector<int>{});
    restart();
    EXPECT_EQ(due({101, 102, 103}), std::vector<int>{});
}

// A kill after the step finished: the stored progress was on disk, and the step marks
// whether the group resumes there (-1) or starts over (0).
TEST_F(FTUEManagerTest, KillInTheMiddleOfAGroupResumesOrStartsOver) {
    struct Case {
        int finishedThrough;
        std::vector<int> dueAfterRestart;
    };
    const Case cases[] = {
        {101, {101}}, // "group" 0: the first step again
        {102, {103}}, // "group" -1: resumes after it
    };
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->deleteValueForKey(FTUEManager::progressKey(10));
        engine::UserDefault::getInstance()->flush();
        ftue()->reload();
        ASSERT_TRUE(ftue()->showFTUE(101, nullptr));
        while (ftue()->isDoingFTUE() && ftue()->getCurrentFTUEData()->id <= c.finishedThrough)
            ftue()->finishFTUE(false);
        restart();
        EXPECT_FALSE(ftue()->isDoingFTUE());
        EXPECT_EQ(due({101, 102, 103}), c.dueAfterRestart) << c.finishedThrough;
        EXPECT_EQ(stored(10), c.finishedThrough);
    }
}

TEST_F(FTUEManagerTest, FinishedGroupIsNeverShownAgainAfterAKill) {
    ASSERT_TRUE(ftue()->showFTUE(201, nullptr));
    ftue()->finishFTUE(false);
    restart();
    EXPECT_EQ(stored(20), 0);
    EXPECT_FALSE(ftue()->willDoFTUEInside(201));
    EXPECT_FALSE(ftue()->showFTUE(201, nullptr));
    EXPECT_FALSE(ftue()->isDoingFTUE());
}

TEST_F(FTUEManagerTest, FirstStepIsFinishedOnlyWhileTheProgressIsOnIt) {
    EXPECT_FALSE(ftue()->isFTUEFinished(101));
    ASSERT_TRUE(ftue()->showFTUE(101, nullptr));
    EXPECT_FALSE(ftue()->isFTUEFinished(101));
    ftue()->finishFTUE(false);
    EXPECT_TRUE(ftue()->isFTUEFinished(101));
    ftue()->finishFTUE(false); // 102
    EXPECT_FALSE(ftue()->isFTUEFinished(101));
    EXPECT_FALSE(ftue()->isFTUEFinished(999));
}

TEST_F(FTUEManagerTest, ShowingAStepNotDueKeepsTheOneShown) {
    int calledFor = 0;
    ASSERT_TRUE(ftue()->showFTUE(101, [&](FTUEData* step) { calledFor = step->id; }));
    EXPECT_FALSE(ftue()->showFTUE(103, [&](FTUEData*) { calledFor = -1; }));
    EXPECT_FALSE(ftue()->showFTUE(999, [&](FTUEData*) { calledFor = -1; }));
    EXPECT_TRUE(ftue()->isDoingFTUE(101));
    ftue()->finishFTUE(false);
    EXPECT_EQ(calledFor, 101);
}

TEST_F(FTUEManagerTest, FinishingAnotherIdOrNothingDoesNothing) {
    ftue()->finishFTUE(false); // nothing shown: only the overlay take-down
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"finish none"});
    ASSERT_TRUE(ftue()->showFTUE(101, nullptr));
    ftue()->finishFTUE(102, false, false);
    EXPECT_TRUE(ftue()->isDoingFTUE(101));
    EXPECT_EQ(stored(10), -1);
    ftue()->finishFTUE(101, true, false);
    EXPECT_TRUE(ftue()->isDoingFTUE(102));
}

// A step whose previous one lies in another group is due once that step is finished and
// its own group has not started.
TEST_F(FTUEManagerTest, StepAfterAStepOfAnotherGroup) {
    EXPECT_FALSE(ftue()->willDoFTUEInside(402));
    ASSERT_TRUE(ftue()->showFTUE(101, nullptr));
    ftue()->finishFTUE(false);
    EXPECT_TRUE(ftue()->isFTUEFinished(101));
    EXPECT_TRUE(ftue()->willDoFTUEInside(402));
}

TEST_F(FTUEManagerTest, StillInTutorialAndCanHandle) {
    EXPECT_TRUE(ftue()->canHandleAny());
    ftue()->setStillInFTUE(true);
    EXPECT_FALSE(ftue()->canHandleAny(101));
    ftue()->setStillInFTUE(false);
    EXPECT_TRUE(ftue()->canHandleAny(555));

    ASSERT_TRUE(ftue()->showFTUE(101, nullptr)); // showing clears the flag
    ftue()->setStillInFTUE(true);                // no effect while a step is shown
    EXPECT_TRUE(ftue()->canHandleAny(101));
    EXPECT_TRUE(ftue()->canHandleAny(555, 101));
    EXPECT_FALSE(ftue()->canHandleAny(555, 556));
    EXPECT_FALSE(ftue()->canHandleAny());
    EXPECT_FALSE(ftue()->canHandle(3, 555, 0, 101)); // a 0 ends the list
    EXPECT_FALSE(ftue()->canHandle(1, 555, 101, 0)); // only `count` ids are read

    ftue()->finishFTUE(101, true, true); // finished still in the tutorial
    EXPECT_FALSE(ftue()->isDoingFTUE());
    EXPECT_FALSE(ftue()->canHandleAny());
}

TEST_F(FTUEManagerTest, ListFormsTryEachIdInOrder) {
    EXPECT_TRUE(ftue()->willDoAnyFTUE(999, 103, 201));
    EXPECT_FALSE(ftue()->willDoAnyFTUE(999, 103));
    EXPECT_TRUE(ftue()->willDoFTUE(102, 301, 0));
    EXPECT_FALSE(ftue()->willDoFTUE(0, 101)); // an empty list

    int calledFor = 0;
    EXPECT_TRUE(ftue()->showFirstFTUE([&](FTUEData* step) { calledFor = step->id; }, 999, 103, 201, 101));
    EXPECT_TRUE(ftue()->isDoingFTUE(201));
    EXPECT_FALSE(ftue()->showFirstFTUE(nullptr, 103, 999));
    ftue()->finishFTUE(false);
    EXPECT_EQ(calledFor, 201);
}

TEST_F(FTUEManagerTest, ResetMarksEveryGroupComplete) {
    ftue()->resetAllLocalProgress();
    restart();
    for (int group : {10, 20, 30, 40}) EXPECT_EQ(stored(group), 0) << group;
    EXPECT_EQ(due({101, 201, 301, 402}), std::vector<int>{});
    EXPECT_FALSE(ftue()->showFTUE(101, nullptr));
}

TEST_F(FTUEManagerTest, ClearingTheProgressStartsEveryGroupAgain) {
    ASSERT_TRUE(ftue()->showFTUE(201, nullptr));
    ftue()->finishFTUE(false);
    ASSERT_TRUE(ftue()->showFTUE(101, nullptr));
    ftue()->finishFTUE(false); // 102 showing
    ftue()->clearAllLocalProgress();
    EXPECT_FALSE(ftue()->isDoingFTUE());
    EXPECT_EQ(delegate.calls.back(), "finish 102"); // its overlay goes
    restart();
    for (int group : {10, 20}) EXPECT_EQ(stored(group), -1) << group;
    EXPECT_EQ(due({101, 102, 201, 301}), (std::vector<int>{101, 201, 301}));
}

TEST_F(FTUEManagerTest, ClearForgetsTheSteps) {
    ASSERT_TRUE(ftue()->showFTUE(101, nullptr));
    ftue()->clearFTUEData();
    ftue()->releaseMap();
    EXPECT_FALSE(ftue()->isDoingFTUE());
    EXPECT_EQ(ftue()->getFTUEData(101), nullptr);
    EXPECT_FALSE(ftue()->showFTUE(101, nullptr));
}

// A missing file, or one that does not parse, leaves no steps: every query answers false.
TEST_F(FTUEManagerTest, MissingOrBrokenFileLeavesNoSteps) {
    std::ifstream sample(std::string(GAME_DATA_DIR) + "/ftue_cases/ftue_unclosed.xml");
    const std::string unclosed((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(unclosed.empty());
    for (const std::string& text : {std::string(), unclosed, std::string("not xml")}) {
        if (!text.empty())
            files.write("ftue/ftue.xml", text);
        else
            files.remove("ftue/ftue.xml");
        ftue()->reload();
        EXPECT_EQ(ftue()->getFTUEData(101), nullptr) << text;
        EXPECT_EQ(ftue()->getFTUEData(200101), nullptr) << text; // what the cut file begins with
        EXPECT_FALSE(ftue()->willDoAnyFTUE(101, 201)) << text;
        EXPECT_FALSE(ftue()->showFTUE(101, nullptr)) << text;
        EXPECT_FALSE(ftue()->isFTUEFinished(101)) << text;
        EXPECT_FALSE(ftue()->isDoingFTUE()) << text;
    }
    EXPECT_TRUE(delegate.calls.empty());
}

// The stored progress as an earlier version may have left it: a step id that names no step
// is kept as it is (the group's first step is then not due).
TEST_F(FTUEManagerTest, StoredIdOfNoStepIsKept) {
    engine::UserDefault::getInstance()->setIntegerForKey(FTUEManager::progressKey(10), 777);
    ftue()->reload();
    EXPECT_EQ(due({101, 102, 103}), std::vector<int>{});
    EXPECT_FALSE(ftue()->isFTUEFinished(101));
}

// The sample game's file holds every step the screens name; each level's first step is
// the first of its group, so a new player gets it.
TEST(FTUESampleData, HoldsTheStepsTheScreensName) {
    StoredSettings settings;
    foundation_test::useSampleData();
    FTUEManager* ftue = FTUEManager::getInstance();
    ftue->reload();
    std::vector<int> firstSteps = {200404, 200902, 200801, 201401, 201701, 202301,
                                   1041,   1091,   1115,   1001,   4001,   2001, 3001};
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 20, 22, 23, 27, 30, 32, 34, 41, 49})
        firstSteps.push_back(level * 100 + 200001);
    for (int id : firstSteps) {
        FTUEData* step = ftue->getFTUEData(id);
        ASSERT_NE(step, nullptr) << id;
        EXPECT_EQ(step->prevId, 0) << id;
        EXPECT_TRUE(ftue->willDoFTUEInside(id)) << id;
    }
    // Groups never share a stored key: each group's id is its first step's.
    EXPECT_EQ(ftue->getFTUEData(200102)->groupId, 200101);
    EXPECT_EQ(ftue->getFTUEData(2001)->groupId, 2001);
}

} // namespace
