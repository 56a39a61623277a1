// Goods: the screen base's goods operations: rewards by item id, the delivery of a charge
// offer, coin spending and the tool orders bought with coins. MainLayer's operations of the
// same names forward here, passing what they need of the screen as a GoodsScreen:
//
//   int MainLayer::spendCoins(int amount) {
//       return Goods::spendCoins(Goods::screenOf(this, &m_chargeCallback), amount);
//   }
//
// Main thread only. Every grant saves the profile.
#pragma once

#include "foundation/ItemHelper.h"

#include <functional>
#include <string>

class MainLayer;
namespace engine {
class Node;
}

// What an operation needs of the screen root that runs it (filled by MainLayer).
struct GoodsScreen {
    // The screen root: the quick coin shop opens on it.
    engine::Node* node = nullptr;
    // MainLooper::sendMessage of a message of `kind` with `first` as its first value.
    std::function<void(int kind, int first)> sendMessage;
    // MainLayer::stopEnergyGetter.
    std::function<void()> stopEnergyGetter;
    // The screen's charge callback (result code, text); may be null or empty.
    std::function<void(int, std::string)>* chargeCallback = nullptr;
};

class Goods {
public:
    // Grants `count` of item `id` (-1: the default amount: 10 coins, 1 energy, 1 tool);
    // a shop pack grants its pairs. Then saves the profile.
    static void getReward(E_ITEM_ID id, int count);
    // Grants the "id:count|id:count" pairs of column 1 of the "config/ShopGift.csv" row whose
    // column 0 is `id`; nothing for a missing id.
    static void giveRewardById(int id);

    // A screen root as the operations see it: messages go through MainLooper, the quick shop
    // opens on the layer, `chargeCallback` is the layer's stored charge callback.
    static GoodsScreen screenOf(MainLayer* layer, std::function<void(int, std::string)>* chargeCallback);

    // Keeps `callback` as the screen's charge callback and `id` as the last charge id
    // (MainLayer::s_iChargeId), then delivers the offer at once.
    static void chargeByIndex(const GoodsScreen& screen, int id,
                              std::function<void(int, std::string)> callback);
    // Delivers charge offer `id`: no ads, its coins and cat coins, a kind-1 message, a toast,
    // a sound, and the screen's charge callback with result 1.
    static void chargeSuccess(const GoodsScreen& screen, int id, int unused);

    // Spends `amount` coins when the player has them (answers the amount), otherwise opens
    // the quick coin shop (answers 0).
    static int spendCoins(const GoodsScreen& screen, int amount);
    // Buys tool order `index` with coins; answers its cost, or 0 when nothing was bought.
    // Too few coins open the quick coin shop, which runs `callback` when it is done.
    static int orderByIndex(const GoodsScreen& screen, int index, std::function<void()> callback = nullptr);
};
