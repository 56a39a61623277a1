// The meta-game tables: the sample game's files, malformed rows, reloads, and the chests'
// daily windows on the simulated clock.
#include "foundation/ConfigManage.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/foundation/StoredSettings.h"
#include "tests/foundation/TableFiles.h"

#include <gtest/gtest.h>

namespace {

using foundation_test::StoredSettings;
using foundation_test::TableFiles;

// 2026-01-01 at hh:mm local time (UTC+8).
int64_t at(int hh, int mm, int day = 1) {
    const int64_t midnightUtc = 1767225600000LL; // 2026-01-01 00:00 UTC
    // Local time is eight hours ahead, so those hours are taken off: at(10, 59) is 02:59 UTC of
    // the same day, while at(7, 0) falls on the day before in UTC. Days count from 1.
    return midnightUtc + ((day - 1) * 24 * 60 + hh * 60 + mm) * 60000LL - 8 * 3600000LL;
}

TEST(MetaTables, SampleGame) {
    foundation_test::useSampleData();
    StoredSettings settings;
    ConfigManage* config = ConfigManage::getInstance();

    ConfigLeverUnlock* unlock = config->getLeverUnlock();
    ASSERT_NE(unlock->getInfoByLever(5), nullptr);
    EXPECT_EQ(unlock->getInfoByLever(5)->getKind(), "unlock");
    EXPECT_EQ(unlock->getInfoByLever(5)->getTypeId(), LEVER_UNLOCK_LOGIN);
    EXPECT_EQ(unlock->getInfoByLever(5)->getPosition().x, 160);
    EXPECT_EQ(unlock->getInfoByLever(5)->getPosition().y, 2900);
    EXPECT_EQ(unlock->getInfoByLever(3)->getTip(), "通过第3关可获得100金币");
    EXPECT_EQ(unlock->getInfoByLever(4), nullptr);
    // A type is unlocked from the level of its record on, that level included: the record sits at
    // level 5, so 4 is refused and 5 accepted.
    EXPECT_FALSE(unlock->isUnlockByType(LEVER_UNLOCK_LOGIN, 4));
    EXPECT_TRUE(unlock->isUnlockByType(LEVER_UNLOCK_LOGIN, 5));
    EXPECT_TRUE(unlock->isUnlockByType(LEVER_UNLOCK_COPY_DLIC, 12));
    EXPECT_FALSE(unlock->isUnlockByType(E_LeverUnlock(104), 1000)); // no record

    // After loading, the first novice task is open and the others wait.
    ConfigTaskNovice* novice = config->getTaskNovice();
    ASSERT_EQ(novice->getTasks().size(), 3u);
    EXPECT_EQ(novice->getTasks()[0].getTaskStage(), TASK_STAGE_OPEN);
    EXPECT_EQ(novice->getTasks()[1].getTaskStage(), TASK_STAGE_CLOSED);
    // Each pair is an item id and its count, in the order of the table cell.
    EXPECT_EQ(novice->getTasks()[2].getRewards(), (TaskNoviceInfo::Rewards{{14, 20}, {2, 1}, {4, 1}}));
    EXPECT_FALSE(novice->isRewardAvailable());
    EXPECT_FALSE(novice->isRewardedAll());

    ConfigItemBag* bag = config->getItemBag();
    EXPECT_EQ(bag->getItems().size(), 8u);
    EXPECT_EQ(bag->getVecItems(9).getName(), "中体力包");
    EXPECT_EQ(bag->getVecItems(9).getDescription(), "使用后获得15点体力");
    EXPECT_EQ(bag->getVecItems(9).getExtraText(), "ui/tb/TB_tool9.png");
    // An unknown id gives an empty record with id 0 here, where getInfoByLever() and
    // getChestDataByID() answer nullptr. Callers must test the id instead of a pointer.
    EXPECT_EQ(bag->getVecItems(99).getItemId(), 0);

    ConfigHelp* help = config->getHelp();
    EXPECT_EQ(help->getDataVecByType(TYPE_HELP_ITEMS).size(), 2u);
    EXPECT_EQ(help->getDataByTypeOfID(TYPE_HELP_GAMEPLAY, 2).getTitle(), "boss模式");
    EXPECT_EQ(help->getDataByTypeOfID(TYPE_HELP_GAMEPLAY, 2).getPicture(), "ui/help/help_902_2.png");
    EXPECT_EQ(help->getDataByTypeOfID(TYPE_HELP_OBJECTS, 9).getTitle(), "");

    T_SHOPLB_DATA pack = config->getShopLb()->getShopLbData(32);
    EXPECT_EQ(pack.getName(), "豪华礼包");
    EXPECT_EQ(pack.getSalePrice(), 2900);
    // Items and counts are parallel lists joined by position: item 1 comes 800 times, item 14
    // comes 50 times, and items 4 and 7 three times each.
    EXPECT_EQ(pack.getItemIds(), (std::vector<int>{1, 14, 4, 7}));
    EXPECT_EQ(pack.getCounts(), (std::vector<int>{800, 50, 3, 3}));
    T_SHOPLB_DATA none = config->getShopLb()->getShopLbData(34);
    EXPECT_EQ(none.getId(), 0);
    EXPECT_TRUE(none.getName().empty() && none.getItemIds().empty() && none.getCounts().empty());
    EXPECT_EQ(config->getShopLb()->getList().size(), 9u);
    EXPECT_EQ(config->getShopDj()->getShopDjData(4).getSalePrice(), 20);
    EXPECT_EQ(config->getShopCatCoin()->getShopCatCoinData(13).getGiftCatCoins(), 10);
    EXPECT_EQ(config->getShopCatCoin()->getShopCatCoinData(13).getCoinPrice(), 1200);
    EXPECT_EQ(config->getShopCoin()->getShopCoinData(16).getCoins(), 1000);

    ConfigLevelChests* chests = config->getLevelChests();
    ASSERT_EQ(chests->getChests().size(), 4u);
    EXPECT_EQ(chests->getChestDataByID(9)->getPosition().x, 480);
    EXPECT_EQ(chests->getChestDataByID(9)->getPosition().y, 4600);
    EXPECT_EQ(chests->getChestDataByID(10), nullptr);
    EXPECT_EQ(chests->getChestsRefreshByLevel(0), nullptr);
    // The level asked for need not be a chest's own: 7 answers with the chest at 9 and 100 with
    // the one at 20, while level 0 has none.
    EXPECT_EQ(chests->getChestsRefreshByLevel(7)->getLevel(), 9);
    EXPECT_EQ(chests->getChestsRefreshByLevel(100)->getLevel(), 20);

    EXPECT_EQ(config->getLevelStar()->getRows().size(), 3u);

    float scale = 1;
    EXPECT_EQ(config->getUnlockResIcon(LEVER_UNLOCK_COPY_DLIC), "GUI/unlock/level_dlic.png");
    EXPECT_EQ(config->getUnlockResIcon(LEVER_UNLOCK_LOGIN), "ui/gk/GK_unlock_101.png");
    EXPECT_EQ(config->getRewardResIcon(15, scale), "ui/gk/GK_lb3.png");
    // The scale is an in-out argument. Item 15 leaves the caller's value alone and item 14 sets it
    // to 0.4, so callers have to initialise it, and the order of these two calls matters.
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(config->getRewardResIcon(14, scale), "ui/tb/TB_tool14.png");
    EXPECT_FLOAT_EQ(scale, 0.4f);
}

TEST(MetaTables, MalformedRowsAndMissingFiles) {
    TableFiles files;
    StoredSettings settings;
    // List cells are quoted because they contain the column separator. Both rows carry id 31,
    // which tests which one a lookup finds.
    files.write("config/ShopGift.csv", "h\n31,short,1,2,\"1,0,2\",\"5,6\"\n31,second,0,0,4,4\n");
    files.write("config/ShopGem.csv", "h\n5,300,30,2900,1900\n\n,,\n");
    // This table has two heading lines where the others have one. The first row's position has
    // three numbers instead of two, so it is reported and read as (0, 0).
    files.write("config/LeverChests.csv",
                "h\nh\n4,1,1,x,2,\"{1,2,3}\"\n4,9,0,0,0,\"{5,6}\"\nabc,2,0,0,0,{7;8}\n");
    // Positions in this table are split at a semicolon; the single number 12 fills x and leaves y
    // at 0.
    files.write("config/LeverUnlock_0.csv", "h\n5,unlock,101,0,a,b,12\n5,reward,1,0,c,d,1;2\n");
    // Damaged pairs keep their place and read their bad parts as 0: "3:" becomes {3, 0}, "x"
    // becomes {0, 0}, and "4:2" is intact.
    files.write("config/TasksNovice.csv", "h\n1,k,a,1,1,b,\"3:;x;4:2\"\n");
    // The tables load inside getInstance(), so the capture has to surround that call and the files
    // have to be written before it.
    testing::internal::CaptureStderr();
    ConfigManage* config = ConfigManage::getInstance();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("config/ConfigItemBag.csv is missing or empty"), std::string::npos) << log;
    EXPECT_NE(log.find("chest 4 has no position"), std::string::npos) << log;

