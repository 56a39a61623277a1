// The CSV reader: file texts to rows of cells, and the cell splitters.
#include "foundation/CSVParser.h"
#include "tests/foundation/TableFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Grid = std::vector<std::vector<std::string>>;

Grid gridOf(const CSVParser& csv) {
    Grid grid;
    for (int r = 0; const CSVParser::Row* row = csv[r]; ++r) grid.push_back(*row);
    return grid;
}

struct ReadCase {
    const char* name;
    std::string text;
    Grid expected;
};

TEST(CSVParser, ReadsFileTextsIntoRowsOfCells) {
    const ReadCase cases[] = {
        {"plain LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"byte-order mark and CRLF",
         "\xEF\xBB\xBF"
         "a,b\r\n1,2\r\n",
         {{"a", "b"}, {"1", "2"}}},
        {"trailing comma", "a,b,\n", {{"a", "b", ""}}},
        {"double comma", "a,,b\n", {{"a", "", "b"}}},
        {"quoted comma", "\"1,2\",3\n", {{"1,2", "3"}}},
        {"quoted last cell", "x,\"1,2\"\n", {{"x", "1,2"}}},
        {"quoted cell then trailing comma", "\"a\",\n", {{"a", ""}}},
        {"unterminated quote", "x,\"abc\n", {{"x", "ab"}}},
        {"unterminated quote alone", "\"\n", {{""}}},
        {"blank LF lines", "\n\na\n\n\nb\n\n", {{"a"}, {"b"}}},
        {"blank CRLF line is a row without cells", "a\r\n\r\nb\r\n", {{"a"}, {}, {"b"}}},
        {"no final line feed", "a,b", {{"a", "b"}}},
        {"only a byte-order mark", "\xEF\xBB\xBF", {{"\xEF\xBB\xBF"}}},
        {"empty", "", {}},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(gridOf(CSVParser::fromText(c.text)), c.expected) << c.name;
}

TEST(CSVParser, ReadsThroughTheFileServiceAndAnswersNullOutsideTheTable) {
    foundation_test::TableFiles files;
    files.write("config/t.csv", "h1,h2\nh3,h4\n7,\"8,9\"\n");
    CSVParser csv("config/t.csv");
    ASSERT_EQ(csv.getRowCount(), 3);
    EXPECT_EQ(*csv[2], (std::vector<std::string>{"7", "8,9"}));
    EXPECT_EQ(csv[-1], nullptr);
    EXPECT_EQ(csv[3], nullptr);
    EXPECT_EQ(CSVParser::cellOf(csv[2], 5), "");
    EXPECT_EQ(CSVParser::cellOf(nullptr, 0), "");

    CSVParser missing("config/missing.csv");
    EXPECT_EQ(missing.getRowCount(), 0);
    EXPECT_EQ(missing[0], nullptr);
}

TEST(CSVParser, SplitsFlatLists) {
    EXPECT_EQ(CSVParser::getIntArrayByString("[1,2,3]", ","), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(CSVParser::getIntArrayByString("", ",").empty());
    EXPECT_EQ(CSVParser::getIntArrayByString("4,x,5", ","), (std::vector<int>{4, 0, 5}));
    EXPECT_EQ(CSVParser::getStringArrayByString("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(CSVParser::getStringArrayByString("a,b,", ","), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CSVParser::getStringArrayByString("{a;b}\r", ";"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CSVParser::getFloatArrayByString("0.5,2", ","), (std::vector<float>{0.5f, 2.0f}));
}

TEST(CSVParser, SplitsGroupsAndIdPairs) {
    EXPECT_EQ(CSVParser::getIntVectorsByString("(1,2),(3,4)"),
              (std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(CSVParser::getStringVectorsByString("{(pizza,egg),(jelly)}"),
              (std::vector<std::vector<std::string>>{{"pizza", "egg"}, {"jelly"}}));
    EXPECT_EQ(CSVParser::getFloatVectorsByString("(0.5),(1.5,2)"),
              (std::vector<std::vector<float>>{{0.5f}, {1.5f, 2.0f}}));
    EXPECT_TRUE(CSVParser::getIntVectorsByString("").empty());
    EXPECT_EQ(CSVParser::getIdsByString("3_2|5_1"), (std::vector<int>{3, 3, 5}));
    EXPECT_TRUE(CSVParser::getIdsByString("").empty());
    EXPECT_TRUE(CSVParser::getIdsByString("9").empty()); // no count: nothing
}

// A repeat count far beyond what any table needs would exhaust memory: the list of one cell
// stops at its bound, with a log line, whatever its pieces ask for.
TEST(CSVParser, IdListsAreBounded) {
    const size_t bound = CSVParser::kMaxIdsPerCell;
    struct BoundCase {
        const char* name;
        std::string cell;
        std::vector<int> head; // the first ids
    };
    const BoundCase cases[] = {
        {"one huge count", "1_2000000000", {1, 1, 1}},
        {"a huge count after a small one", "2_2|1_2000000000", {2, 2, 1}},
        {"pieces that only together exceed it", "4_" + std::to_string(bound) + "|5_1", {4, 4, 4}},
    };
    for (const BoundCase& c : cases) {
        testing::internal::CaptureStderr();
        std::vector<int> ids = CSVParser::getIdsByString(c.cell);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_EQ(ids.size(), bound) << c.name;
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), ids.begin())) << c.name;
        EXPECT_NE(log.find("id list"), std::string::npos) << c.name << ": " << log;
    }
    // A list just at the bound is whole, without a log line.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CSVParser::getIdsByString("7_" + std::to_string(bound)).size(), bound);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(CSVParser::getIdsByString("3_-5").empty());
}

TEST(CSVParser, TextHelpers) {
    EXPECT_EQ(CSVParser::replaceAllChar("a-b-c", "-", ""), "abc");
    // A replacement that forms a new occurrence with what stands before it is replaced too.
    EXPECT_EQ(CSVParser::replaceAllChar("aab", "ab", "b"), "b");
    // A `to` that holds `from` ends instead of growing the text for ever.
    EXPECT_EQ(CSVParser::replaceAllChar("xax", "a", "aa"), "xaax");
    EXPECT_EQ(CSVParser::replaceAllChar("abc", "", "z"), "abc");
    EXPECT_EQ(CSVParser::replaceInvalidChar("{(a)}[b]\r"), "ab");
    // Only the first line break goes, then the first remaining carriage return.
    EXPECT_EQ(CSVParser::replaceInvalidChar("[b]\r\n"), "b\n");
    EXPECT_EQ(CSVParser::TrimString("a\nb\r"), "ab");
    EXPECT_EQ(CSVParser::TrimString("a\r\nb"), "a\nb");
    EXPECT_EQ(CSVParser::TrimString("a\nb\r\r"), "ab\r");
    EXPECT_EQ(CSVParser::TrimString("a\n\nb"), "a\nb");
}

} // namespace
