// Tasks: reports and their counters, completion events, the collection check, the daily
// reset at launch (on the simulated clock), the sample tables and table faults.
#include "foundation/TaskManager.h"
#include "foundation/DailyReset.h"
#include "foundation/GameConstants.h"
#include "foundation/Zq_Tool.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/foundation/StoredSettings.h"
#include "tests/foundation/TableFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

const char* const kHeader = "id,type,params,targets,rewardIds,rewardCounts,text1,text2,u,u,category\n"
                            "int,int,string,int,int,int,string,string,string,string,int\n";

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// Task tables in a temporary folder and a fresh store; counts the completion events.
class Tasks : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::useSimulated(1767268800000LL); // 2026-01-01 12:00 UTC
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            CUSTOM_EVENT_KEY, [this](engine::EventCustom* e) {
                completed.push_back(static_cast<Task*>(e->getUserData())->getId());
            });
    }
    void writeTable(const char* name, const std::string& rows) { files.write(name, kHeader + rows); }
    std::vector<int> ids(const std::vector<Task*>& tasks) {
        std::vector<int> out;
        for (Task* t : tasks) out.push_back(t->getId());
        return out;
    }

    foundation_test::TableFiles files;
    foundation_test::StoredSettings settings;
    std::vector<int> completed;
};

