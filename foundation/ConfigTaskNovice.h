// ConfigTaskNovice: the novice tasks of "config/TasksNovice.csv" (data from row 1), in file
// order. After loading, the first task is open and the rest wait.
#pragma once

#include "foundation/RecordField.h"

#include <map>
#include <string>
#include <vector>

enum E_TASK_STAGE {
    TASK_STAGE_CLOSED = 0, // not yet open
    TASK_STAGE_OPEN = 1,
    TASK_STAGE_REWARD = 2, // reward waiting
    TASK_STAGE_REWARDED = 3,
};

class TaskNoviceInfo {
public:
    using Rewards = std::map<int, int>;

    virtual ~TaskNoviceInfo() = default;
    virtual int getCurState() const { return _curState; }
    virtual void setCurState(int v) { _curState = v; }
    virtual E_TASK_STAGE getTaskStage() const { return _taskStage; }
    virtual void setTaskStage(E_TASK_STAGE v) { _taskStage = v; }

    RECORD_FIELD(int, Id, _id)
    RECORD_FIELD(std::string, Kind, _kind)
    RECORD_FIELD(std::string, Text1, _text1)
    RECORD_FIELD(int, StageCount, _stageCount)
    RECORD_FIELD(int, Level, _level)
    RECORD_FIELD(std::string, Text2, _text2)
    // Item id to count.
    RECORD_FIELD(Rewards, Rewards, _rewards)

private:
    int _curState = 0;
    E_TASK_STAGE _taskStage = TASK_STAGE_CLOSED;
};

class ConfigTaskNovice {
public:
    // Reads the file (when it has rows), then opens the newest task. Always true.
    bool loadData();
    bool isRewardAvailable() const;
    bool isRewardedAll() const;
    std::vector<TaskNoviceInfo>& getTasks() { return _tasks; }

private:
    std::vector<TaskNoviceInfo> _tasks;
};
