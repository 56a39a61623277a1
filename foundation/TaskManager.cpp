// Reading the task tables, reporting events, the collection check and the daily reset.
#include "foundation/TaskManager.h"

#include "foundation/CSVParser.h"
#include "foundation/GameConstants.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/files/UserDefault.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// Keeps the task definitions in memory and their progress in the stored settings, under keys built
// from a task id, item id or collect name. A reported event first raises its stored counter, then
// the open tasks of that type are judged against it and completed through completeTaskById, which
// also sends the event. Collection reports stop at the counter and are settled later by
// checkCollectTaskComplete. Types 8 and 13 store no progress of their own: isComplete derives them
// from other tasks or from the daily completion count.
const char* const kTaskBossLevelCount = "TASK_BOSS_LEVEL_COUNT";
const char* const kTaskDailyCompleteCount = "TASK_DAILY_COMPLETE_COUNT";
const char* const kDefaultDailyTasks = "{400,401,402,403,404}";

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

std::string keyOf(const char* format, int id) {
    char key[64];
    snprintf(key, sizeof key, format, id);
    return key;
}

// The format must contain "%s": without it find gives npos and replace throws. Building a string
// also avoids the 64-byte limit of the id version.
std::string keyOf(const char* format, const std::string& name) {
    std::string key = format;
    key.replace(key.find("%s"), 2, name);
    return key;
}

std::string collectKey(const std::string& name, bool total) {
    return keyOf(total ? TASK_COLLECT : TASK_COLLECT_DAILY, name);
}

std::string consumptionKey(int itemId, bool total) {
    return keyOf(total ? TASK_CONSUMPTION : TASK_CONSUMPTION_DAILY, itemId);
}

// A key not stored yet counts as 0. The new value is returned so that completeTask can judge tasks
// without reading it again.
int addToCounter(const std::string& key, int amount) {
    int value = store()->getIntegerForKey(key, 0) + amount;
    store()->setIntegerForKey(key, value);
    return value;
}

// Tasks of types 8 and 13 count other tasks' states. Table data may make a task count its
// own category (or two tasks count each other's); a task met again while its own state is
// being worked out is left out of the count instead of recursing without end.
std::vector<const Task*> tasksBeingCounted;

// Pushes and pops in pairs on every return path of isComplete, so the list holds exactly the tasks
// whose state is being worked out at that moment.
struct CountingGuard {
    explicit CountingGuard(const Task* task) { tasksBeingCounted.push_back(task); }
    ~CountingGuard() { tasksBeingCounted.pop_back(); }
};

bool isBeingCounted(const Task* task) {
    return std::find(tasksBeingCounted.begin(), tasksBeingCounted.end(), task) != tasksBeingCounted.end();
}

// Calling isComplete here can recurse into further tasks of types 8 and 13; isBeingCounted ends
// such a chain when it returns to a task already on it.
int completeCountOf(int category, const Task* self) {
    int count = 0;
    for (Task* task : TaskManager::getInstance()->getTaskListByCategory(E_TASK_CATEGORY(category), false))
        if (task != self && !isBeingCounted(task) && task->isComplete()) ++count;
    return count;
}

// A category without other tasks gives true, as nothing in it is left open.
bool allCompleteIn(int category, const Task* self) {
    for (Task* task : TaskManager::getInstance()->getTaskListByCategory(E_TASK_CATEGORY(category), false))
        if (task != self && !isBeingCounted(task) && !task->isComplete()) return false;
    return true;
}

// Missing targets would complete a task at the first report or never; both are table faults
// worth a line in the log.
void checkRow(const Task& task, const char* path) {
    // These checks only log. The row is still added by addTaskByFile, so ids and file order stay
    // as the table has them.
    bool needsTarget = task.getType() == TASK_TYPE_BOSS_LEVEL || task.getType() == TASK_TYPE_UNLOCK_LEVEL ||
                       task.getType() == TASK_TYPE_GET_STAR || task.getType() == TASK_TYPE_CONSUMPTION ||
                       task.getType() == TASK_TYPE_COMPLETE_COUNT;
    if (needsTarget && task.getTargets().empty())
        engine::log("TaskManager: task %d in %s has no target; it never completes", task.getId(), path);
    if (task.getType() == TASK_TYPE_COLLECT && task.getParams().empty())
        engine::log("TaskManager: task %d in %s names nothing to collect; it completes at its first check",
                    task.getId(), path);
    if (task.getType() == TASK_TYPE_COLLECT && task.getParams().size() > task.getTargets().size())
        engine::log("TaskManager: task %d in %s lacks targets for its collect names; it never completes",
                    task.getId(), path);
}

} // namespace

