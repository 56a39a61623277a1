// TaskTarget: the goal of one level (goal item names with their counts, the boss's hit
// points, the level mode), filled by BaseLevelInfo::getTaskTarget() from the level record.
#pragma once

#include <string>
#include <vector>

class TaskTarget {
public:
    virtual ~TaskTarget() = default;

    // The boss's hit points on a boss level, otherwise 0.
    virtual int getCounts() const { return _counts; }
    virtual void setCounts(int v) { _counts = v; }
    virtual const std::vector<std::string>& getTargetTypes() const { return _targetTypes; }
    virtual void setTargetTypes(const std::vector<std::string>& v) { _targetTypes = v; }
    virtual const std::vector<int>& getTargetCounts() const { return _targetCounts; }
    virtual void setTargetCounts(const std::vector<int>& v) { _targetCounts = v; }
    // LevelModeType; 1 until the record's mode is written into it.
    virtual int getLevelMode() const { return _levelMode; }
    virtual void setLevelMode(int v) { _levelMode = v; }

private:
    int _counts = 0;
    std::vector<std::string> _targetTypes;
    std::vector<int> _targetCounts;
    int _levelMode = 1;
};
