// Rewards, charge offers, coin spending and tool orders.
#include "foundation/Goods.h"

#include "foundation/CSVParser.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigManage.h"
#include "foundation/GameConfig.h"
#include "foundation/MainLayer.h"
#include "foundation/MainLooper.h"
#include "foundation/Services.h"
#include "foundation/Strings.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Turns rewards, paid offers and coin spending into changes of the player's profile and reports
// them to the screen. getReward() credits one item; for a pack it calls grantPack(), which calls
// getReward() again for the pairs inside. chargeSuccess() credits a paid offer, while spendCoins()
// and orderByIndex() take coins or open the quick coin shop when the balance is too low. The node
// and callbacks of GoodsScreen may be empty and are tested before use. packsBeingGranted is shared
// without a lock, so grants belong on one thread.
constexpr int kMessageCharged = 1;
constexpr int kMessageCoinsSpent = 2;
constexpr int kGiftPopupZ = 33333;
constexpr int kOrderShopZ = 33363;

// A localized text with its "%d" replaced by `number`. The texts are data, so the number is
// put in by hand rather than by a printf of the text.
std::string textWithNumber(const char* key, int number) {
    std::string text = Strings::sharedStrings()->getCStringForKey(key);
    // Replaces the first "%d"; a text without one is shown unchanged.
    size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

void longToast(const std::string& text) {
    Services::get().callShowToast(text, 1);
}

void send(const GoodsScreen& screen, int kind, int first) {
    if (screen.sendMessage) screen.sendMessage(kind, first);
}

// Opens the quick coin shop on the screen; `onDone` is kept in the popup.
void openSpeedShop(const GoodsScreen& screen, int z, std::function<void()> onDone) {
    engine::Node* shop = Services::get().callCreatePopup(GiftPopup::SpeedShop, std::move(onDone));
    if (shop && screen.node) screen.node->addChild(shop, z, 0);
}

// The packs being granted: a pack that lists itself (or a pack that lists it) would grant
// without end.
std::vector<int> packsBeingGranted;

void grantPack(int id) {
    // If pack A lists B and B lists A, the list holds A and B when the inner A arrives, so that
    // one is skipped and the rest of B is still granted. A pack listed twice side by side is
    // granted twice, because its id is removed after each grant.
    if (std::find(packsBeingGranted.begin(), packsBeingGranted.end(), id) != packsBeingGranted.end()) {
        engine::log("goods: pack %d holds itself in config/ShopGift.csv; the inner one is skipped", id);
        return;
    }
    T_SHOPLB_DATA pack = ConfigManage::getInstance()->getShopLb()->getShopLbData(id);
    const std::vector<int>& ids = pack.getItemIds();
    const std::vector<int>& counts = pack.getCounts();
    if (ids.size() != counts.size())
        engine::log("goods: pack %d has %zu items and %zu counts; only the pairs are granted", id, ids.size(),
                    counts.size());
    packsBeingGranted.push_back(id);
    // With three items and two counts, the first two items are granted.
    for (size_t i = 0; i < std::min(ids.size(), counts.size()); ++i)
        Goods::getReward(E_ITEM_ID(ids[i]), counts[i]);
    packsBeingGranted.pop_back();
}

} // namespace

void Goods::getReward(E_ITEM_ID id, int count) {
    CUserInfo* user = CUserInfo::sharedUserInfo();
    // A count of -1 asks for the default amount: 10 coins, 1 energy or 1 tool. A pack is opened
    // once whatever the count.
    if (id == ITEM_ID_COIN)
        user->addCoins(count == -1 ? 10 : count);
    else if (id == ITEM_ID_ENERGY)
        user->addEnergy(count == -1 ? 1 : count);
    else if (id == ITEM_ID_CATCOIN)
        user->addCatCoins(count);
    else if (isShopPackItem(id))
        grantPack(id);
    else
        user->addToolNum(count == -1 ? 1 : count, id);
    // Runs for nested calls too, so a pack of three plain items saves four times.
    user->saveUserInfo();
}

void Goods::giveRewardById(int id) {
    CSVParser csv("config/ShopGift.csv");
    for (int r = 1; const CSVParser::Row* row = csv[r]; ++r) {
        if (atoi(CSVParser::cellOf(row, 0).c_str()) != id) continue;
        for (const std::string& pair : CSVParser::getStringArrayByString(CSVParser::cellOf(row, 1), "|")) {
            size_t colon = pair.find(':');
            if (colon == std::string::npos) {
                engine::log("goods: \"%s\" of pack %d is not \"id:count\"; skipped", pair.c_str(), id);
                continue;
            }
            // atoi stops at the colon: "3:5" gives id 3, and the text after the colon gives count
            // 5.
            getReward(E_ITEM_ID(atoi(pair.c_str())), atoi(pair.c_str() + colon + 1));
        }
        // The first row with the id is the one used.
        return;
    }
}