    // A counts list shorter than the item list keeps its length; the first row of an id wins.
    T_SHOPLB_DATA pack = config->getShopLb()->getShopLbData(31);
    EXPECT_EQ(pack.getName(), "short");
    EXPECT_EQ(pack.getItemIds().size(), 3u);
    // Three items but two counts: code that walks both lists must check each length and not index
    // the counts by item position alone.
    EXPECT_EQ(pack.getCounts().size(), 2u);
    T_SHOPCOIN_DATA coins = config->getShopCoin()->getShopCoinData(5);
    // Columns count from 0, the id being column 0: in 5,300,30,2900,1900 the price is the last
    // cell.
    EXPECT_EQ(coins.getPrice(), 1900);                      // column 4
    EXPECT_EQ(coins.getExtra(), 2900);                      // column 3
    EXPECT_EQ(config->getShopCoin()->getList().size(), 1u); // a line of empty cells is skipped
    EXPECT_TRUE(config->getShopDj()->getList().empty());

    const T_LevelChest_DATA* chest = config->getLevelChests()->getChestDataByID(4);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->getRefreshLevel(), 1); // the first row of a level wins
    EXPECT_EQ(chest->getNumber1(), 0);      // a non-number reads as 0
    EXPECT_EQ(chest->getPosition().x, 0);
    EXPECT_NE(config->getLevelChests()->getChestDataByID(0), nullptr); // "abc" reads as level 0

    const _UnlockInfo* unlock = config->getLeverUnlock()->getInfoByLever(5);
    EXPECT_EQ(unlock->getKind(), "unlock");
    EXPECT_EQ(unlock->getPosition().x, 12);
    EXPECT_EQ(unlock->getPosition().y, 0);
    EXPECT_EQ(config->getTaskNovice()->getTasks()[0].getRewards(),
              (TaskNoviceInfo::Rewards{{3, 0}, {0, 0}, {4, 2}}));

    EXPECT_TRUE(config->getItemBag()->getItems().empty());
    EXPECT_EQ(config->getItemBag()->getUsableCounts(), 0);
    EXPECT_TRUE(config->getHelp()->getDataVecByType(TYPE_HELP_ITEMS).empty());
    EXPECT_FALSE(config->getTaskNovice()->isRewardAvailable());
    // An unknown chest id is answered with false by both calls, so callers need not look the chest
    // up first.
    EXPECT_FALSE(config->getLevelChests()->isChestActive(99));
    EXPECT_FALSE(config->getLevelChests()->getReward(99));
}

