// Reading the novice tasks and their stages.
#include "foundation/ConfigTaskNovice.h"

#include "foundation/TableRows.h"

#include <algorithm>
#include <cstdlib>

namespace {

// "id:count;id:count"
TaskNoviceInfo::Rewards rewardsOf(const std::string& cell) {
    TaskNoviceInfo::Rewards rewards;
    for (const std::string& pair : CSVParser::getStringArrayByString(cell, ";")) {
        size_t colon = pair.find(':');
        // A pair without a colon still gets an entry, with count 0.
        int count = colon == std::string::npos ? 0 : atoi(pair.c_str() + colon + 1);
        // atoi stops at the colon, so "3:2" gives id 3. If an id appears twice the first count
        // stays: "3:2;3:5" ends as 2.
        rewards.emplace(atoi(pair.c_str()), count);
    }
    return rewards;
}

// Turns one row into a task. The stage is not in the file, so a freshly read task starts as
// TASK_STAGE_CLOSED and relies on loadData to open the first.
TaskNoviceInfo taskOf(const TableRows::Cells& cell) {
    TaskNoviceInfo task;
    task.setId(cell.integer(0));
    task.setKind(cell(1));
    task.setText1(cell(2));
    task.setStageCount(cell.integer(3));
    task.setLevel(cell.integer(4));
    task.setText2(cell(5));
    task.setRewards(rewardsOf(cell(6)));
    return task;
}

} // namespace

bool ConfigTaskNovice::loadData() {
    TableRows::reload("config/TasksNovice.csv", 1, _tasks, taskOf);

    // Open the newest task: the first one in stage 0, unless an open one comes before it.
    for (TaskNoviceInfo& task : _tasks) {
        // A task already open ends the search, so running this again over the same tasks does not
        // open a second one.
        if (task.getTaskStage() == TASK_STAGE_OPEN) break;
        // Tasks with a waiting or collected reward are passed over: stages 3, 2, 0, 0 become 3, 2,
        // 1, 0.
        if (task.getTaskStage() == TASK_STAGE_CLOSED) {
            task.setTaskStage(TASK_STAGE_OPEN);
            break;
        }
    }
    return true;
}

bool ConfigTaskNovice::isRewardAvailable() const {
    return std::any_of(_tasks.begin(), _tasks.end(),
                       [](const TaskNoviceInfo& t) { return t.getTaskStage() == TASK_STAGE_REWARD; });
}

bool ConfigTaskNovice::isRewardedAll() const {
    // all_of is true for an empty list, so the extra test keeps a table without tasks from
    // counting as finished.
    return !_tasks.empty() && std::all_of(_tasks.begin(), _tasks.end(), [](const TaskNoviceInfo& t) {
        return t.getTaskStage() == TASK_STAGE_REWARDED;
    });
}
