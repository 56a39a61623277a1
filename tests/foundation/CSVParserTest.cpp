// The CSV reader: file texts to rows of cells, and the cell splitters.
#include "foundation/CSVParser.h"
#include "tests/foundation/TableFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using Grid = std::vector<std::vector<std::string>>;

// Checks how CSV text or a file becomes rows of cells, and how a single cell is then split into
// numbers, strings, groups or repeated ids. Whole tables are compared by copying rows until the
// row lookup answers null, which is also how the end of a table is recognised. Several tests
// compare two routes to one answer: copied cells with cells read in place, splitters on a string
// with those on a view, and number reading with atoi and atof. Tests that read files first write
// them through the table file helper.
Grid gridOf(const CSVParser& csv) {
    Grid grid;
    for (int r = 0; const CSVParser::Row* row = csv[r]; ++r) grid.push_back(*row);
    return grid;
}

// One text and the table it must give; the name is printed when a check fails, since all cases
// share one loop.
struct ReadCase {
    const char* name;
    std::string text;
    Grid expected;
};

TEST(CSVParser, ReadsFileTextsIntoRowsOfCells) {
    // Rows end at a line feed, and one carriage return just before it is dropped. An empty line
    // gives no row, but a blank CRLF line still holds its carriage return, so it becomes a row
    // with no cells. A trailing comma opens one more, empty cell.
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
        {"a carriage return inside the last cell", "x,\r\r\n", {{"x", "\r"}}},
        {"a carriage return before a comma", "a\r,b\n", {{"a\r", "b"}}},
        {"quoted cell and CRLF", "\"q\"\r\n", {{"q"}}},
        {"quoted cell, trailing comma and CRLF", "a,\"b\",\r\n", {{"a", "b", ""}}},
        {"bytes after a closing quote", "\"a\"x,b\n", {{"a", "b"}}},
        {"unterminated quote and CRLF", "\"unterminated,\r\n", {{"unterminated"}}},
        {"only a carriage return", "\r", {{}}},
        {"trailing comma and CRLF", "a,\r\nb\n", {{"a", ""}, {"b"}}},
    };
    for (const ReadCase& c : cases) {
        const CSVParser csv = CSVParser::fromText(c.text);
        EXPECT_EQ(gridOf(csv), c.expected) << c.name;
        // The same cells read in place.
        Grid inPlace;
        for (int r = 0; r < csv.getRowCount(); ++r) {
            CSVParser::Cells cells = csv.cellsOf(r);
            // The sizes must agree before the loop below reads by index, so a mismatch stops the
            // test here.
            ASSERT_EQ(cells.size(), csv.cellCount(r)) << c.name;
            // The row is added before its cells, so that a row without cells still counts in the
            // comparison.
            inPlace.emplace_back();
            for (size_t k = 0; k < cells.size(); ++k) {
                EXPECT_EQ(cells(k), csv.cellAt(r, k)) << c.name;
                inPlace.back().emplace_back(cells(k));
            }
            // An index just past the last cell answers an empty text instead of reading beyond the
            // row.
            EXPECT_EQ(cells(cells.size()), "") << c.name;
        }
        EXPECT_EQ(inPlace, c.expected) << c.name;
    }
}

// One reader reading several files in turn holds each file's rows alone.
TEST(CSVParser, ReadingAnotherFileReplacesTheTable) {
    foundation_test::TableFiles files;
    files.write("config/long.csv", "a,b,c\nd,e,f\ng,h,i\n");
    files.write("config/short.csv", "x\r\n");
    CSVParser csv;
    EXPECT_EQ(csv.getRowCount(), 0);
    csv.readFile("config/long.csv");
    ASSERT_NE(csv[2], nullptr);
    EXPECT_EQ(*csv[2], (std::vector<std::string>{"g", "h", "i"}));
    csv.readFile("config/short.csv");
    EXPECT_EQ(gridOf(csv), (Grid{{"x"}}));
    // Row 2 existed in the longer file, so "g" here would mean that an old row had survived the
    // second read.
    EXPECT_EQ(csv.cellAt(2, 0), "");
    EXPECT_EQ(csv.cellCount(-1), 0u);
    // A file that cannot be read also clears the table; the row of the short file must not remain.
    // A null path ends the same way.
    csv.readFile("config/missing.csv");
    EXPECT_EQ(csv.getRowCount(), 0);
    csv.readFile(nullptr);
    EXPECT_EQ(csv.getRowCount(), 0);
}