TEST(MetaTables, ReloadKeepsRowsWhenTheFileIsGoneAndUnlocksOnlyAdd) {
    TableFiles files;
    StoredSettings settings;
    files.write("config/ConfigHelp.csv", "h\n901,1,old,p,d,e\n");
    files.write("config/LeverUnlock_0.csv", "h\n5,unlock,101,0,a,b,1;2\n");
    ConfigManage* config = ConfigManage::getInstance();

    files.remove("config/ConfigHelp.csv");
    files.write("config/LeverUnlock_0.csv", "h\n5,unlock,102,0,a,b,1;2\n7,unlock,103,0,a,b,1;2\n");
    // The help table keeps its old row because its file is gone. The unlock table is read again
    // but ignores the new row for level 5, which it already has, and adds level 7.
    config->loadConfig();
    EXPECT_EQ(config->getHelp()->getDataByTypeOfID(TYPE_HELP_ITEMS, 1).getTitle(), "old");
    EXPECT_EQ(config->getLeverUnlock()->getInfoByLever(5)->getTypeId(), 101);
    EXPECT_NE(config->getLeverUnlock()->getInfoByLever(7), nullptr);

    files.write("config/ConfigHelp.csv", "h\n902,1,new,p,d,e\n");
    config->getHelp()->loadData();
    // The new file has only a 902 row, so the old 901 row is gone: a file that can be read
    // replaces the help rows instead of merging with them.
    EXPECT_TRUE(config->getHelp()->getDataVecByType(TYPE_HELP_ITEMS).empty());
}