TEST_F(Tasks, ReportsAdvanceCountersAndCompleteByType) {
    writeTable("config/GameNewTask.csv", "1,3,,11,1,10,a,b,,,0\n"
                                         "2,3,,12,1,10,a,b,,,0\n"
                                         "3,3,,13,1,10,a,b,,,0\n"
                                         "4,10,14,10,1,10,a,b,,,1\n"
                                         "5,5,,6,1,10,a,b,,,1\n"
                                         "6,1,,2,1,10,a,b,,,1\n"
                                         "7,2,,,1,10,a,b,,,2\n"
                                         "8,7,,1,1,10,a,b,,,2\n");
    TaskManager* tasks = TaskManager::getInstance();

    tasks->completeTask(E_TASK_TYPE(3), 12, "", true);
    EXPECT_EQ(completed, std::vector<int>{2});
    EXPECT_FALSE(tasks->isTaskComplete(1));
    EXPECT_FALSE(tasks->isTaskComplete(3));

    // Spending is reported total then daily; 5 cat coins twice make 10.
    for (int i = 0; i < 2; ++i) {
        tasks->completeTask(TASK_TYPE_CONSUMPTION, 5, "14", true);
        tasks->completeTask(TASK_TYPE_CONSUMPTION, 5, "14", false);
        tasks->completeTask(TASK_TYPE_CONSUMPTION, 50, "1", true); // other goods never count
        EXPECT_EQ(tasks->isTaskComplete(4), i == 1);
    }
    EXPECT_EQ(store()->getIntegerForKey("TASK_CONSUMPTION_14", 0), 10);
    EXPECT_EQ(store()->getIntegerForKey("TASK_CONSUMPTION_14_DAILY", 0), 10);

    tasks->completeTask(TASK_TYPE_GET_STAR, 4, "", true);
    EXPECT_FALSE(tasks->isTaskComplete(5));
    tasks->completeTask(TASK_TYPE_GET_STAR, 2, "", true);
    EXPECT_TRUE(tasks->isTaskComplete(5));
    EXPECT_EQ(tasks->getTotalStar(), 6);

    tasks->completeTask(TASK_TYPE_BOSS_LEVEL, 1, "", true);
    EXPECT_FALSE(tasks->isTaskComplete(6));
    tasks->completeTask(TASK_TYPE_BOSS_LEVEL, 1, "", true);
    EXPECT_TRUE(tasks->isTaskComplete(6));

    tasks->completeTask(E_TASK_TYPE(2), 0, "", true); // any report of an unnamed type
    EXPECT_TRUE(tasks->isTaskComplete(7));
    tasks->completeTask(TASK_TYPE_FLAG, 1, "", true);
    EXPECT_FALSE(tasks->isTaskComplete(8));

    // One event per completion; a completed task is not reported again.
    tasks->completeTask(E_TASK_TYPE(3), 12, "", true);
    EXPECT_EQ(completed, (std::vector<int>{2, 4, 5, 6, 7}));

    // Clearing a flag sends no event; rewards are marked by id.
    tasks->completeTaskById(tasks->getTaskById(2), false);
    EXPECT_FALSE(tasks->isTaskComplete(2));
    EXPECT_EQ(completed.size(), 5u);
    EXPECT_TRUE(tasks->canTaskGetRewardByCategory(E_TASK_CATEGORY(1)));
    tasks->setTaskGetReward(4, true);
    EXPECT_TRUE(tasks->getTaskById(4)->isGetReward());
    EXPECT_EQ(ids(tasks->getTaskListByCategory(E_TASK_CATEGORY(1), true)), (std::vector<int>{5, 6, 4}));
    EXPECT_EQ(ids(tasks->getTaskListByCategory(E_TASK_CATEGORY(1), false)), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(tasks->getTaskById(99), nullptr);
    EXPECT_FALSE(tasks->isTaskComplete(99));
}

// Types 8 and 13 count other tasks. A task whose category list holds its own category (or
// two that list each other's) is left out of its own count instead of recursing.
TEST_F(Tasks, CountingTasksThatCountThemselvesEnd) {
    writeTable("config/GameNewTask.csv", "1,2,,,1,1,a,b,,,0\n"
                                         "2,2,,,1,1,a,b,,,0\n"
                                         "3,13,0,2,1,1,a,b,,,0\n"      // counts its own category
                                         "4,8,\"0,1\",1,1,1,a,b,,,1\n" // lists its own category
                                         "5,8,2,1,1,1,a,b,,,3\n"
                                         "6,8,3,1,1,1,a,b,,,2\n" // 5 and 6 list each other
                                         "7,13,6,1,1,1,a,b,,,6\n");
    TaskManager* tasks = TaskManager::getInstance();
    EXPECT_FALSE(tasks->isTaskComplete(3));
    EXPECT_FALSE(tasks->isTaskComplete(4));
    tasks->completeTask(E_TASK_TYPE(2), 0, "", true);
    EXPECT_TRUE(tasks->isTaskComplete(3)); // 1 and 2, without itself
    EXPECT_TRUE(tasks->isTaskComplete(4)); // all of 0 and 1 but itself
    EXPECT_TRUE(tasks->isTaskComplete(5));
    EXPECT_TRUE(tasks->isTaskComplete(6));
    EXPECT_EQ(ids(tasks->getTaskListByCategory(E_TASK_CATEGORY(0), true)), (std::vector<int>{1, 2, 3}));

    // Category 6 counts the day's daily completions instead.
    EXPECT_FALSE(tasks->isTaskComplete(7));
    store()->setIntegerForKey("TASK_DAILY_COMPLETE_COUNT", 1);
    EXPECT_TRUE(tasks->isTaskComplete(7));
}

TEST_F(Tasks, CollectionCheckAndTheNextCollectionTaskCountingFromZero) {
    writeTable("config/GameCollectionTask.csv", "70,9,\"a,b\",\"3,2\",1,1,x,y,,,7\n"
                                                "71,9,c,5,1,1,x,y,,,7\n"
                                                "40,9,a,4,1,1,x,y,,,4\n"
                                                "41,9,,,1,1,x,y,,,4\n"  // no names: complete
                                                "42,9,\"a,z\",4,1,1,x,y,,,4\n"); // "z" has no target
    TaskManager* tasks = TaskManager::getInstance();
    tasks->completeTask(TASK_TYPE_COLLECT, 3, "a", true);
    tasks->completeTask(TASK_TYPE_COLLECT, 4, "a", false);
    tasks->completeTask(TASK_TYPE_COLLECT, 9, "c", true);
    EXPECT_TRUE(completed.empty()); // collecting only counts

    tasks->checkCollectTaskComplete(TASK_TYPE_COLLECT, TASK_CATEGORY_COLLECT, true);
    EXPECT_FALSE(tasks->isTaskComplete(70)); // "b" is short
    EXPECT_EQ(store()->getIntegerForKey("TASK_COLLECT_c", 0), 9);
    tasks->completeTask(TASK_TYPE_COLLECT, 2, "b", true);
    tasks->checkCollectTaskComplete(TASK_TYPE_COLLECT, TASK_CATEGORY_COLLECT, true);
    EXPECT_TRUE(tasks->isTaskComplete(70));
    EXPECT_FALSE(tasks->isTaskComplete(71)); // only the first open task is examined
    EXPECT_EQ(store()->getIntegerForKey("TASK_COLLECT_c", -1), 0);

    tasks->checkCollectTaskComplete(TASK_TYPE_COLLECT, TASK_CATEGORY_DAILY, false);
    EXPECT_TRUE(tasks->isTaskComplete(40)); // the daily counter of "a" is 4
    EXPECT_TRUE(tasks->isTaskComplete(41));  // every named counter (none) is at its target
    EXPECT_FALSE(tasks->isTaskComplete(42));
    EXPECT_EQ(completed, (std::vector<int>{70, 40, 41}));
    EXPECT_EQ(store()->getIntegerForKey("TASK_DAILY_COMPLETE_COUNT", 0), 2);
}

// The launch-time renewal on the simulated clock: once on a day, again on the next.
TEST_F(Tasks, DailyTasksRenewOnceADay) {
    foundation_test::useSampleData();
    TaskManager* tasks = TaskManager::getInstance();
    EXPECT_EQ(ids(tasks->getDailyTasks()), (std::vector<int>{400, 401, 402, 403, 404})); // fresh install
    int videoResets = 0;
    DailyReset::setVideoReset([&](const std::string& position) {
        EXPECT_EQ(position, "");
        ++videoResets;
    });

    auto drawn = [&] {
        std::vector<int> daily = ids(tasks->getDailyTasks());
        std::set<int> distinct(daily.begin(), daily.end());
        EXPECT_EQ(distinct.size(), 5u);
        for (int id : daily) EXPECT_EQ(tasks->getTaskById(id)->getCategory(), TASK_CATEGORY_DAILY);
        return store()->getStringForKey("TASK_DAILY_TASK_STRING");
    };

    Zq_Tool::sharedTool();
    srand48(7);
    EXPECT_TRUE(DailyReset::runAtLaunch());
    EXPECT_EQ(store()->getStringForKey("LastPlayDate"), "20260101");
    const std::string first = drawn();

    // Progress made on that day stays through a second launch the same day.
    tasks->completeTask(TASK_TYPE_CONSUMPTION, 200, "1", true);
    tasks->completeTask(TASK_TYPE_CONSUMPTION, 200, "1", false);
    ASSERT_TRUE(tasks->isTaskComplete(400));
    tasks->setTaskGetReward(400, true);
    engine::Clock::advance(11 * 3600 + 59 * 60); // 23:59
    EXPECT_FALSE(DailyReset::runAtLaunch());
    EXPECT_TRUE(tasks->isTaskComplete(400));
    EXPECT_EQ(store()->getStringForKey("TASK_DAILY_TASK_STRING"), first);
    EXPECT_EQ(videoResets, 1);

    engine::Clock::advance(60); // midnight
    EXPECT_TRUE(DailyReset::runAtLaunch());
    EXPECT_EQ(store()->getStringForKey("LastPlayDate"), "20260102");
    EXPECT_FALSE(tasks->isTaskComplete(400));
    EXPECT_FALSE(tasks->isTaskGetReward(400));
    EXPECT_EQ(store()->getIntegerForKey("TASK_CONSUMPTION_1_DAILY", -1), 0);
    EXPECT_EQ(store()->getIntegerForKey("TASK_CONSUMPTION_1", 0), 200);      // totals stay
    EXPECT_EQ(store()->getIntegerForKey("TASK_DAILY_COMPLETE_COUNT", 0), 1); // not reset
    drawn();
    EXPECT_EQ(videoResets, 2);
}

// The daily draw: the category's ids in file order, each position k from 1 swapped with a
// position drawn from 0 to k by lrand48, and the first five stored. Over many draws every
// task leads about equally often.
TEST_F(Tasks, DailyDrawShufflesTheDailyTasks) {
    std::string rows;
    for (int id = 400; id < 408; ++id) {
        rows += std::to_string(id) + ",2,,,1,1,a,b,,,4\n";
        if (id == 402) rows += "900,2,,,1,1,a,b,,,5\n"; // another category: never drawn
    }
    writeTable("config/GameDailyTask.csv", rows);
    TaskManager* tasks = TaskManager::getInstance();

    // Seed 7 draws 1, 2, 0, 1, 4, 1, 3 for k = 1..7: 400..407 lead with 403, 406, 402, 407, 405.
    srand48(7);
    long draws[7];
    for (int k = 1; k <= 7; ++k) draws[k - 1] = lrand48() % (k + 1);
    ASSERT_EQ(std::vector<long>(draws, draws + 7), (std::vector<long>{1, 2, 0, 1, 4, 1, 3}));
    srand48(7);
    tasks->resetTask(TASK_CATEGORY_DAILY);
    EXPECT_EQ(store()->getStringForKey("TASK_DAILY_TASK_STRING"), "{403,406,402,407,405}");
    EXPECT_EQ(ids(tasks->getDailyTasks()), (std::vector<int>{402, 403, 405, 406, 407})); // file order

    std::map<std::string, int> leads;
    for (long seed = 1; seed <= 800; ++seed) {
        srand48(seed);
        tasks->resetTask(TASK_CATEGORY_DAILY);
        const std::string drawn = store()->getStringForKey("TASK_DAILY_TASK_STRING");
        std::vector<int> daily = ids(tasks->getDailyTasks());
        EXPECT_EQ(std::set<int>(daily.begin(), daily.end()).size(), 5u) << drawn;
        ++leads[drawn.substr(1, 3)];
    }
    ASSERT_EQ(leads.size(), 8u);
    for (const auto& [id, count] : leads) {
        EXPECT_GT(count, 60) << id;
        EXPECT_LT(count, 140) << id;
    }
}

TEST_F(Tasks, FewerThanFiveDailyTasksKeepTheStoredDraw) {
    writeTable("config/GameDailyTask.csv", "400,2,,,1,1,a,b,,,4\n401,2,,,1,1,a,b,,,4\n");
    store()->setStringForKey("TASK_DAILY_TASK_STRING", "{401,401,9,9,9}");
    TaskManager* tasks = TaskManager::getInstance();
    tasks->resetTask(TASK_CATEGORY_DAILY);
    EXPECT_EQ(store()->getStringForKey("TASK_DAILY_TASK_STRING"), "{401,401,9,9,9}");
    EXPECT_EQ(ids(tasks->getDailyTasks()), (std::vector<int>{401, 401})); // listed twice
}

TEST_F(Tasks, SampleTablesLoadInFileOrder) {
    foundation_test::useSampleData();
    TaskManager* tasks = TaskManager::getInstance();
    EXPECT_EQ(tasks->getTaskById(100)->getType(), TASK_TYPE_UNLOCK_LEVEL);
    Task* final = tasks->getTaskById(130);
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->getParams(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(final->getRewardIds(), (std::vector<int>{14, 2}));
    EXPECT_EQ(final->getRewardCounts(), (std::vector<int>{20, 2}));
    EXPECT_EQ(ids(tasks->getTaskListByCategory(TASK_CATEGORY_STAR, false)),
              (std::vector<int>{200, 201, 202}));
    EXPECT_EQ(ids(tasks->getTaskListByCategory(TASK_CATEGORY_DAILY_COUNT, false)),
              (std::vector<int>{450, 451, 452}));
    EXPECT_EQ(tasks->getTaskById(702)->getParams().size(), 3u);
    EXPECT_EQ(tasks->getTaskById(702)->getFirstText(), "收集饺子、虾和樱桃派各40个");
    EXPECT_EQ(tasks->getTaskListByType(TASK_TYPE_COLLECT).size(), 5u);
}

// A row with an empty id is a task of id 0 like any other row; a blank line is no task.
TEST_F(Tasks, RowWithoutAnIdIsTaskZero) {
    writeTable("config/GameNewTask.csv", ",2,,,1,1,a,b,,,0\r\n\r\n1,2,,,1,1,a,b,,,0\r\n");
    TaskManager* tasks = TaskManager::getInstance();
    EXPECT_EQ(ids(tasks->getTaskListByCategory(E_TASK_CATEGORY(0), false)), (std::vector<int>{0, 1}));
    tasks->completeTask(E_TASK_TYPE(2), 0, "", true);
    EXPECT_TRUE(tasks->isTaskComplete(0));
    EXPECT_EQ(completed, (std::vector<int>{0, 1}));
}

TEST_F(Tasks, MissingTablesAndTargetsAreLoggedNotFatal) {
    writeTable("config/GameStar.csv", "200,5,,,1,1,a,b,,,5\n"); // no target
    testing::internal::CaptureStderr();
    TaskManager* tasks = TaskManager::getInstance();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no tasks in config/GameNewTask.csv"), std::string::npos) << log;
    EXPECT_NE(log.find("task 200 in config/GameStar.csv has no target"), std::string::npos) << log;
    tasks->completeTask(TASK_TYPE_GET_STAR, 100, "", true);
    EXPECT_FALSE(tasks->isTaskComplete(200));
    EXPECT_TRUE(tasks->getDailyTasks().empty());
    tasks->resetTask(TASK_CATEGORY_DAILY);
    tasks->checkCollectTaskComplete(TASK_TYPE_COLLECT, TASK_CATEGORY_COLLECT, true);
}

} // namespace