// Numbers in cells read exactly as atoi and atof (cut to float) read them, also where the
// reader takes a short way; the splitters on a cell in place agree with those on a copy.
TEST(CSVParser, NumbersReadAsAtoiAndAtofDo) {
    // The pieces sit around the limits: nine digits always fit an int while ten may not, and the
    // values on both sides of the int range follow. The rest are signs, leading blanks, trailing
    // letters, hexadecimal, infinities and numbers too small for a float.
    const char* const pieces[] = {"0",   "7",     "007",  "123456789",  "1234567890", "2147483647",
                                  "2147483648", "-2147483648", "-2147483649", "99999999999999999999",
                                  "-99999999999999999999", " 12", "\t-3", "+4", "-", "+", "5x", "x5",
                                  "0.5", ".5", "-.25", "1e3", "1e400", "-1e400", "0x1A", "-0x10",
                                  "1.5e", "  2.5", "+2.5", "inf", "nan", "3.4028236e38", "1e-50", ""};
    for (const char* piece : pieces) {
        EXPECT_EQ(CSVParser::getIntByView(piece), atoi(piece)) << piece;
        // The expected value goes through double and is then cut to float, as the reader's result
        // must be; 1e-50, for example, is a valid double but becomes 0 as a float.
        const float want = static_cast<float>(atof(piece)), got = CSVParser::getFloatByView(piece);
        // NaN is not equal to itself, so it needs a check of its own.
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got)) << piece;
        else
            EXPECT_EQ(got, want) << piece;
    }
    // Besides plain lists, these hold brackets, empty pieces, blanks, a 40-digit number, and a
    // separator that only some of the splitters use.
    const std::string cells[] = {"1,2,3", "[1,2,3]", "a,,b,", " 4, 5", "1", "",
                                 std::string(40, '1') + ",x", "(1;2)", "0.5,2e1,x"};
    for (const std::string& cell : cells) {
        EXPECT_EQ(CSVParser::getIntArrayByView(cell, ","), CSVParser::getIntArrayByString(cell, ",")) << cell;
        EXPECT_EQ(CSVParser::getFloatArrayByView(cell, ","), CSVParser::getFloatArrayByString(cell, ",")) << cell;
        EXPECT_EQ(CSVParser::getStringArrayByView(cell, ";"), CSVParser::getStringArrayByString(cell, ";")) << cell;
        EXPECT_EQ(CSVParser::getStringVectorsByView(cell), CSVParser::getStringVectorsByString(cell)) << cell;
    }
    // More pieces than the short way holds.
    std::string many;
    std::vector<int> want;
    // The text ends in a comma after 99, yet exactly 100 numbers are wanted: the trailing
    // separator adds no piece.
    for (int i = 0; i < 100; ++i) {
        many += std::to_string(i) + ",";
        want.push_back(i);
    }
    EXPECT_EQ(CSVParser::getIntArrayByView(many, ","), want);
    // The separator may be longer than one character and is matched as a whole.
    EXPECT_EQ(CSVParser::getIntArrayByString("1||2", "||"), (std::vector<int>{1, 2}));
}

TEST(CSVParser, ReadsThroughTheFileServiceAndAnswersNullOutsideTheTable) {
    foundation_test::TableFiles files;
    files.write("config/t.csv", "h1,h2\nh3,h4\n7,\"8,9\"\n");
    CSVParser csv("config/t.csv");
    // Heading lines count as ordinary rows, so the data of this file starts at row 2.
    ASSERT_EQ(csv.getRowCount(), 3);
    EXPECT_EQ(*csv[2], (std::vector<std::string>{"7", "8,9"}));
    EXPECT_EQ(csv[-1], nullptr);
    EXPECT_EQ(csv[3], nullptr);
    // A missing cell and a missing row both read as empty text, so a row lookup can be passed
    // straight on without a null check.
    EXPECT_EQ(CSVParser::cellOf(csv[2], 5), "");
    EXPECT_EQ(CSVParser::cellOf(nullptr, 0), "");

    CSVParser missing("config/missing.csv");
    EXPECT_EQ(missing.getRowCount(), 0);
    EXPECT_EQ(missing[0], nullptr);
}

