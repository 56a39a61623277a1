// The goals of the level kinds.
#include "foundation/BaseLevelInfo.h"

#include "foundation/LevelMapObjects.h"

// Builds each level kind's goal from its record's fields. The overrides first reset the goal held
// inside the record, then fill in names and counts, so the returned pointer stays owned by the
// record and a later call rewrites what it points to.
TaskTarget* BaseLevelInfo::resetTaskTarget() {
    _taskTarget.setCounts(0);
    _taskTarget.setTargetTypes({});
    _taskTarget.setTargetCounts({});
    _taskTarget.setLevelMode(getLevelModeType());
    return &_taskTarget;
}

TaskTarget* BossLevelInfo::getTaskTarget() {
    TaskTarget* target = resetTaskTarget();
    // The cast drops the fraction: 99.9 hit points become a goal of 99.
    const int hp = static_cast<int>(getHP());
    target->setTargetTypes({"boss"});
    target->setTargetCounts({hp});
    target->setCounts(hp);
    return target;
}

TaskTarget* OrderLevelInfo::getTaskTarget() {
    TaskTarget* target = resetTaskTarget();
    target->setTargetTypes(getTargetTypes());
    target->setTargetCounts(getTargetCounts());
    return target;
}

TaskTarget* SnackLevelInfo::getTaskTarget() {
    TaskTarget* target = resetTaskTarget();
    switch (getLevelModeType()) {
    case LEVEL_MODE_CHESTNUT:
        target->setTargetTypes({"chestnut"});
        target->setTargetCounts({getTargetCounts()});
        break;
    case LEVEL_MODE_MUD:
        target->setTargetTypes({"mud1"});
        target->setTargetCounts({getCountsFromTileMap("mud1", "")});
        break;
    case LEVEL_MODE_ICE_CANDY: {
        std::vector<int> counts;
        // Counts are gathered in the order of the names, so each count shares its name's index.
        for (const std::string& name : getTargetTypes()) counts.push_back(getCountsFromTileMap(name, "hid"));
        target->setTargetTypes(getTargetTypes());
        target->setTargetCounts(counts);
        break;
    }
    default:
        break;
    }
    return target;
}

int SnackLevelInfo::getCountsFromTileMap(const std::string& type, const std::string& flag) const {
    // The flag only switches counting on; its text is not used in the search, which looks in
    // "hide".
    if (flag.empty()) return 0;
    return countMapObjectsOfType(getMapPath(), "hide", type);
}
