// Chestnut mode: the backdrops, the goal widget, deliveries and the chestnut supply.
#include "level/ChestnutLevelLayer.h"

#include "board/GameManage.h"
#include "board/TileType.h"
#include "level/Customer.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Sprite.h"

#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {

// Runs a level whose goal is delivering chestnuts, and steers how they enter the board. Collected
// chestnuts go through onCollect(), which lowers the goal widget's count and schedules the win
// when it reaches zero. Both generator hooks first try forcedChestnut(), then pass the base
// layer's answer through limited(). The widget's count feeds back into both steps, so the supply
// stops once nothing is left to deliver.
const char* const kChestnut = "obstacle_14_01";

// A plain fruit of one of the five common colours.
std::string plainFruit() {
    char buf[16];
    std::snprintf(buf, sizeof buf, "fruit_%02ld_01", 1 + lrand48() % 5);
    return buf;
}

} // namespace

void ChestnutLevelLayer::initLevelMode(BaseLevelInfo*) {
    const Size win = Director::getInstance()->getWinSize();
    if (Sprite* s = Sprite::create("images/game/kpd_bj_czbj03.png")) {
        s->setPosition(win.width / 2, s->getContentSize().height / 2 - 40);
        addChild(s, -10);
    }
    if (Sprite* s = Sprite::create("ui/gq/kpd_bj_jsbj02.png")) {
        s->setPosition(win.width / 2, win.height - s->getContentSize().height / 2);
        addChild(s, -50);
    }
    if (Sprite* s = Sprite::create("ui/gq/kpd_dk_zz02.png")) {
        s->setPosition(win.width / 2, 806);
        addChild(s, 17, 44);
    }
}

void ChestnutLevelLayer::customerEnter() {
    _goal = Customer::create(_level, "");
    if (!_goal) return;
    auto* record = dynamic_cast<SnackLevelInfo*>(_level);
    // A record of another type gives a count of 0, which makes the widget show its tick at once.
    _goal->setCounts(record ? record->getTargetCounts() : 0);
    _goal->setPosition(Director::getInstance()->getWinSize().width / 2, 890);
    addChild(_goal, -15);
}

void ChestnutLevelLayer::onCollect(GameTile* tile, int count) {
    // Items are handled one at a time, so each chestnut gets its own slot draw, flight and win
    // check. The base layer still receives tiles that are null or not chestnuts.
    for (int k = 0; k < count; ++k) {
        BaseGameLayer::onCollect(tile, 1);
        if (!tile || tile->getType().rfind("obstacle_14", 0) != 0 || !_goal) continue;
        // Draws a whole number from 0 to _collectedCount - 1: a count of 5 gives 0 to 4. The small
        // subtraction keeps the result below the count, and a count of 0 gives 0.
        _chestnutSlot = static_cast<int>(lrand48() / 2147483648.0 * (_collectedCount - 0.0001));
        _goal->removeEle(_board->convertToLayerPos(tile->getPos()), 1, "");
        // removeEle() lowers the count before its picture lands, so this test already includes the
        // current chestnut.
        if (_goal->getCounts() < 1 && setWillWin())
            scheduleOnce([this](float) { showPassAnimation(); }, 1.1f, "showPassAnimation");
    }
}

std::string ChestnutLevelLayer::forcedChestnut(bool noRules) {
    // Counts down on each generator call, even when no chestnut is forced, which moves it towards
    // the slot. With slot 2 and a count of 5, the calls see 4, 3 and 2, so the third one forces a
    // chestnut if the board has none.
    _collectedCount = _collectedCount <= 1 ? 0 : _collectedCount - 1;
    const int onBoard = _board ? static_cast<int>(_board->getObjectsOfType(TileType(kChestnut)).size()) : 0;
    const int left = getLeftValue();
    if (onBoard == 0 && left > 0 && noRules &&
        (_chestnutSlot == _collectedCount || _chestnutSlot == 0 || _collectedCount == 0))
        return kChestnut;
    return "";
}

std::string ChestnutLevelLayer::limited(const std::function<std::string()>& ask) {
    auto* record = dynamic_cast<SnackLevelInfo*>(_level);
    const int flushMax = record ? record->getFlushMax() : 0;
    const int onBoard = _board ? static_cast<int>(_board->getObjectsOfType(TileType(kChestnut)).size()) : 0;
    // Both limits must hold: with FlushMax 2, one chestnut on the board and one left to deliver,
    // another is refused because 1 < 1 fails. Without a snack record FlushMax is 0 and each
    // chestnut is refused.
    const bool allowed = onBoard < flushMax && onBoard < getLeftValue();
    std::string w = ask();
    for (int i = 0; w == kChestnut && !allowed; ++i) {
        // Reached after the first answer and 32 repeats, 33 in all, were chestnuts.
        if (i == kMaxReasks) return plainFruit();
        w = ask();
    }
    return w;
}

std::string ChestnutLevelLayer::onCreateObject() {
    std::string forced = forcedChestnut(_createParams.empty());
    // A forced chestnut returns before limited() and so skips the FlushMax test.
    if (!forced.empty()) return forced;
    return limited([this] { return BaseGameLayer::onCreateObject(); });
}

std::string ChestnutLevelLayer::onCreateObjectEx(const Vec2& cell, std::string fallType, std::string fallCube,
                                                 std::string fallProb, int fallNum, int chestnutArray) {
    std::string forced = forcedChestnut(chestnutArray == 0);
    if (!forced.empty()) return forced;
    return limited([&] {
        return BaseGameLayer::onCreateObjectEx(cell, fallType, fallCube, fallProb, fallNum, chestnutArray);
    });
}

int ChestnutLevelLayer::getLeftValue() { return _goal ? _goal->getCounts() : 0; }

bool ChestnutLevelLayer::isCustomType(TileType& type) { return type.toString() == kChestnut; }
