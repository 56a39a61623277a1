// Order mode: the customers, their goals, collection and the win.
#include "level/OrderLevelLayer.h"

#include "board/FruitObject.h"
#include "board/GameManage.h"
#include "board/ObjectHelper.h"
#include "foundation/GameConstants.h"
#include "foundation/SoundPlayer.h"
#include "level/AnimalCat.h"
#include "level/Customer.h"
#include "level/LevelUi.h"

#include <algorithm>

using namespace engine;

// Matches collected tiles to a row of customers and asks for the win when none of them has a count
// above 0. Setting up a level lays out the customers and resets the win flag; collecting then
// lowers the counts, and onUpdate reads them. The customer list is shared by all these steps, and
// its order matters, since the first match takes the item.
void OrderLevelLayer::initLevelMode(BaseLevelInfo* level) {
    BaseGameLayer::initLevelMode(level);
    LevelUi::setVisible(_hud, "ImgBossHp", false);
    _orderLevel = level;
    _customerCount = 0;
    _winFlag = -1;

    std::vector<std::string> names;
    std::vector<int> counts;
    if (auto* order = dynamic_cast<OrderLevelInfo*>(level)) {
        names = order->getTargetTypes();
        counts = order->getTargetCounts();
    }
    // A target object, when there is one, replaces the goals read from the level.
    if (_target) {
        names = _target->getTargetTypes();
        counts = _target->getTargetCounts();
    }

    // Remembers where the new customers begin: with 2 present and 3 added, only indexes 2 to 4
    // supply increase types, while the customer count becomes 5.
    const size_t first = _customers.size();
    layGoalCustomers(level, names, counts);
    std::vector<TileType> increase;
    for (size_t i = first; i < _customers.size(); ++i)
        if (_customers[i]->getTile().isFruit()) increase.push_back(_customers[i]->getTile());
    _customerCount = static_cast<int>(_customers.size());
    if (_board) _board->setIncreaseTypes(increase);
    SoundPlayer::getInstance()->playMusic("sounds/bg_game.mp3", true);
}

bool OrderLevelLayer::isCustomType(TileType& type) {
    const size_t n = std::min<size_t>(3, _customers.size());
    for (size_t i = 0; i < n; ++i) {
        const TileType& c = _customers[i]->getTile();
        if (c.equals(type)) return true;
        // For a fruit goal the first two parts of the type are enough, so a variant differing only
        // in its third part still matches.
        if (c.isFruit() && type.firstValue() == c.firstValue() && type.secondeValue() == c.secondeValue()) return true;
        const std::string variant = type.thirdValue();
        if (c.toString() == specialEffectType && (variant == "02" || variant == "03" || variant == "05")) return true;
        // This match alone needs a count above 0; the others hold for a customer who is already
        // served.
        if (c.toString() == potionType && type.toString().rfind("obstacle_12", 0) == 0 && _customers[i]->getCounts() > 0)
            return true;
    }
    return false;
}

void OrderLevelLayer::onCollect(GameTile* tile, int count) {
    // Items are handed over one by one and the customer is looked up anew each time. Without a
    // tile or a type, the base class hears of one item and the loop ends.
    for (int k = 0; k < count; ++k) {
        BaseGameLayer::onCollect(tile, 1);
        if (!tile || tile->getType().empty()) return;
        Customer* wanted = nullptr;
        for (Customer* c : _customers) {
            if (c->getTile().equals(tile->getTileType())) {
                wanted = c;
                break;
            }
        }
        collectRemove(wanted, tile);
    }
}

void OrderLevelLayer::collectRemove(Customer* customer, GameTile* tile) {
    // A fruit can be worth several items: collecting 2 with an increase of 3 takes 3 off twice. An
    // increase of 0 or less still counts as 1.
    int amount = 1;
    if (tile && tile->getTileType().isFruit()) {
        if (auto* fruit = dynamic_cast<FruitObject*>(tile)) amount = std::max(1, fruit->getIncrease());
    }
    if (!customer || !tile) return;
    const Vec2 at = convertTileToLayerPos(tile->getPos());
    if (customer->removeEle(at, amount, tile->getNormalType()) && _cat) _cat->setCollect();
}

void OrderLevelLayer::onUpdate() {
    BaseGameLayer::onUpdate();
    if (_winFlag == 1) return;
    for (Customer* c : _customers) {
        if (c->getCounts() > 0) return;
    }
    // Set before setWillWin is asked, so a refused win is not asked for again until initLevelMode
    // resets the flag.
    _winFlag = 1;
    if (setWillWin()) showPassAnimation();
}
