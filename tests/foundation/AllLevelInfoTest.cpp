// The level catalogue: the sample game's levels, and a catalogue of awkward rows.
#include "foundation/AllLevelInfo.h"
#include "foundation/MapsLoader.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/scene/SpriteFrame.h"
#include "tests/foundation/TableFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Checks how the level tables become level objects, first with the sample data and then with small
// tables written for the test. The general table gives each level its record and kind, and the
// table for that kind then fills in or replaces moves, map, ranks and goals. The catalogue and the
// map loader are shared objects that read their files when first asked for, so each test puts its
// data in place before it calls getInstance or sharedLoader. The last tests cover the sprite
// sheets the map loader brings into the frame cache.
const std::vector<std::string> kHideWords = {"steak", "pulque", "iceWine", "seaFood"};

using Strs = std::vector<std::string>;
using Ints = std::vector<int>;

// The sample levels follow the rules of data/tools/make_sample.py.
TEST(AllLevelInfo, SampleCatalogue) {
    // Has to come before getInstance, which would otherwise read whatever tables are in place at
    // that time.
    foundation_test::useSampleData();
    AllLevelInfo* catalogue = AllLevelInfo::getInstance();
    ASSERT_EQ(catalogue->getAllLevels().size(), 61u);
    EXPECT_EQ(MapsLoader::sharedLoader()->mapCount(), 61);
    // Indexes are level numbers minus 1. Modes repeat every six levels and bosses are the fifth of
    // each six, so levels 5, 11 and so on to 59 give 4, 10 and so on to 58.
    EXPECT_EQ(MapsLoader::sharedLoader()->allBossMapIndexes(), (Ints{4, 10, 16, 22, 28, 34, 40, 46, 52, 58}));
    EXPECT_EQ(MapsLoader::sharedLoader()->bossCount(), 10);

    // Counted by mode, 1 to 6; slot 0 stays unused so that the mode can be the index.
    int modesSeen[7] = {};
    for (int n = 1; n <= 61; ++n) {
        // Adds the level number to each failure message inside the loop, where the same checks run
        // 61 times.
        SCOPED_TRACE("level " + std::to_string(n));
        BaseLevelInfo* level = catalogue->getBaseLevelInfoByNum(n);
        ASSERT_NE(level, nullptr);
        // Cycles through 1 to 6: level 6 gives 6 and level 7 gives 1 again.
        const int mode = (n - 1) % 6 + 1;
        // Level 1 gives 1100, so its three rank scores are 1100, 2200 and 3300.
        const int base = 1000 + 100 * n;
        char map[64];
        snprintf(map, sizeof map, "TileMap/level_%03d.tmx", n);
        EXPECT_EQ(level->getId(), 1000 + n);
        EXPECT_EQ(level->getLevelModeType(), mode);
        EXPECT_EQ(level->getClassify(), 1);
        // Chestnut levels after the first also drop chestnuts from their generators.
        const int rank = (n - 1) / 6; // among the levels of its mode
        // The first chestnut level has rank 0 and no drops; from rank 1 on a sixth food falls, and
        // the goal and the flush limit change with it.
        const bool chestnutDrops = mode == LEVEL_MODE_CHESTNUT && rank > 0;
        // Outside chestnut levels the moves run through 25, 30, 35 and 20 as n goes from 1 to 4,
        // then repeat.
        EXPECT_EQ(level->getStep(), mode == LEVEL_MODE_CHESTNUT ? 45 : 20 + (n % 4) * 5);
        EXPECT_EQ(level->getRank(), (Ints{base, base * 2, base * 3}));
        EXPECT_EQ(level->getMapPath(), map);
        Strs falling{"sausage", "cheese", "baozi", "dumplings", "shrimp"};
        if (chestnutDrops) falling.push_back("cheeseCake");
        EXPECT_EQ(level->getFallCube(), falling);
        // The probabilities are matched to the foods by position, so the two lists must have the
        // same length.
        EXPECT_EQ(level->getFallProb().size(), falling.size());
        EXPECT_EQ(level->getReward(), (Ints{100, 150, 200}));
        EXPECT_EQ(level->getRewardEnergy(), (Ints{1, 1, 2}));
        // Numbers start at 1 and indexes at 0; both lookups must give the same object, not equal
        // copies.
        EXPECT_EQ(catalogue->getBaseLevelInfoByIndex(n - 1), level);
        EXPECT_EQ(catalogue->getIndexById(1000 + n), n - 1);

        const TaskTarget* goal = level->getTaskTarget();
        EXPECT_EQ(goal->getLevelMode(), mode);
        modesSeen[mode]++;
        switch (mode) {
        case LEVEL_MODE_ORDER:
            EXPECT_EQ(goal->getTargetTypes(), (Strs{"sausage", "cheese"}));
            // Level 1 asks for 10 + 1 = 11 and 8 + 1 = 9; at level 7 the second count wraps to 8 +
            // 0 = 8.
            EXPECT_EQ(goal->getTargetCounts(), (Ints{10 + n % 10, 8 + n % 7}));
            EXPECT_NE(catalogue->getOrderLevelInfoById(1000 + n), nullptr);
            break;
        case LEVEL_MODE_SNAKE:
            EXPECT_EQ(goal->getTargetTypes(), (Strs{"baozi", "shrimp"}));
            EXPECT_EQ(goal->getTargetCounts(), (Ints{12, 9}));
            EXPECT_NE(catalogue->getSnakeLevelInfoById(1000 + n), nullptr);
            break;
        case LEVEL_MODE_BOSS: {
            BossLevelInfo* boss = catalogue->getBossLevelInfoById(1000 + n);
            // Fatal here because boss is used below; a null result would crash the remaining
            // checks.
            ASSERT_NE(boss, nullptr);
            EXPECT_EQ(goal->getTargetTypes(), (Strs{"boss"}));
            EXPECT_EQ(goal->getTargetCounts(), (Ints{100 + 10 * n}));
            // The boss goal is a single number, so the total equals its one target count: level 5
            // gives 100 + 50 = 150.
            EXPECT_EQ(goal->getCounts(), 100 + 10 * n);
            EXPECT_EQ(boss->getDamageTypes(), (Strs{"sausage", "cheese"}));
            EXPECT_EQ(boss->getDamageValues(), (std::vector<float>{10, 5}));
            EXPECT_EQ(boss->getAtkCD(), 3);
            EXPECT_EQ(boss->getAtkCDStart(), 2);
            // The attack cell is a list of groups, so its order and its grouping both have to
            // survive parsing.
            EXPECT_EQ(boss->getATKTypes(), (std::vector<Strs>{{"pizza", "egg"}, {"jelly"}}));
            break;
        }
        case LEVEL_MODE_MUD:
            EXPECT_EQ(goal->getTargetTypes(), (Strs{"mud1"}));
            // A mud goal gets no count from the tables.
            EXPECT_EQ(goal->getTargetCounts(), (Ints{0}));
            break;
        case LEVEL_MODE_CHESTNUT:
            EXPECT_EQ(goal->getTargetTypes(), (Strs{"chestnut"}));
            // Rank 1 still asks for 4, rank 4 for 4 + 4 / 4 = 5 and rank 8 for 6, as the division
            // drops the remainder.
            EXPECT_EQ(goal->getTargetCounts(), (Ints{chestnutDrops ? 4 + rank / 4 : 4}));
            EXPECT_EQ(catalogue->getSnackLevelInfoById(1000 + n)->getFlushMax(), chestnutDrops ? 2 : 1);
            break;
        case LEVEL_MODE_ICE_CANDY: {
            // Takes two neighbouring words and wraps at the end: when n % 4 is 3 they are
            // "seaFood" and "steak".
            EXPECT_EQ(goal->getTargetTypes(), (Strs{kHideWords[n % 4], kHideWords[(n + 1) % 4]}));
            // Two candies of each goal word lie in each ice-candy map.
            EXPECT_EQ(goal->getTargetCounts(), (Ints{2, 2}));
            SnackLevelInfo* ice = catalogue->getSnackLevelInfoById(1000 + n);
            EXPECT_EQ(ice->getFlushMax(), 2);
            EXPECT_EQ(ice->getTargetCounts(), 0); // the goal-word cell read as a number
            break;
        }
        }
    }
    // 61 levels are ten full rounds of six and one more, so mode 1 occurs 11 times and the others
    // 10. This also shows that each case of the switch was reached.
    for (int mode = 1; mode <= 6; ++mode) EXPECT_EQ(modesSeen[mode], mode == 1 ? 11 : 10) << mode;
    EXPECT_EQ(catalogue->getBaseLevelInfoByNum(62), nullptr);
    EXPECT_EQ(catalogue->getBaseLevelInfoByIndex(61), nullptr);
    EXPECT_EQ(catalogue->getBaseLevelInfoByIndex(-1), nullptr);
    // An unknown id answers 0, which is also the index of the first level, so the result alone
    // does not tell whether the id exists.
    EXPECT_EQ(catalogue->getIndexById(999), 0);
}

