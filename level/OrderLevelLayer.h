// OrderLevelLayer: the level screen of order mode (mode 1). A row of customers on the HUD's
// goal panel each wants a number of one kind of board item; collected items are handed to
// the first customer of their type, and the level is won on the first quiet board on which
// no customer wants anything more.
#pragma once

#include "level/BaseGameLayer.h"

class OrderLevelLayer : public BaseGameLayer {
public:
    void initLevelMode(BaseLevelInfo* level) override;
    void onCollect(GameTile* tile, int count) override;
    void onUpdate() override;
    int getLeftValue() override { return _customerCount; }
    // Whether a board item type is one of the first three customers' goals.
    bool isCustomType(TileType& type) override;
    // Hands one collected item to a customer (null: only the count is worked out).
    void collectRemove(Customer* customer, GameTile* tile);

    int getCustomerCount() const { return _customerCount; }
    int getWinFlag() const { return _winFlag; }
    const char* kind() const override { return "OrderLevelLayer"; }

protected:
    friend class BaseGameLayer;
    OrderLevelLayer() = default;

    BaseLevelInfo* _orderLevel = nullptr;
    int _customerCount = 0;
    int _winFlag = -1;
};