TEST(MetaTables, ChestWindows) {
    TableFiles files;
    StoredSettings settings;
    // The third column tells timed chests from untimed ones: chest 4 has 0 and opens once at any
    // hour, chest 9 has 1 and follows the daily windows.
    files.write("config/LeverChests.csv", "h\nh\n4,1,0,1,50,\"{1,2}\"\n9,5,1,14,10,\"{3,4}\"\n");
    engine::Clock::useSimulated(at(10, 59), 8 * 3600);
    ConfigLevelChests* chests = ConfigManage::getInstance()->getLevelChests();
    engine::UserDefault* store = engine::UserDefault::getInstance();

    EXPECT_TRUE(chests->isChestActive(9));
    EXPECT_TRUE(chests->getReward(9));
    // What is stored is the start of the window, 09:00, and not the time of opening, 10:59. The
    // chest stays inactive while the current window's start equals the stored one.
    EXPECT_EQ(store->getStringForKey("LevelChests9"), "202601010900");
    EXPECT_FALSE(chests->isChestActive(9)); // taken in this window

    // Both ends of a window are exclusive: 12:00 and 14:00 are outside, 12:01 and 13:59 inside.
    // The stored text names the 09:00 window of day 1, so later windows are active again, and so
    // is 09:00 of day 2, because the date is part of the text.
    const struct {
        int hh, mm, day;
        bool active;
    } times[] = {{11, 0, 1, false}, {12, 0, 1, false}, {12, 1, 1, true},  {13, 59, 1, true},
                 {14, 0, 1, false}, {20, 30, 1, true}, {22, 0, 1, false}, {9, 0, 2, false},
                 {9, 1, 2, true},   {10, 59, 2, true}};
    for (const auto& t : times) {
        engine::Clock::useSimulated(at(t.hh, t.mm, t.day), 8 * 3600);
        EXPECT_EQ(chests->isChestActive(9), t.active) << t.day << " " << t.hh << ":" << t.mm;
    }

    // Opening picks the window that began last, whatever the window's end.
    engine::Clock::useSimulated(at(15, 0), 8 * 3600);
    EXPECT_TRUE(chests->getReward(9));
    EXPECT_EQ(store->getStringForKey("LevelChests9"), "202601011200");
    // Going back into the 12:00 window shows the effect of the opening at 15:00: it used up that
    // window, although the window had already ended.
    engine::Clock::useSimulated(at(13, 0), 8 * 3600);
    EXPECT_FALSE(chests->isChestActive(9));
    // Exactly 09:00 still counts as before the first window, since the start is exclusive, and the
    // last window of the day before is not used instead.
    engine::Clock::useSimulated(at(9, 0, 2), 8 * 3600);
    EXPECT_FALSE(chests->getReward(9)); // before the first window: nothing changes
    EXPECT_EQ(store->getStringForKey("LevelChests9"), "202601011200");

    // An untimed chest is active until it is opened, at any time.
    EXPECT_TRUE(chests->isChestActive(4));
    engine::Clock::useSimulated(at(23, 0), 8 * 3600);
    EXPECT_TRUE(chests->getReward(4));
    EXPECT_TRUE(chests->getChestDataByID(4)->getTaken());
    EXPECT_FALSE(chests->isChestActive(4));
    chests->loadData(); // the stored text marks it taken after a reload too
    EXPECT_TRUE(chests->getChestDataByID(4)->getTaken());
}

} // namespace