TEST(CSVParser, SplitsFlatLists) {
    EXPECT_EQ(CSVParser::getIntArrayByString("[1,2,3]", ","), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(CSVParser::getIntArrayByString("", ",").empty());
    // A piece that is no number becomes 0 and keeps its place, so the later values do not shift.
    EXPECT_EQ(CSVParser::getIntArrayByString("4,x,5", ","), (std::vector<int>{4, 0, 5}));
    EXPECT_EQ(CSVParser::getStringArrayByString("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    // An empty piece between two separators is kept, while nothing is added after the last
    // separator.
    EXPECT_EQ(CSVParser::getStringArrayByString("a,b,", ","), (std::vector<std::string>{"a", "b"}));
    // Brackets and the carriage return are removed before splitting, so they never end up in a
    // piece.
    EXPECT_EQ(CSVParser::getStringArrayByString("{a;b}\r", ";"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CSVParser::getFloatArrayByString("0.5,2", ","), (std::vector<float>{0.5f, 2.0f}));
}

TEST(CSVParser, SplitsGroupsAndIdPairs) {
    EXPECT_EQ(CSVParser::getIntVectorsByString("(1,2),(3,4)"),
              (std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
    // The groups need not have equal lengths, and the outer braces are dropped.
    EXPECT_EQ(CSVParser::getStringVectorsByString("{(pizza,egg),(jelly)}"),
              (std::vector<std::vector<std::string>>{{"pizza", "egg"}, {"jelly"}}));
    EXPECT_EQ(CSVParser::getFloatVectorsByString("(0.5),(1.5,2)"),
              (std::vector<std::vector<float>>{{0.5f}, {1.5f, 2.0f}}));
    EXPECT_TRUE(CSVParser::getIntVectorsByString("").empty());
    // Each piece is an id and its repeat count: 3_2 gives 3 twice and 5_1 gives 5 once.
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
    // In the last case the first piece fills the list exactly to the bound and the second asks for
    // one more id, so the limit has to hold for the whole cell and not for each piece.
    const BoundCase cases[] = {
        {"one huge count", "1_2000000000", {1, 1, 1}},
        {"a huge count after a small one", "2_2|1_2000000000", {2, 2, 1}},
        {"pieces that only together exceed it", "4_" + std::to_string(bound) + "|5_1", {4, 4, 4}},
    };
    for (const BoundCase& c : cases) {
        testing::internal::CaptureStderr();
        std::vector<int> ids = CSVParser::getIdsByString(c.cell);
        // The captured log is taken before ASSERT_EQ can leave the test, so the capture is not
        // left open.
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_EQ(ids.size(), bound) << c.name;
        // Only the first three ids are compared; the size check above makes sure that they exist.
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), ids.begin())) << c.name;
        EXPECT_NE(log.find("id list"), std::string::npos) << c.name << ": " << log;
    }
    // A list just at the bound is whole, without a log line.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CSVParser::getIdsByString("7_" + std::to_string(bound)).size(), bound);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A negative count gives no ids, just like a missing one.
    EXPECT_TRUE(CSVParser::getIdsByString("3_-5").empty());
}

TEST(CSVParser, TextHelpers) {
    EXPECT_EQ(CSVParser::replaceAllChar("a-b-c", "-", ""), "abc");
    // A replacement that forms a new occurrence with what stands before it is replaced too.
    EXPECT_EQ(CSVParser::replaceAllChar("aab", "ab", "b"), "b");
    // A `to` that holds `from` ends instead of growing the text for ever.
    EXPECT_EQ(CSVParser::replaceAllChar("xax", "a", "aa"), "xaax");
    // An empty search text would match everywhere, so the input comes back unchanged.
    EXPECT_EQ(CSVParser::replaceAllChar("abc", "", "z"), "abc");
    EXPECT_EQ(CSVParser::replaceInvalidChar("{(a)}[b]\r"), "ab");
    // Only the first line break goes, then the first remaining carriage return.
    EXPECT_EQ(CSVParser::replaceInvalidChar("[b]\r\n"), "b\n");
    EXPECT_EQ(CSVParser::TrimString("a\nb\r"), "ab");
    // The first break character is the carriage return; once it is gone no other one is left, so
    // the line feed stays.
    EXPECT_EQ(CSVParser::TrimString("a\r\nb"), "a\nb");
    // The line feed goes first, then one of the two carriage returns, which leaves the other at
    // the end.
    EXPECT_EQ(CSVParser::TrimString("a\nb\r\r"), "ab\r");
    EXPECT_EQ(CSVParser::TrimString("a\n\nb"), "a\nb");
}

} // namespace
