// Coins, cat coins and energy through their setters, with the notifications, the spending
// reports and the limits; the timed states; the stored booster counts.
#include "foundation/CSingleton.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigTool.h"
#include "foundation/GameConfig.h"
#include "foundation/GameConstants.h"
#include "foundation/Services.h"
#include "foundation/TaskManager.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/NotificationCenter.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// What the tasks counted as spent of one kind of goods: in total and today.
using Spent = std::pair<int, int>;

struct Observer : engine::Ref {};

class BalancesTest : public foundation_test::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        info = CUserInfo::sharedUserInfo();
        for (const char* name :
             {"MSG_CHANGE_COIN", "MSG_CHANGE_CATCOIN", "MSG_CHANGE_ENERGY", "MSG_CHANGE_TOOL"})
            engine::NotificationCenter::getInstance()->addObserver(
                &observer, [this, name](engine::Ref*) { posted.push_back(name + (": " + current(name))); },
                name);
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
        Services::get() = Services();
        ProfileFixture::TearDown();
    }
    // What a listener reads when notified.
    std::string current(const std::string& name) const {
        if (name == "MSG_CHANGE_COIN") return std::to_string(info->getCoins());
        if (name == "MSG_CHANGE_CATCOIN") return std::to_string(info->getCatCoins());
        if (name == "MSG_CHANGE_ENERGY") return std::to_string(info->getEnergys());
        return "";
    }
    std::string savedMember(const char* key) const { return storedJson("TY_2")[key].asString(); }
    // The tasks' consumption counters of an item id, as the spending reports left them.
    static Spent spent(int what) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        return {store->getIntegerForKey("TASK_CONSUMPTION_" + std::to_string(what), 0),
                store->getIntegerForKey("TASK_CONSUMPTION_" + std::to_string(what) + "_DAILY", 0)};
    }

    CUserInfo* info = nullptr;
    Observer observer;
    std::vector<std::string> posted;
};

TEST_F(BalancesTest, CoinsAndCatCoins) {
    info->setCoins(0); // the balance already: neither saved nor posted
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getStringForKey("TY_2").empty());

    info->addCoins(100);
    EXPECT_EQ(savedMember("coins"), "100");
    info->addCoins(-30);
    info->addCatCoins(8);
    info->addCatCoins(-3);
    EXPECT_EQ(posted, (std::vector<std::string>{"MSG_CHANGE_COIN: 100", "MSG_CHANGE_COIN: 70",
                                                "MSG_CHANGE_CATCOIN: 8", "MSG_CHANGE_CATCOIN: 5"}));
    EXPECT_EQ(spent(1), Spent(30, 30)); // reported to the tasks, in total and today
    EXPECT_EQ(spent(14), Spent(3, 3));
    EXPECT_EQ(savedMember("catcoins"), "5");

    // Spending more than the balance leaves 0, not a wrapped number.
    info->addCoins(-500);
    EXPECT_EQ(info->getCoins(), 0u);
    info->addCatCoins(-500);
    EXPECT_EQ(info->getCatCoins(), 0u);
}

// A listener that changes the balance while being notified keeps its change.
TEST_F(BalancesTest, AChangeMadeInBetweenIsKept) {
    Observer bonus;
    engine::NotificationCenter::getInstance()->addObserver(
        &bonus,
        [this](engine::Ref*) {
            if (info->getCoins() == 50) info->addCoins(5);
        },
        "MSG_CHANGE_COIN");
    info->addCoins(50);
    info->addCoins(-10);
    engine::NotificationCenter::getInstance()->removeAllObservers(&bonus);
    EXPECT_EQ(info->getCoins(), 45u);
    EXPECT_EQ(savedMember("coins"), "45");
}