GoodsScreen Goods::screenOf(MainLayer* layer, std::function<void(int, std::string)>* chargeCallback) {
    GoodsScreen screen;
    screen.node = layer;
    screen.sendMessage = [](int kind, int first) {
        MainLooper::sharedLooper()->sendMessage(new MainLooper::_Message{kind, nullptr, first, 0});
    };
    // Captures the bare layer pointer, so the GoodsScreen must not be used after the layer is
    // gone.
    screen.stopEnergyGetter = [layer] { layer->stopEnergyGetter(); };
    screen.chargeCallback = chargeCallback;
    return screen;
}

void Goods::chargeByIndex(const GoodsScreen& screen, int id, std::function<void(int, std::string)> callback) {
    // Stored first, because chargeSuccess() calls it through this same slot; without a slot the
    // callback is dropped.
    if (screen.chargeCallback) *screen.chargeCallback = std::move(callback);
    MainLayer::s_iChargeId = id;
    chargeSuccess(screen, id, 0);
}

void Goods::chargeSuccess(const GoodsScreen& screen, int id, int) {
    CUserInfo* user = CUserInfo::sharedUserInfo();
    user->setIsNoAd(true); // written with the profile's next save

    const ChargeInfo* charge = GameConfig::sharedConfig()->getChargeInfoById(static_cast<unsigned>(id));
    // An id outside the offer list gives 0 coins, except 9, which gives 220. For 10 and 11 the
    // fixed amounts below replace the table's.
    int coins = charge ? charge->coins + charge->giftCoins : (id == 9 ? 220 : 0);
    if (id == 10) coins = 120;
    if (id == 11) coins = 400;
    if (id != 8) user->addCoins(coins); // offer 8 gives no coins, though its toast names them
    const int catCoins = charge ? charge->catCoins + charge->giftCatCoins : 0;
    user->addCatCoins(catCoins);

    send(screen, kMessageCharged, id);
    longToast(catCoins > 0 ? textWithNumber("catcoin_ok", catCoins) : textWithNumber("order_ok", coins));
    Services::get().callPlayEffect("sounds/key_earned.mp3");
    // Comes last, so the callback already sees the new balances.
    if (screen.chargeCallback && *screen.chargeCallback) (*screen.chargeCallback)(1, "delivered");
}

int Goods::spendCoins(const GoodsScreen& screen, int amount) {
    // A negative amount would add coins through -amount below. The result is the number of coins
    // taken, so 0 means that nothing was spent.
    if (amount <= 0) return 0;
    CUserInfo* user = CUserInfo::sharedUserInfo();
    if (user->getCoins() < static_cast<unsigned>(amount)) {
        openSpeedShop(screen, kGiftPopupZ, nullptr);
        return 0;
    }
    user->addCoins(-amount);
    longToast(Strings::sharedStrings()->getCStringForKey("order_ok"));
    send(screen, kMessageCoinsSpent, 0);
    return amount;
}

int Goods::orderByIndex(const GoodsScreen& screen, int index, std::function<void()> callback) {
    // Tested before the call, where a negative index would become a huge unsigned one.
    const OrderInfo* order = index < 0 ? nullptr : GameConfig::sharedConfig()->getOrderInfoByIndex(index);
    if (!order) {
        longToast(Strings::sharedStrings()->getCStringForKey("order_not_exit"));
        return 0;
    }
    CUserInfo* user = CUserInfo::sharedUserInfo();
    if (order->cost < 0 || user->getCoins() < static_cast<unsigned>(order->cost)) {
        // The callback goes to the shop popup instead of running here, and the order is not
        // retried by this function.
        openSpeedShop(screen, kOrderShopZ, [callback] {
            if (callback) callback();
        });
        return 0;
    }
    const std::string item = std::to_string(order->itemId);
    user->addEnergy(order->energy);
    // Energy has reached its maximum, so the screen's energy getter is stopped.
    if (user->getEnergys() >= user->maxEnergys && screen.stopEnergyGetter) screen.stopEnergyGetter();
    if (order->itemId == ITEM_ID_ENERGY) Services::get().callTjUse("3", 1, order->cost);
    Services::get().callPlayEffect("sounds/SFX/powerup_buy.mp3");
    longToast(Strings::sharedStrings()->getCStringForKey("order_ok"));
    // The balance is read again here: what ran above may have changed it.
    const unsigned coins = user->getCoins();
    // Both values are unsigned in the subtraction: a balance of 20 against a cost of 30 would wrap
    // to a huge number, so it becomes 0.
    user->setCoins(coins >= static_cast<unsigned>(order->cost) ? coins - order->cost : 0);
    // Saved after both changes, so the added energy and the lowered balance are stored together.
    user->saveUserInfo();
    send(screen, kMessageCoinsSpent, order->itemId);
    Services::get().callTjBuy(item.c_str(), 1, order->cost);
    if (callback) callback();
    return order->cost;
}
