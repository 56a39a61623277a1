// TaskManager and Task: the game's tasks (new-player, star, daily and collection tasks) read
// from four tables, with each task's progress and state in the engine's stored settings.
//
// Other code reports events (a boss level won, the highest unlocked level after a win, stars
// gained, goods spent, items collected) with completeTask; the manager advances the stored
// counters, marks tasks complete and dispatches the custom event "CUSTOM_EVENT_KEY" with the
// completed Task* as its user data. The task panels take the rewards and mark them:
//
//   TaskManager* tasks = TaskManager::getInstance();
//   tasks->completeTask(TASK_TYPE_GET_STAR, 2, "", true);
//   for (Task* t : tasks->getDailyTasks()) if (t->isComplete() && !t->isGetReward()) ...
//
// Main thread only; the list is read once per process, all state survives restarts.
#pragma once

#include <string>
#include <vector>

// What a task counts. Types not named here (up to 10) complete at their first report.
enum E_TASK_TYPE {
    TASK_TYPE_BOSS_LEVEL = 1,        // boss levels won: "TASK_BOSS_LEVEL_COUNT" reaches target 0
    TASK_TYPE_UNLOCK_LEVEL = 3,      // the level unlocked after a win equals target 0
    TASK_TYPE_GET_STAR = 5,          // stars gained: "TASK_GET_STAR_COUNT" reaches target 0
    TASK_TYPE_FLAG = 7,              // only its stored flag
    TASK_TYPE_CATEGORY_COMPLETE = 8, // every task of each category in params is complete
    TASK_TYPE_COLLECT = 9,           // named items collected, checked by checkCollectTaskComplete
    TASK_TYPE_CONSUMPTION = 10,      // goods of id param 0 spent reach target 0
    TASK_TYPE_COMPLETE_COUNT = 13,   // complete tasks (or, in category 6, daily completions) reach target 0
};

// The panel a task belongs to.
enum E_TASK_CATEGORY {
    TASK_CATEGORY_DAILY = 4,
    TASK_CATEGORY_STAR = 5,
    TASK_CATEGORY_DAILY_COUNT = 6,
    TASK_CATEGORY_COLLECT = 7,
};

class Task {
public:
    int getId() const { return _id; }
    void setId(int v) { _id = v; }
    E_TASK_TYPE getType() const { return _type; }
    void setType(E_TASK_TYPE v) { _type = v; }
    // The keys: item ids, category numbers or collect names (the target keys of a collection).
    const std::vector<std::string>& getParams() const { return _params; }
    void setParams(const std::vector<std::string>& v) { _params = v; }
    // The amounts to reach, by position.
    const std::vector<int>& getTargets() const { return _targets; }
    void setTargets(const std::vector<int>& v) { _targets = v; }
    const std::vector<int>& getRewardIds() const { return _rewardIds; }
    void setRewardIds(const std::vector<int>& v) { _rewardIds = v; }
    const std::vector<int>& getRewardCounts() const { return _rewardCounts; }
    void setRewardCounts(const std::vector<int>& v) { _rewardCounts = v; }
    // The description the panels show.
    const std::string& getFirstText() const { return _firstText; }
    void setFirstText(const std::string& v) { _firstText = v; }
    const std::string& getSecondText() const { return _secondText; }
    void setSecondText(const std::string& v) { _secondText = v; }
    E_TASK_CATEGORY getCategory() const { return _category; }
    void setCategory(E_TASK_CATEGORY v) { _category = v; }

    // Types 8 and 13 are worked out from the other tasks; any other type is its stored flag.
    bool isComplete() const;
    void setComplete(bool done);
    bool isGetReward() const;
    void setGetReward(bool taken);

    // True when target i exists and `amount` is at least it.
    bool reaches(int amount, size_t i) const { return i < _targets.size() && amount >= _targets[i]; }

private:
    int _id = 0;
    E_TASK_TYPE _type = E_TASK_TYPE(0);
    std::vector<std::string> _params;
    std::vector<int> _targets, _rewardIds, _rewardCounts;
    std::string _firstText, _secondText;
    E_TASK_CATEGORY _category = E_TASK_CATEGORY(0);
};

class TaskManager {
public:
    // Created once under a call-once guard and filled by initAllTask.
    static TaskManager* getInstance();

    // When the list is empty, reads the new-player, star, daily and collection tables in
    // this order into one list in file order.
    void initAllTask();

    Task* getTaskById(int id);
    bool isTaskComplete(int id);
    bool isTaskGetReward(int id);
    void setTaskGetReward(int id, bool taken);
    // Stars gained in total ("TASK_GET_STAR_COUNT").
    int getTotalStar() const;

    std::vector<Task*> getTaskListByType(E_TASK_TYPE type);
    // Unsorted: file order. Sorted: complete with the reward waiting, then not complete, then
    // rewarded, each run in file order.
    std::vector<Task*> getTaskListByCategory(E_TASK_CATEGORY category, bool sorted);
    bool canTaskGetRewardByCategory(E_TASK_CATEGORY category);
    // The tasks whose ids are in "TASK_DAILY_TASK_STRING" ("{400,401,402,403,404}" when
    // unset), in file order; an id listed twice gives its task twice.
    std::vector<Task*> getDailyTasks();

    // Reports an event: `value` of `type`, `key` naming what (an item id as text, a collect
    // name); `total` picks the total counters over the daily ones.
    void completeTask(E_TASK_TYPE type, int value, std::string key, bool total);
    // Stores the task's complete flag; a daily task newly done counts a daily completion; a
    // done task dispatches the completion event.
    void completeTaskById(Task* task, bool done);
    // Settles the collection tasks of the type and category against their counters.
    void checkCollectTaskComplete(E_TASK_TYPE type, E_TASK_CATEGORY category, bool total);
    // Puts the category's tasks back to not complete; the daily category also draws new
    // daily tasks.
    void resetTask(E_TASK_CATEGORY category);

private:
    TaskManager() = default;
    void addTaskByFile(const char* path);
    bool isReportComplete(const Task& task, int value, const std::string& key, int counter) const;

    std::vector<Task> _tasks;
};