// --- Task ------------------------------------------------------------------------------

bool Task::isComplete() const {
    CountingGuard guard(this);
    // Ends at the first category with an open task; with no params the loop does not run and the
    // task counts as complete.
    if (_type == TASK_TYPE_CATEGORY_COMPLETE) {
        for (const std::string& category : _params)
            if (!allCompleteIn(atoi(category.c_str()), this)) return false;
        return true;
    }
    if (_type == TASK_TYPE_COMPLETE_COUNT) {
        // This counter is raised by completeTaskById and not cleared by resetTask, so it adds up
        // daily completions across resets.
        if (_category == TASK_CATEGORY_DAILY_COUNT)
            return reaches(store()->getIntegerForKey(kTaskDailyCompleteCount, 0), 0);
        int category = _params.empty() ? -1 : atoi(_params[0].c_str());
        return reaches(completeCountOf(category, this), 0);
    }
    return store()->getBoolForKey(keyOf(TASK_COMPLETE_KEY, _id), false);
}

// For types 8 and 13 the flag written here has no effect on isComplete, which does not read it for
// them.
void Task::setComplete(bool done) {
    store()->setBoolForKey(keyOf(TASK_COMPLETE_KEY, _id), done);
}

bool Task::isGetReward() const {
    return store()->getBoolForKey(keyOf(TASK_GET_REWARD_KEY, _id), false);
}

void Task::setGetReward(bool taken) {
    store()->setBoolForKey(keyOf(TASK_GET_REWARD_KEY, _id), taken);
}

// --- TaskManager -----------------------------------------------------------------------

TaskManager* TaskManager::getInstance() {
    static TaskManager* instance = nullptr;
    static std::once_flag once;
    // The tables load inside the call-once, so nothing reached from initAllTask may call
    // getInstance, which would wait on itself. That rules out isComplete there, since types 8 and
    // 13 call it.
    std::call_once(once, [] {
        instance = new TaskManager();
        instance->initAllTask();
    });
    return instance;
}

void TaskManager::initAllTask() {
    // Task pointers handed out point into _tasks. Loading a second time would grow the vector and
    // could leave them dangling.
    if (!_tasks.empty()) return;
    addTaskByFile("config/GameNewTask.csv");
    addTaskByFile("config/GameStar.csv");
    addTaskByFile("config/GameDailyTask.csv");
    addTaskByFile("config/GameCollectionTask.csv");
}

void TaskManager::addTaskByFile(const char* path) {
    CSVParser csv(path);
    if (csv.getRowCount() <= 2) engine::log("TaskManager: no tasks in %s", path);
    // The first two rows are not data. A short row yields "" for its absent columns, which atoi
    // turns into 0.
    for (int r = 2; const CSVParser::Row* row = csv[r]; ++r) {
        auto cell = [row](size_t c) -> const std::string& { return CSVParser::cellOf(row, c); };
        if (row->empty()) continue; // a blank line of a CRLF file; an empty id reads as 0
        Task task;
        task.setId(atoi(cell(0).c_str()));
        task.setType(E_TASK_TYPE(atoi(cell(1).c_str())));
        task.setParams(CSVParser::getStringArrayByString(cell(2), ","));
        task.setTargets(CSVParser::getIntArrayByString(cell(3), ","));
        task.setRewardIds(CSVParser::getIntArrayByString(cell(4), ","));
        task.setRewardCounts(CSVParser::getIntArrayByString(cell(5), ","));
        task.setFirstText(cell(6));
        task.setSecondText(cell(7));
        task.setCategory(E_TASK_CATEGORY(atoi(cell(10).c_str())));
        checkRow(task, path);
        _tasks.push_back(task);
    }
}

