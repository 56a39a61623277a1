// BaseLevelInfo and its kinds: the catalogue's record of one level. The base holds what
// every level has (number, mode, map, moves, star thresholds, falling pieces, rewards);
// each mode adds its goal fields and fills its TaskTarget from them:
//
//   BossLevelInfo   mode 5       hit points, damage and attack settings; goal "boss"
//   OrderLevelInfo  mode 1       goal names with a count each
//   SnakeLevelInfo  mode 6       as an order level
//   SnackLevelInfo  modes 2-4    mud ("mud1", 0), ice candy (the map's hidden candies),
//                                chestnut ("chestnut" with its count)
//
// Callers that hold a BaseLevelInfo* and need a mode's fields cast by getLevelModeType():
// SnackLevelInfo's TargetCounts is one int where OrderLevelInfo's is a list.
#pragma once

#include "foundation/TaskTarget.h"

#include <string>
#include <utility>
#include <vector>

// Level modes (LevelModeType); any other value is a plain level.
enum {
    LEVEL_MODE_ORDER = 1,
    LEVEL_MODE_MUD = 2,
    LEVEL_MODE_ICE_CANDY = 3,
    LEVEL_MODE_CHESTNUT = 4,
    LEVEL_MODE_BOSS = 5,
    LEVEL_MODE_SNAKE = 6
};
using LevelModeType = int;
// Level classes (LevelClassify): 1 the main sequence, 2 and 3 ids beginning with "2" / "3".
using LevelClassify = int;

class BaseLevelInfo {
public:
    virtual ~BaseLevelInfo() = default;

    virtual int getId() const { return _id; }
    virtual void setId(int v) { _id = v; }
    // The level number shown to the player.
    virtual int getNum() const { return _num; }
    virtual void setNum(int v) { _num = v; }
    virtual LevelModeType getLevelModeType() const { return _levelModeType; }
    virtual void setLevelModeType(LevelModeType v) { _levelModeType = v; }
    virtual const std::vector<int>& getReward() const { return _reward; }
    virtual void setReward(std::vector<int> v) { _reward = std::move(v); }
    virtual const std::vector<int>& getRewardEnergy() const { return _rewardEnergy; }
    virtual void setRewardEnergy(std::vector<int> v) { _rewardEnergy = std::move(v); }
    // Piece names new pieces are drawn from, and their weights.
    virtual const std::vector<std::string>& getFallCube() const { return _fallCube; }
    virtual void setFallCube(std::vector<std::string> v) { _fallCube = std::move(v); }
    virtual const std::vector<float>& getFallProb() const { return _fallProb; }
    virtual void setFallProb(std::vector<float> v) { _fallProb = std::move(v); }
    virtual const std::string& getMapPath() const { return _mapPath; }
    virtual void setMapPath(std::string v) { _mapPath = std::move(v); }
    // Star score thresholds.
    virtual const std::vector<int>& getRank() const { return _rank; }
    virtual void setRank(std::vector<int> v) { _rank = std::move(v); }
    // Moves.
    virtual int getStep() const { return _step; }
    virtual void setStep(int v) { _step = v; }
    virtual LevelClassify getClassify() const { return _classify; }
    virtual void setClassify(LevelClassify v) { _classify = v; }

    // Fills and answers the record's own goal; a plain level's stays empty.
    virtual TaskTarget* getTaskTarget() { return &_taskTarget; }

protected:
    // Empties the goal and writes the record's mode into it.
    TaskTarget* resetTaskTarget();
    TaskTarget _taskTarget;

private:
    int _id = 0;
    int _num = 0;
    LevelModeType _levelModeType = 0;
    std::vector<int> _reward, _rewardEnergy;
    std::vector<std::string> _fallCube;
    std::vector<float> _fallProb;
    std::string _mapPath;
    std::vector<int> _rank;
    int _step = 0;
    LevelClassify _classify = 1;
};

class BossLevelInfo : public BaseLevelInfo {
public:
    virtual float getHP() const { return _hp; }
    virtual void setHP(float v) { _hp = v; }
    // Attack cooldown, and the cooldown before the first attack.
    virtual int getAtkCD() const { return _atkCD; }
    virtual void setAtkCD(int v) { _atkCD = v; }
    virtual int getAtkCDStart() const { return _atkCDStart; }
    virtual void setAtkCDStart(int v) { _atkCDStart = v; }
    virtual const std::vector<std::string>& getDamageTypes() const { return _damageTypes; }
    virtual void setDamageTypes(std::vector<std::string> v) { _damageTypes = std::move(v); }
    virtual const std::vector<float>& getDamageValues() const { return _damageValues; }
    virtual void setDamageValues(std::vector<float> v) { _damageValues = std::move(v); }
    virtual const std::vector<std::vector<std::string>>& getATKTypes() const { return _atkTypes; }
    virtual void setATKTypes(std::vector<std::vector<std::string>> v) { _atkTypes = std::move(v); }

    // "boss" with the hit points as count; Counts holds them too.
    TaskTarget* getTaskTarget() override;

private:
    float _hp = 0;
    int _atkCD = 0;
    int _atkCDStart = 0;
    std::vector<std::string> _damageTypes;
    std::vector<float> _damageValues;
    std::vector<std::vector<std::string>> _atkTypes;
};

class OrderLevelInfo : public BaseLevelInfo {
public:
    virtual const std::vector<std::string>& getTargetTypes() const { return _targetTypes; }
    virtual void setTargetTypes(std::vector<std::string> v) { _targetTypes = std::move(v); }
    virtual const std::vector<int>& getTargetCounts() const { return _targetCounts; }
    virtual void setTargetCounts(std::vector<int> v) { _targetCounts = std::move(v); }

    TaskTarget* getTaskTarget() override;

private:
    std::vector<std::string> _targetTypes;
    std::vector<int> _targetCounts;
};

class SnakeLevelInfo : public OrderLevelInfo {};

class SnackLevelInfo : public BaseLevelInfo {
public:
    virtual const std::vector<std::string>& getTargetTypes() const { return _targetTypes; }
    virtual void setTargetTypes(std::vector<std::string> v) { _targetTypes = std::move(v); }
    virtual int getTargetCounts() const { return _targetCounts; }
    virtual void setTargetCounts(int v) { _targetCounts = v; }
    virtual int getFlushMax() const { return _flushMax; }
    virtual void setFlushMax(int v) { _flushMax = v; }

    TaskTarget* getTaskTarget() override;
    // With a flag, the number of the map's "hide" objects whose "type" is `type`; 0 without.
    int getCountsFromTileMap(const std::string& type, const std::string& flag) const;

private:
    std::vector<std::string> _targetTypes;
    int _targetCounts = 0;
    int _flushMax = 0;
};
