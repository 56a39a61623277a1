// The ready-effect list of GameRecord.
#include "board/GameRecord.h"

// Stores, finds and erases ready effects through one whole-number key per cell: (3, 7) gives 307,
// and y must stay within 0 to 99 for keys to stay distinct.
void GameRecord::pushReadyEfctList(const _EffectInfo& info) {
    _readyEffects[keyOf(info.x, info.y)] = info;
}

bool GameRecord::isEnableEffectByPos(const engine::Vec2& cell) const {
    return _readyEffects.count(keyOf(cell.x, cell.y)) != 0;
}

// The pointer leads into the map and is good only until that cell's entry is erased.
const _EffectInfo* GameRecord::getEffectInfoByPos(const engine::Vec2& cell) const {
    auto it = _readyEffects.find(keyOf(cell.x, cell.y));
    return it == _readyEffects.end() ? nullptr : &it->second;
}

void GameRecord::popReadyEfctListByPos(const engine::Vec2& cell) {
    _readyEffects.erase(keyOf(cell.x, cell.y));
}