Task* TaskManager::getTaskById(int id) {
    for (Task& task : _tasks)
        if (task.getId() == id) return &task;
    return nullptr;
}

bool TaskManager::isTaskComplete(int id) {
    Task* task = getTaskById(id);
    return task && task->isComplete();
}

bool TaskManager::isTaskGetReward(int id) {
    // Works from the id alone, so it answers for an id that is in no table too.
    return store()->getBoolForKey(keyOf(TASK_GET_REWARD_KEY, id), false);
}

void TaskManager::setTaskGetReward(int id, bool taken) {
    store()->setBoolForKey(keyOf(TASK_GET_REWARD_KEY, id), taken);
}

int TaskManager::getTotalStar() const {
    return store()->getIntegerForKey(TASK_GET_STAR_COUNT, 0);
}

std::vector<Task*> TaskManager::getTaskListByType(E_TASK_TYPE type) {
    std::vector<Task*> list;
    for (Task& task : _tasks)
        if (task.getType() == type) list.push_back(&task);
    return list;
}

std::vector<Task*> TaskManager::getTaskListByCategory(E_TASK_CATEGORY category, bool sorted) {
    std::vector<Task*> list;
    for (Task& task : _tasks)
        if (task.getCategory() == category) list.push_back(&task);
    if (!sorted) return list;

    // Each task's state is read once: types 8 and 13 work theirs out from other tasks.
    std::vector<Task*> waiting, open, rewarded;
    // A finished task goes by its reward flag. The open and rewarded runs are then appended to
    // waiting, which keeps file order within each run.
    for (Task* task : list) {
        if (!task->isComplete())
            open.push_back(task);
        else if (task->isGetReward())
            rewarded.push_back(task);
        else
            waiting.push_back(task);
    }
    waiting.insert(waiting.end(), open.begin(), open.end());
    waiting.insert(waiting.end(), rewarded.begin(), rewarded.end());
    return waiting;
}

bool TaskManager::canTaskGetRewardByCategory(E_TASK_CATEGORY category) {
    for (Task* task : getTaskListByCategory(category, false))
        if (task->isComplete() && !task->isGetReward()) return true;
    return false;
}

std::vector<Task*> TaskManager::getDailyTasks() {
    std::string text = store()->getStringForKey(TASK_DAILY_TASK_STRING, kDefaultDailyTasks);
    std::vector<int> ids = CSVParser::getIntArrayByString(text, ",") /* braces dropped */;
    std::vector<Task*> list;
    for (Task& task : _tasks)
        for (int id : ids)
            if (id == task.getId()) list.push_back(&task);
    return list;
}

// With 5 stars stored, a report of 2 makes the counter 7, which completes an open star task with
// target 6 but not one with target 8. A boss report adds 1 whatever its value is. Types without a
// counter pass 0 on and are judged by value or by the report alone.
void TaskManager::completeTask(E_TASK_TYPE type, int value, std::string key, bool total) {
    int counter = 0;
    switch (type) {
    case TASK_TYPE_BOSS_LEVEL:
        counter = addToCounter(kTaskBossLevelCount, 1);
        break;
    case TASK_TYPE_GET_STAR:
        counter = addToCounter(TASK_GET_STAR_COUNT, value);
        break;
    case TASK_TYPE_COLLECT:
        // Only counts: a collection task may name several items, so checkCollectTaskComplete tests
        // all its counters together.
        addToCounter(collectKey(key, total), value);
        return;
    case TASK_TYPE_CONSUMPTION:
        counter = addToCounter(consumptionKey(atoi(key.c_str()), total), value);
        break;
    default:
        break;
    }
    for (Task* task : getTaskListByType(type)) {
        if (task->getType() > 10 || task->isComplete()) continue;
        if (isReportComplete(*task, value, key, counter)) completeTaskById(task, true);
    }
}