TEST_F(BalancesTest, EnergyRules) {
    info->setEnergys(28);
    info->addEnergy(5);
    EXPECT_EQ(info->getEnergys(), 30u); // the fixed cap
    info->addEnergy(-3);
    EXPECT_EQ(info->getEnergys(), 27u);
    EXPECT_EQ(spent(3), Spent(3, 3));
    info->addEnergy(-40);
    EXPECT_EQ(info->getEnergys(), 0u); // never below 0
    EXPECT_EQ(posted, (std::vector<std::string>{"MSG_CHANGE_ENERGY: 28", "MSG_CHANGE_ENERGY: 30",
                                                "MSG_CHANGE_ENERGY: 27", "MSG_CHANGE_ENERGY: 0"}));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getStringForKey("TY_2").empty()); // the callers save

    // All-full energy: spending changes nothing, adding is not reported.
    posted.clear();
    const Spent before = spent(3);
    info->allFullEnergy = true;
    info->addEnergy(-2);
    info->addEnergy(4);
    EXPECT_EQ(info->getEnergys(), 4u);
    EXPECT_EQ(spent(3), before);
    info->allFullEnergy = false;

    // Unlimited energy: nothing changes, nothing is posted.
    info->setFullEnergyOfSecondTime(7200);
    EXPECT_EQ(info->getEnergys(), 30u);
    EXPECT_EQ(info->getSecondFullEnergyLeft(), 7200);
    EXPECT_EQ(savedMember("SecondFullEnergyLeft"), "7200");
    posted.clear();
    info->addEnergy(1);
    info->addEnergy(-5);
    EXPECT_EQ(info->getEnergys(), 30u);
    EXPECT_TRUE(posted.empty());
    info->setFullEnergyOfSecondTime(3600); // less than what is left: nothing
    EXPECT_EQ(info->getSecondFullEnergyLeft(), 7200);
    info->setOneDayFullEnergy(false);
    EXPECT_EQ(info->getSecondFullEnergyLeft(), 7200);
    info->setOneDayFullEnergy(true);
    EXPECT_EQ(info->getSecondFullEnergyLeft(), 86400);

    info->setTaskNoviceGift(true);
    EXPECT_TRUE(info->getTaskNoviceGift());
    EXPECT_EQ(savedMember("SecondTaskGift"), "129600");
    info->setTaskNoviceGift(false);
    EXPECT_FALSE(info->getTaskNoviceGift());
}

TEST_F(BalancesTest, StoredBoosterCounts) {
    info->setToolNum(4, 9);
    info->addToolNum(-3, 9);
    info->addToolNum(2, 9);
    EXPECT_EQ(CUserInfo::getToolNum(9), 3);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("TOOL_STORE_NUM_KEY_9"), 3);
    EXPECT_EQ(posted, (std::vector<std::string>(3, "MSG_CHANGE_TOOL: ")));
    EXPECT_EQ(spent(9), Spent(3, 3));
}

TEST_F(BalancesTest, PayingForABoosterUsedInALevel) {
    foundation_test::useSampleData();
    CSingleton<ConfigTool>::getInstance()->loadData();
    std::vector<std::string> uses;
    Services::get().tjUse = [&](const char* item, int count, double price) {
        uses.push_back(std::string(item) + " " + std::to_string(count) + " " + std::to_string(int(price)));
    };
    const int cost = GameConfig::sharedConfig()->getOrderInfoByIndex(6)->cost;
    ASSERT_GT(cost, 0);
    const std::string use = "6 1 " + std::to_string(cost);

    info->setToolNum(1, 6);
    info->setCoins(cost);
    EXPECT_EQ(info->useToolOfCost(6), 1); // the stored one
    EXPECT_EQ(CUserInfo::getToolNum(6), 0);
    EXPECT_EQ(info->getCoins(), static_cast<unsigned>(cost));
    EXPECT_EQ(spent(6), Spent(1, 1));

    EXPECT_EQ(info->useToolOfCost(6), 1); // then its cost
    EXPECT_EQ(info->getCoins(), 0u);
    EXPECT_EQ(spent(1), Spent(cost, cost));
    EXPECT_EQ(uses, (std::vector<std::string>{use, use}));

    // Neither a stored booster nor the coins: nothing is paid or reported, and the answer is
    // still 1 (the level screen checks the balance before it asks).
    EXPECT_EQ(info->useToolOfCost(6), 1);
    EXPECT_EQ(spent(6), Spent(1, 1));
    EXPECT_EQ(spent(1), Spent(cost, cost));
    EXPECT_EQ(info->useToolOfCost(3), 0); // not a booster of a level
    EXPECT_EQ(info->useToolOfCost(1), 0);
    EXPECT_EQ(uses.size(), 2u);
}

// Spending reaches the tasks through the library's own wiring: reported in total first, so a
// consumption task completes on the total counter before the daily one has moved.
TEST_F(BalancesTest, SpendingCompletesConsumptionTasksTotalFirst) {
    files.write("config/GameDailyTask.csv", "h\nh\n400,10,3,5,1,1,a,b,,,4\n");
    std::vector<Spent> atCompletion;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        CUSTOM_EVENT_KEY, [&](engine::EventCustom*) { atCompletion.push_back(spent(3)); });
    info->setEnergys(20);
    info->addEnergy(-4);
    EXPECT_FALSE(TaskManager::getInstance()->isTaskComplete(400));
    info->addEnergy(-1);
    EXPECT_TRUE(TaskManager::getInstance()->isTaskComplete(400));
    EXPECT_EQ(atCompletion, (std::vector<Spent>{{5, 4}}));
    EXPECT_EQ(spent(3), Spent(5, 5));
}

} // namespace