// Two header rows, then data; list cells quoted.
const char* const kHead = "id,num,mode,note,step,reward,rewardEnergy\nint,int,int,,int,ints,ints\n";
// Mode tables also have two header rows that are skipped. Their text does not matter, because the
// columns are read by position.
const char* const kModeHead = "h\nh\n";

// Writes a set of tables with gaps, repeats, short rows and rows of the wrong kind. They are all
// in place before a test body asks for the catalogue.
class AwkwardCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // Fifteen rows, one of them without cells, which makes 14 levels. Some end early or have
        // empty cells, so a reader must not count on a column being there.
        files.write("config/AllLevelConfig.csv",
                    std::string(kHead) + "1001,1,1,,20,\"1,2\",\"3\"\r\n"
                                         "1002,2,5,,21\r\n" // boss; rewards missing
                                         "\r\n"             // a row without cells
                                         "1003,3,3,,22,,\r\n"
                                         "1004,2,0,,23,,\r\n" // a plain level repeating number 2
                                         "1005,5,2,,24\r\n"
                                         "1006,6,4,,25\r\n"
                                         "1007,7,5,,26\r\n"
                                         ",8,1,,27\r\n"                 // no id: level 0
                                         "2001,1,6,,28\r\n"             // class 2, number 1 again
                                         "3001,1,1,,29\r\n"             // class 3
                                         "+2002,12,0,,30\r\n"           // the cell begins with "+"
                                         "03002,13,0,,31\r\n"           // and with "0": class 1
                                         "1010,10,5\r\n1025,25,5\r\n"); // boss levels 10 and 25
        // One of these rows fits its level. The other two carry 99 moves, a value that would stand
        // out if it were applied to a level it does not belong to.
        files.write("config/OrderLevelConfig.csv",
                    std::string(kModeHead) +
                        "1001,x,m1,\"10,20,30\",15,\"sausage,cheese\",\"1,2\",\"sausage,cheese\",\"5,6\"\n"
                        "9999,x,m9,\"1\",99\n"   // unknown id
                        "1002,x,m2,\"1\",99\n"); // a boss level: not an order
        // The second row stops after cell 6, before the columns that only bosses have.
        files.write("config/BossLevelConfig.csv",
                    std::string(kModeHead) +
                        "1002,x,m2,\"1,2,3\",16,,,120,\"sausage\",\"4\",3,1,\"(pizza),(egg,jelly)\"\n"
                        "1007,x,m7,\"1\",17,a,\"0.5\"\n"); // seven cells
        files.write("config/IceCandyLevelConfig.csv",
                    std::string(kModeHead) + "1003,x,m3,\"1\",18,a,\"1\",\"steak,pulque\"\n"); // eight cells
        // Cells count from 0: cell 7 holds the goal number and cell 8 the flush limit, here 0 and
        // 2.
        files.write("config/MudLevelConfig.csv", std::string(kModeHead) + "1005,x,m5,\"1\",19,a,\"1\",0,2\n");
        files.write("config/ChestnutLevelConfig.csv",
                    std::string(kModeHead) + "1006,x,m6,\"1\",20,a,\"1\",7,3\n");
        // This level is of class 2, so the mode tables are not limited to class 1.
        files.write("config/SnakeLevelConfig.csv",
                    std::string(kModeHead) + "2001,x,s1,\"1\",21,a,\"1\",\"baozi\",\"4\"\n");
    }

    // Lives as long as the test, so the tables are still there when a test loads them a second
    // time.
    foundation_test::TableFiles files;
};

