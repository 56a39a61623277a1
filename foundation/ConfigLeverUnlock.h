// ConfigLeverUnlock: the level map's markers from "config/LeverUnlock_<language>.csv" (data
// from row 1): a feature that opens at a level ("unlock", typeId an E_LeverUnlock) or a
// reward shown at a level ("reward", typeId an item id), one record per level.
#pragma once

#include "foundation/RecordField.h"
#include "platform/engine/base/Types.h"

#include <map>
#include <string>

// The features that open at a level.
enum E_LeverUnlock {
    LEVER_UNLOCK_LOGIN = 101,       // the daily sign-in
    LEVER_UNLOCK_COPY_DLIC = 102,   // the side-mode map
    LEVER_UNLOCK_TASK_NOVICE = 103, // the novice tasks
};

class _UnlockInfo {
    RECORD_FIELD(int, Level, _level)
    // "unlock" or "reward".
    RECORD_FIELD(std::string, Kind, _kind)
    // The unlocked feature (E_LeverUnlock) of an "unlock", the item id of a "reward".
    RECORD_FIELD(int, TypeId, _typeId)
    RECORD_FIELD(int, Number, _number)
    RECORD_FIELD(std::string, Text, _text)
    // Shown as a toast when the player taps the level's marker.
    RECORD_FIELD(std::string, Tip, _tip)
    RECORD_FIELD(engine::Vec2, Position, _position)
};

class ConfigLeverUnlock {
public:
    // Adds the levels of the file that the table does not hold yet. Always true.
    bool loadData();
    // The record of that level, or null.
    _UnlockInfo* getInfoByLever(int level);
    // Whether `level` has reached the first record (in level order) of that feature; false
    // when no record has it.
    bool isUnlockByType(E_LeverUnlock type, int level) const;
    const std::map<int, _UnlockInfo>& getInfos() const { return _infos; }

private:
    std::map<int, _UnlockInfo> _infos;
};
