// GameRecord: the board's record of play state: the crash lock held while crash waves run,
// the idle clock that starts the hints, and the ready-effect list keyed by cell. Owned by
// the board logic (not reference-counted).
#pragma once

#include "platform/engine/base/Types.h"

#include <map>

struct _EffectInfo {
    float x = 0;
    float y = 0;
    int first = 0;
    int second = 0;
};

class GameRecord {
public:
    virtual ~GameRecord() = default;

    virtual bool getLock() const { return _lock; }
    virtual void setLock(bool lock) { _lock = lock; }
    virtual float getUnTouchClock() const { return _unTouchClock; }
    virtual void setUnTouchClock(float t) { _unTouchClock = t; }
    void updateUnTouchClock(float dt) { _unTouchClock += dt; }

    // Stored under the cell's key int(x) * 100 + int(y), replacing an earlier record.
    void pushReadyEfctList(const _EffectInfo& info);
    bool isEnableEffectByPos(const engine::Vec2& cell) const;
    const _EffectInfo* getEffectInfoByPos(const engine::Vec2& cell) const;
    void popReadyEfctListByPos(const engine::Vec2& cell);
    const std::map<int, _EffectInfo>& readyEffects() const { return _readyEffects; }

private:
    static int keyOf(float x, float y) { return static_cast<int>(x) * 100 + static_cast<int>(y); }

    bool _lock = false;
    float _unTouchClock = 0;
    std::map<int, _EffectInfo> _readyEffects;
};