TEST_F(AwkwardCatalogue, RowsAndKinds) {
    AllLevelInfo* catalogue = AllLevelInfo::getInstance();
    EXPECT_EQ(catalogue->getAllLevels().size(), 14u);
    // All rows except 2001 and 3001, so 14 - 2 = 12. That includes the row without an id and the
    // two whose id cell does not begin with a class digit.
    EXPECT_EQ(catalogue->getLevelsOfClass(1).size(), 12u);
    EXPECT_EQ(catalogue->getLevelsOfClass(2).size(), 1u);
    EXPECT_EQ(catalogue->getLevelsOfClass(3).size(), 1u);
    EXPECT_EQ(catalogue->getBaseLevelInfoById(2001)->getClassify(), 2);
    EXPECT_EQ(catalogue->getBaseLevelInfoById(3001)->getClassify(), 3);
    // The class comes from the id cell's first character, not from the number read.
    EXPECT_EQ(catalogue->getBaseLevelInfoById(2002)->getClassify(), 1);
    EXPECT_EQ(catalogue->getBaseLevelInfoById(3002)->getClassify(), 1);
    // A row with an empty id is a level of id 0; a row without cells is none.
    BaseLevelInfo* nameless = catalogue->getBaseLevelInfoByNum(8);
    ASSERT_NE(nameless, nullptr);
    EXPECT_EQ(nameless->getId(), 0);
    EXPECT_EQ(nameless->getStep(), 27);
    EXPECT_EQ(nameless->getClassify(), 1);
    // The row without cells before it takes no place in the list, so 1003 is third, at index 2.
    EXPECT_EQ(catalogue->getIndexById(1003), 2);

    // A repeated number answers the first record in table order.
    EXPECT_EQ(catalogue->getBaseLevelInfoByNum(2)->getId(), 1002);
    // Level 2001 has number 1 as well, but it comes later in the table and belongs to another
    // class.
    EXPECT_EQ(catalogue->getBaseLevelInfoByNum(1)->getId(), 1001);

    OrderLevelInfo* order = catalogue->getOrderLevelInfoById(1001);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->getStep(), 15); // the mode table's moves replace the general table's
    EXPECT_EQ(order->getMapPath(), "TileMap/m1.tmx");
    EXPECT_EQ(order->getRank(), (Ints{10, 20, 30}));
    // The list in the mode table is read as numbers with fractions, one for each falling food.
    EXPECT_EQ(order->getFallProb(), (std::vector<float>{1, 2}));
    EXPECT_EQ(order->getTaskTarget()->getTargetCounts(), (Ints{5, 6}));

    BossLevelInfo* boss = catalogue->getBossLevelInfoById(1002);
    ASSERT_NE(boss, nullptr);
    // The boss table's 16 replaces the 21 of the general table; 99 would mean that the order row
    // had been applied.
    EXPECT_EQ(boss->getStep(), 16); // the order row for this id changed nothing
    EXPECT_EQ(boss->getMapPath(), "TileMap/m2.tmx");
    // The general row ends before its reward cells, which gives an empty list and not a failure.
    EXPECT_TRUE(boss->getReward().empty());
    EXPECT_FLOAT_EQ(boss->getHP(), 120);
    // Brackets separate the groups and commas the foods, so "(pizza),(egg,jelly)" gives one group
    // of one and one of two.
    EXPECT_EQ(boss->getATKTypes(), (std::vector<Strs>{{"pizza"}, {"egg", "jelly"}}));
    EXPECT_EQ(catalogue->getOrderLevelInfoById(1002), nullptr);

    BossLevelInfo* shortBoss = catalogue->getBossLevelInfoById(1007);
    ASSERT_NE(shortBoss, nullptr);
    // The moves are in cell 4, which this short row still has; the fields past its end keep their
    // empty or zero values.
    EXPECT_EQ(shortBoss->getStep(), 17); // the common columns still apply
    EXPECT_FLOAT_EQ(shortBoss->getHP(), 0);
    EXPECT_TRUE(shortBoss->getDamageTypes().empty());
    EXPECT_TRUE(shortBoss->getATKTypes().empty());
    EXPECT_EQ(shortBoss->getTaskTarget()->getCounts(), 0);

    SnackLevelInfo* ice = catalogue->getSnackLevelInfoById(1003);
    ASSERT_NE(ice, nullptr);
    // The goal words are in cell 7, the same cell that mud and chestnut tables use for a number.
    EXPECT_EQ(ice->getTargetTypes(), (Strs{"steak", "pulque"}));
    // The row has eight cells, 0 to 7, so the flush limit in cell 8 is absent and stays 0.
    EXPECT_EQ(ice->getFlushMax(), 0);
    // Its map is missing: every goal count is 0, with a log line rather than a failure.
    EXPECT_EQ(ice->getTaskTarget()->getTargetCounts(), (Ints{0, 0}));

    SnackLevelInfo* mud = catalogue->getSnackLevelInfoById(1005);
    EXPECT_EQ(mud->getFlushMax(), 2);
    EXPECT_EQ(mud->getTaskTarget()->getTargetCounts(), (Ints{0}));
    SnackLevelInfo* chestnut = catalogue->getSnackLevelInfoById(1006);
    EXPECT_EQ(chestnut->getTargetCounts(), 7); // from cell 7, not the id
    EXPECT_EQ(chestnut->getFlushMax(), 3);
    // The goal count follows cell 7, where the table has 7, and not the flush limit of 3 next to
    // it.
    EXPECT_EQ(chestnut->getTaskTarget()->getTargetCounts(), (Ints{7}));

    EXPECT_EQ(catalogue->getSnakeLevelInfoById(2001)->getTaskTarget()->getTargetTypes(), (Strs{"baozi"}));

    BaseLevelInfo* plain = catalogue->getBaseLevelInfoById(1004);
    // The table gives mode 0 and no mode table mentions this level. Its goal then reports mode 1
    // with no targets, so it can still be asked without a null check.
    EXPECT_EQ(plain->getTaskTarget()->getLevelMode(), 1);
    EXPECT_TRUE(plain->getTaskTarget()->getTargetTypes().empty());
    // The order table has a row for 9999, but mode tables only add to levels the general table has
    // made.
    EXPECT_EQ(catalogue->getBaseLevelInfoById(9999), nullptr);

    // Taken from the numbers 2, 7, 10 and 25 minus 1, not from places in the list: level 1010 is
    // at place 12 but gives 9.
    EXPECT_EQ(MapsLoader::sharedLoader()->allBossMapIndexes(), (Ints{1, 6, 9, 24}));
    // Equal to the number of class 1 levels, although the catalogue holds 14.
    EXPECT_EQ(MapsLoader::sharedLoader()->mapCount(), 12);
    EXPECT_EQ(MapsLoader::sharedLoader()->mapCopyDlicCount(), 0);
}

