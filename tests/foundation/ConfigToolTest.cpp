// The booster table.
#include "foundation/ConfigTool.h"
#include "tests/foundation/TableFiles.h"

#include <gtest/gtest.h>

namespace {

// Loads booster tables through the shared ConfigTool and checks which rows become tools and what
// the getters return for them. Each test first puts its table in place, then calls loadData, and
// only then looks tools up by id. The singleton outlives a single test, so the exact tool counts
// hold only if a load replaces the earlier tools. The header kept here takes two lines, column
// names and column types, and neither may turn up as a tool.
const char* const kHeader = "id,enname,cnName,cnMess,effect,path,price,diamond,itemid,enMess\nint,,,,,,,,,\n";

TEST(ConfigTool, RowsColumnsAndDuplicates) {
    foundation_test::TableFiles files;
    files.write("config/ConfigTool.csv", std::string(kHeader) +
                                             "0,Bomb,bomb-cn,bomb-text,1,ui/b.png,30,35,0\n" // nine cells
                                             "2,Rainbow,rb-cn,rb-text,2,ui/r.png,40,45,2,Rainbow text,x\n"
                                             "2,Again,again,again,9,ui/a.png,1,1,2,again\n" // duplicate id
                                             "\r\n"                                         // blank CRLF row
                                             "4,Hammer,hm-cn\n");                           // short row
    ConfigTool* table = CSingleton<ConfigTool>::getInstance();
    EXPECT_TRUE(table->loadData());

    // This row has nine cells for ten columns, so the last column, enMess, reads as an empty
    // string while the cells before it keep their places.
    const CfgToolInfo* bomb = table->getToolInfoById(0);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getEnname(), "Bomb");
    EXPECT_EQ(bomb->getEffect(), 1);
    EXPECT_EQ(bomb->getPath(), "ui/b.png");
    EXPECT_EQ(bomb->getPrice(), 30);
    EXPECT_EQ(bomb->getDiamond(), 35);
    EXPECT_EQ(bomb->getItemid(), "0");
    EXPECT_EQ(bomb->getEnMess(), "");
    EXPECT_EQ(bomb->getName(), "bomb-cn");
    EXPECT_EQ(bomb->getMess(), "bomb-text");
    EXPECT_EQ(bomb->getStrPPrice(), "");

    // Eleven cells: the surplus "x" is ignored. getName still gives the cnName cell, although this
    // row also has an English text.
    const CfgToolInfo* rainbow = table->getToolInfoById(2);
    ASSERT_NE(rainbow, nullptr);
    EXPECT_EQ(rainbow->getEnname(), "Rainbow"); // the first row of an id wins
    EXPECT_EQ(rainbow->getEnMess(), "Rainbow text");
    EXPECT_EQ(rainbow->getName(), "rb-cn");

    // The row ends after its third cell; a missing number reads as 0 and a missing text as an
    // empty string.
    const CfgToolInfo* hammer = table->getToolInfoById(4);
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->getCnName(), "hm-cn");
    EXPECT_EQ(hammer->getDiamond(), 0);
    EXPECT_EQ(hammer->getPath(), "");

    EXPECT_EQ(table->getToolInfoById(7), nullptr);
    EXPECT_EQ(table->getTools().size(), 3u); // the blank row made no tool
}

// A row with an empty id is read as tool 0 (the first row of an id wins); a blank line is no row.
TEST(ConfigTool, RowWithoutAnIdIsToolZero) {
    foundation_test::TableFiles files;
    files.write("config/ConfigTool.csv", std::string(kHeader) + "\r\n"
                                                                ",Nameless,nl,nl-text,1,ui/n.png,5,6,0\n"
                                                                "0,Bomb,bomb-cn,bomb-text,1,ui/b.png,30,35,0\n");
    ConfigTool* table = CSingleton<ConfigTool>::getInstance();
    table->loadData();
    ASSERT_NE(table->getToolInfoById(0), nullptr);
    // The row without an id comes first and takes id 0, so Bomb is the duplicate here and diamond
    // is 6, not 35.
    EXPECT_EQ(table->getToolInfoById(0)->getEnname(), "Nameless");
    EXPECT_EQ(table->getToolInfoById(0)->getDiamond(), 6);
    EXPECT_EQ(table->getTools().size(), 1u);
}

TEST(ConfigTool, SampleHoldsEveryBoosterTheGameUses) {
    foundation_test::useSampleData();
    ConfigTool* table = CSingleton<ConfigTool>::getInstance();
    table->loadData();
    // GameConfigTest.cpp expects tool orders at these same six ids and takes the cost of order 3
    // from getDiamond, so a zero price would make a free order.
    for (int id : {0, 2, 3, 4, 6, 7}) {
        const CfgToolInfo* tool = table->getToolInfoById(id);
        ASSERT_NE(tool, nullptr) << id;
        EXPECT_GT(tool->getDiamond(), 0) << id;
        EXPECT_FALSE(tool->getEnMess().empty()) << id;
    }
}

} // namespace