bool TaskManager::isReportComplete(const Task& task, int value, const std::string& key, int counter) const {
    switch (task.getType()) {
    case TASK_TYPE_BOSS_LEVEL:
    case TASK_TYPE_GET_STAR:
        return task.reaches(counter, 0);
    case TASK_TYPE_UNLOCK_LEVEL:
        // Equality, not "at least": reporting level 12 completes a task with target 12 but leaves
        // one with target 10 open.
        return !task.getTargets().empty() && value == task.getTargets()[0];
    case TASK_TYPE_CONSUMPTION:
        // The counter belongs to the reported item, so a task for another item must not be judged
        // by it.
        return !task.getParams().empty() && key == task.getParams()[0] && task.reaches(counter, 0);
    case TASK_TYPE_FLAG:
    case TASK_TYPE_CATEGORY_COMPLETE:
        return false;
    default:
        return true;
    }
}

void TaskManager::completeTaskById(Task* task, bool done) {
    if (!task) return;
    // Has to come before setComplete: afterwards isComplete would already be true and the
    // completion would go uncounted. The same test keeps a repeated call from counting twice.
    if (done && task->getCategory() == TASK_CATEGORY_DAILY && !task->isComplete())
        addToCounter(kTaskDailyCompleteCount, 1);
    task->setComplete(done);
    if (done)
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(CUSTOM_EVENT_KEY, task);
}

void TaskManager::checkCollectTaskComplete(E_TASK_TYPE type, E_TASK_CATEGORY category, bool total) {
    for (Task* task : getTaskListByCategory(category, false)) {
        if (task->getType() != type || task->isComplete()) continue;
        // Done when every named counter has reached its target (so at once without names).
        const std::vector<std::string>& names = task->getParams();
        bool done = true;
        for (size_t i = 0; done && i < names.size(); ++i)
            done = task->reaches(store()->getIntegerForKey(collectKey(names[i], total), 0), i);
        // With done false this stores false again and sends no event.
        completeTaskById(task, done);
        // Other categories go on to settle all their tasks; the collection category stops after
        // its first open one.
        if (category != TASK_CATEGORY_COLLECT) continue;

        // The collection panel shows one task at a time: the next one counts from zero.
        if (done) {
            // The sorted list puts open tasks ahead of rewarded ones. The first open one has its
            // total counters zeroed, so items gathered earlier under a shared name do not count
            // towards it.
            for (Task* next : getTaskListByCategory(TASK_CATEGORY_COLLECT, true)) {
                if (next == task || next->isComplete()) continue;
                for (const std::string& name : next->getParams())
                    store()->setIntegerForKey(collectKey(name, true), 0);
                break;
            }
        }
        return;
    }
}

// Clears flags, reward marks and the daily collect and consumption counters; the total counters,
// stars and boss wins stay.
void TaskManager::resetTask(E_TASK_CATEGORY category) {
    std::vector<int> ids;
    for (Task* task : getTaskListByCategory(category, false)) {
        completeTaskById(task, false);
        task->setGetReward(false);
        if (task->getType() == TASK_TYPE_COLLECT)
            for (const std::string& name : task->getParams())
                store()->setIntegerForKey(collectKey(name, false), 0);
        if (task->getType() == TASK_TYPE_CONSUMPTION && !task->getParams().empty())
            store()->setIntegerForKey(consumptionKey(atoi(task->getParams()[0].c_str()), false), 0);
        ids.push_back(task->getId());
    }
    if (category != TASK_CATEGORY_DAILY) return;

    // A shuffle that swaps each position k with one from 0 to k, so the first five ids are a
    // random draw without repeats of position. With fewer than five tasks the stored draw stays as
    // it was.
    for (size_t k = 1; k < ids.size(); ++k) std::swap(ids[k], ids[lrand48() % (k + 1)]);
    if (ids.size() < 5) return;
    char text[80];
    // Five ints of up to 11 characters, two braces, four commas and the end mark need at most 62
    // of the 80 bytes.
    snprintf(text, sizeof text, "{%d,%d,%d,%d,%d}", ids[0], ids[1], ids[2], ids[3], ids[4]);
    store()->setStringForKey(TASK_DAILY_TASK_STRING, text);
}