// Reloading must replace the records and not append to them, and clearing must leave nothing to
// find.
TEST_F(AwkwardCatalogue, ReloadReadsTheTablesAgain) {
    AllLevelInfo* catalogue = AllLevelInfo::getInstance();
    // Forces the first load; without it the reload below would be the first read and would prove
    // nothing about old records.
    ASSERT_EQ(catalogue->getAllLevels().size(), 14u);
    files.write("config/AllLevelConfig.csv", std::string(kHead) + "1001,1,1,,20\n");
    catalogue->reLoadInfo();
    EXPECT_EQ(catalogue->getAllLevels().size(), 1u);
    // Only the general table was rewritten. 15 comes from the order table, so the reload applies
    // the mode tables again too.
    EXPECT_EQ(catalogue->getOrderLevelInfoById(1001)->getStep(), 15);
    catalogue->clearVectors();
    // Clearing does not cause the tables to be read again at the next lookup.
    EXPECT_EQ(catalogue->getBaseLevelInfoByNum(1), nullptr);
}

// With no files written, loading must still succeed and lookups must answer null or 0.
TEST(AllLevelInfo, NoTablesGiveAnEmptyCatalogue) {
    foundation_test::TableFiles files;
    AllLevelInfo* catalogue = AllLevelInfo::getInstance();
    EXPECT_TRUE(catalogue->getAllLevels().empty());
    EXPECT_EQ(catalogue->getBaseLevelInfoByNum(1), nullptr);
    EXPECT_EQ(MapsLoader::sharedLoader()->mapCount(), 0);
}

