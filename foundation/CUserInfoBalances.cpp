// The profile's balances (coins, cat coins, energy) with their notifications and spending
// reports, the two timed states (unlimited energy, novice gift) and the stored booster and
// item counts, which live beside the profile JSON in the engine's stored settings.
#include "foundation/CUserInfo.h"

#include "foundation/GameConfig.h"
#include "foundation/GameConstants.h"
#include "foundation/Services.h"
#include "foundation/TaskManager.h"
#include "platform/engine/events/NotificationCenter.h"
#include "platform/engine/files/UserDefault.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// Item ids of the balances in spending reports.
constexpr int kReportCoins = 1;
constexpr int kReportEnergy = 3;
constexpr int kReportCatCoins = 14;

constexpr int kUnlimitedEnergyDay = 86400;
constexpr int kNoviceGiftSeconds = 129600;

void post(const char* message) {
    engine::NotificationCenter::getInstance()->postNotification(message);
}

std::string toolKey(int id) {
    char key[48];
    snprintf(key, sizeof key, TOOL_STORE_NUM_KEY, id);
    return key;
}

// balance + d within [0, UINT_MAX]: spending more than the balance leaves 0, never a wrap.
unsigned addClamped(unsigned balance, int d) {
    long long sum = static_cast<long long>(balance) + d;
    return static_cast<unsigned>(std::clamp<long long>(sum, 0, UINT_MAX));
}

} // namespace

void CUserInfo::reportSpending(int amount, int what) {
    const std::string key = std::to_string(what);
    TaskManager* tasks = TaskManager::getInstance();
    tasks->completeTask(TASK_TYPE_CONSUMPTION, amount, key, true);
    tasks->completeTask(TASK_TYPE_CONSUMPTION, amount, key, false);
}

void CUserInfo::storeBalance(unsigned& balance, unsigned n, const char* message) {
    if (n == balance) return;
    balance = n;
    saveUserInfo();
    post(message);
}

void CUserInfo::setCoins(unsigned n) {
    storeBalance(_coins, n, "MSG_CHANGE_COIN");
}

// The sum is taken from the balance at the time of the call, so a change made in between
// (by a listener of an earlier notification, say) is never overwritten.
void CUserInfo::addCoins(int d) {
    if (d < 0) reportSpending(-d, kReportCoins);
    setCoins(addClamped(_coins, d));
}

void CUserInfo::setCatCoins(unsigned n) {
    storeBalance(_catcoins, n, "MSG_CHANGE_CATCOIN");
}

void CUserInfo::addCatCoins(int d) {
    if (d < 0) reportSpending(-d, kReportCatCoins);
    setCatCoins(addClamped(_catcoins, d));
}

void CUserInfo::setEnergys(unsigned n) {
    _energys = n;
    post("MSG_CHANGE_ENERGY");
}

void CUserInfo::addEnergy(int d) {
    if (getOneDayFullEnergy()) return;
    if (allFullEnergy) {
        if (d < 0) return;
    } else if (d < 0) {
        reportSpending(-d, kReportEnergy);
    }
    // Invariant: energy after an add lies in [0, kEnergyCap].
    _energys = std::min(addClamped(_energys, d), kEnergyCap);
    post("MSG_CHANGE_ENERGY");
}

void CUserInfo::setOneDayFullEnergy(bool on) {
    if (!on) return;
    setEnergys(kEnergyCap);
    _secondFullEnergyLeft = kUnlimitedEnergyDay;
    saveUserInfo();
}

void CUserInfo::setFullEnergyOfSecondTime(int seconds) {
    if (_secondFullEnergyLeft >= seconds) return;
    setEnergys(kEnergyCap);
    _secondFullEnergyLeft = seconds;
    saveUserInfo();
}

void CUserInfo::setTaskNoviceGift(bool on) {
    _secondTaskGift = on ? kNoviceGiftSeconds : 0;
    saveUserInfo();
}

int CUserInfo::getToolNum(int id) {
    return engine::UserDefault::getInstance()->getIntegerForKey(toolKey(id), 0);
}

void CUserInfo::setToolNum(unsigned count, int id) {
    engine::UserDefault::getInstance()->setIntegerForKey(
        toolKey(id), static_cast<int>(std::min<unsigned>(count, INT_MAX)));
    post("MSG_CHANGE_TOOL");
}

void CUserInfo::addToolNum(int n, int id) {
    long long count = static_cast<long long>(getToolNum(id)) + n;
    engine::UserDefault::getInstance()->setIntegerForKey(
        toolKey(id), static_cast<int>(std::clamp<long long>(count, INT_MIN, INT_MAX)));
    post("MSG_CHANGE_TOOL");
    if (n < 0) reportSpending(-n, id);
}

int CUserInfo::useToolOfCost(int type) {
    if (type != 0 && type != 2 && type != 4 && type != 6 && type != 7) return 0;
    const OrderInfo* order = GameConfig::sharedConfig()->getOrderInfoByIndex(type);
    if (!order) return 0;
    const std::string item = std::to_string(type);
    const int stored = getToolNum(type);
    if (stored > 0) {
        setToolNum(static_cast<unsigned>(stored - 1), type);
        reportSpending(1, type);
        Services::get().callTjUse(item.c_str(), 1, order->cost);
    } else if (order->cost >= 0 && _coins >= static_cast<unsigned>(order->cost)) {
        addCoins(-order->cost);
        Services::get().callTjUse(item.c_str(), 1, order->cost);
    }
    // 1 also when neither paid: the level screen checks the balance before it asks.
    return 1;
}