// The map loader's sheets, as the board asks for their frames.
TEST(MapsLoader, SampleSpriteSheetsAreInTheFrameCache) {
    foundation_test::useSampleData();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Shows that the cache starts without the frame, so finding it later is due to the map loader.
    ASSERT_EQ(cache->getSpriteFrameByName("fruit_01_01.png"), nullptr);
    // Called for its effect alone: making the loader loads the sheets.
    MapsLoader::sharedLoader();
    // The sample's other three sheets hold no frames yet.
    for (const char* sheet : {"TileMap/elem.plist", "TileMap/surface.plist", "TileMap/conveyor.plist"})
        EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    for (const char* frame : {"fruit_01_01.png", "surface_01_01.png", "conveyor_01_01.png"})
        EXPECT_NE(cache->getSpriteFrameByName(frame), nullptr) << frame;
}

// Builds the smallest sheet the cache accepts. Each frame is as wide as the number given and 10
// high, so the width tells later which sheet a frame came from.
std::string sheetWith(const std::vector<std::pair<std::string, int>>& frames, const std::string& texture) {
    std::string plist = "<plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (const auto& [name, width] : frames)
        plist += "<key>" + name + "</key><dict><key>frame</key><string>{{0,0},{" + std::to_string(width) +
                 ",10}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                 "<key>sourceSize</key><string>{" +
                 std::to_string(width) + ",10}</string></dict>";
    return plist + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                   "<key>textureFileName</key><string>" +
           texture + "</string></dict></dict></plist>";
}

// The sheets go in in their order (a frame name met twice keeps the first sheet's frame);
// a missing sheet is logged and the others still load.
TEST(MapsLoader, SheetsLoadInOrderAndAMissingOneIsSkipped) {
    foundation_test::TableFiles files;
    // Borrows a real image from the game data, since the sheets need a texture that can be loaded.
    // All five share it, as only the frame rectangles matter here.
    std::ifstream png(std::string(GAME_DATA_DIR) + "/TileMap/elem.png", std::ios::binary);
    std::stringstream bytes;
    bytes << png.rdbuf();
    files.write("TileMap/sheet.png", bytes.str());
    // "shared.png" is in three sheets with widths 11, 22 and 33, and each sheet also has a frame
    // of its own that shows it was loaded. No mark.plist is written.
    files.write("TileMap/elem.plist", sheetWith({{"shared.png", 11}, {"e.png", 10}}, "sheet.png"));
    files.write("TileMap/surface.plist", sheetWith({{"shared.png", 22}, {"s.png", 10}}, "sheet.png"));
    files.write("TileMap/conveyor.plist", sheetWith({{"c.png", 10}}, "sheet.png"));
    files.write("TileMap/surfacecollect.plist", sheetWith({{"sc.png", 10}}, "sheet.png"));
    files.write("TileMap/top.plist", sheetWith({{"shared.png", 33}, {"t.png", 10}}, "sheet.png"));
    // Capturing has to start before the loader is made, because the message about the missing
    // sheet is printed while it loads.
    testing::internal::CaptureStderr();
    MapsLoader::sharedLoader();
    const std::string log = testing::internal::GetCapturedStderr();
    // The captured log is added to the failure message, since it no longer appears on the console.
    EXPECT_NE(log.find("TileMap/mark.plist is missing"), std::string::npos) << log;

    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* frame : {"e.png", "s.png", "c.png", "sc.png", "t.png"})
        EXPECT_NE(cache->getSpriteFrameByName(frame), nullptr) << frame;
    ASSERT_NE(cache->getSpriteFrameByName("shared.png"), nullptr);
    // 11 is the width from elem.plist, the first sheet; 22 or 33 would mean that a later sheet had
    // replaced the frame.
    EXPECT_FLOAT_EQ(cache->getSpriteFrameByName("shared.png")->getRect().size.width, 11);
    // A sheet that could not be read must not be marked as loaded.
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("TileMap/mark.plist"));
}

} // namespace
