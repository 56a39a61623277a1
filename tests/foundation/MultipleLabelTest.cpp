// Line breaking and line labels of the multi-line label. Widths follow the engine's fixed
// TTF rule at font size 20: "中国" is 40 wide (R), an ASCII character 10, any other
// character 20.
#include "foundation/MultipleLabel.h"

#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

// An expected line of the table. `start` and `length` count bytes of the UTF-8 text, not
// characters: in "中中" the second character starts at 3 and has length 3. `tab` is the indent, in
// the same units as the width: 40 where a line is tabbed.
struct Line {
    int start, length, tab;
    bool operator==(const INDEX_STRU& l) const { return start == l.start && length == l.length && tab == l.tab; }
};

struct BreakCase {
    const char* name;
    const char* text;
    float width;
    int autoTab, firstLineTab, escapedNewline;
    std::vector<Line> lines;
};

class MultipleLabelTest : public testing_support::EngineTest {};

TEST_F(MultipleLabelTest, BreaksLinesByTheTable) {
    // A line ends before the character that would overrun the width, with the indent counted in:
    // at 55 a tabbed line holds 40 + 10 for "b", while "c" would make 60. The line after such a
    // break starts without an indent. If not even the first character of the text fits, an empty
    // line comes out first and the character goes to the next one, as with a tab of 40 in a width
    // of 30.
    const BreakCase cases[] = {
        {"escaped newline on", "ab\\ncd", 1000, 0, 0, 1, {{0, 2, 0}, {4, 2, 0}}},
        {"escaped newline off", "ab\\ncd", 1000, 0, 0, 0, {{0, 6, 0}}},
        {"a backslash alone is a character", "a\\b", 1000, 0, 0, 1, {{0, 3, 0}}},
        {"CR LF is one break", "ab\r\ncd", 1000, 0, 0, 1, {{0, 2, 0}, {4, 2, 0}}},
        {"CR alone breaks", "ab\rcd", 1000, 0, 0, 1, {{0, 2, 0}, {3, 2, 0}}},
        {"LF LF gives an empty line", "a\n\nb", 1000, 0, 0, 1, {{0, 1, 0}, {2, 0, 0}, {3, 1, 0}}},
        {"first line tab", "ab", 1000, 0, 1, 1, {{0, 2, 40}}},
        {"auto tab after a hard break", "ab\ncd", 1000, 1, 0, 1, {{0, 2, 0}, {3, 2, 40}}},
        {"width break", "abcd", 35, 0, 0, 1, {{0, 3, 0}, {3, 1, 0}}},
        {"width break after a tabbed line is not tabbed", "a\nbcd", 55, 1, 0, 1,
         {{0, 1, 0}, {2, 1, 40}, {3, 2, 0}}},
        {"first line tab leaves no room", "ab", 30, 0, 1, 1, {{0, 0, 40}, {0, 2, 0}}},
        {"a character wider than the line stands alone", "中中", 10, 0, 0, 1, {{0, 0, 0}, {0, 3, 0}, {3, 3, 0}}},
        {"full-width marks", "《a》", 45, 0, 0, 1, {{0, 4, 0}, {4, 3, 0}}},
        {"a four-byte character steps four bytes", "a\xF0\x9F\x98\x80" "b", 25, 0, 0, 1,
         {{0, 1, 0}, {1, 4, 0}, {5, 1, 0}}},
        {"a two-byte character steps two bytes", "\xC3\xA9\xC3\xA9", 1000, 0, 0, 1, {{0, 4, 0}}},
        {"a cut character ends the text", "a\xE4", 1000, 0, 0, 1, {{0, 2, 0}}},
        {"empty text", "", 1000, 0, 0, 1, {{0, 0, 0}}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* label = MultipleLabel::labelWithString("", engine::Size(c.width, 4), engine::Vec2(0, 0), "font.ttf", 20,
                                                     c.autoTab, c.firstLineTab);
        // The label is created empty so that this switch is set before the text is broken into
        // lines.
        label->setTransMeanCharN(c.escapedNewline);
        label->setStringSize(c.text);
        // The loop indexes the label's lines by the expected count, so a mismatch has to stop the
        // test here.
        ASSERT_EQ(label->getLines().size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_TRUE(c.lines[i] == label->getLines()[i])
                << "line " << i << ": " << label->getLines()[i].start << "," << label->getLines()[i].length << ","
                << label->getLines()[i].tab;
        }
        EXPECT_FLOAT_EQ(label->getContentSize().height, c.lines.size() * 24.0f);
    }
}

TEST_F(MultipleLabelTest, StacksLinesDownInLabelModeAndUpOtherwise) {
    auto* label = MultipleLabel::labelWithString("a\nb\nc", engine::Size(200, 4), engine::Vec2(0.5f, 0), "font.ttf",
                                                 20, 0, 0);
    ASSERT_EQ(label->getLineLabels().size(), 3u);
    // Three lines of 24 with the last at 0 put the first at 48; x is the anchor's 0.5 of the width
    // 200.
    const float ys[] = {48, 24, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(label->getLineLabels()[i]->getPosition().y, ys[i]);
        EXPECT_FLOAT_EQ(label->getLineLabels()[i]->getPosition().x, 100);
        EXPECT_EQ(label->getLineLabels()[i]->getAnchorPoint(), engine::Vec2(0.5f, 0));
    }
    EXPECT_EQ(label->getLineLabels()[1]->getString(), "b");

    label->setLabelMode(false);
    label->setColor(engine::Color3B(1, 2, 3));
    label->setString("a\nb\nc");
    // Without label mode the first line sits at 0 and the others go below it, so y still falls by
    // 24 a line.
    const float down[] = {0, -24, -48};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(label->getLineLabels()[i]->getPosition().y, down[i]);
        EXPECT_EQ(label->getLineLabels()[i]->getColor(), engine::Color3B(1, 2, 3));
    }
    // Setting the text a second time must leave three children, not six.
    EXPECT_EQ(label->getChildrenCount(), 3u);
}

TEST_F(MultipleLabelTest, LongMultibyteTextIsKeptWhole) {
    std::string text;
    // 400 characters of 3 bytes make 1200 bytes but are only 8000 wide, so a width of 100000 keeps
    // them on one line.
    for (int i = 0; i < 400; ++i) text += "中";
    auto* label = MultipleLabel::create(text.c_str(), 100000, 0, 20, 0, 0);
    ASSERT_EQ(label->getLineLabels().size(), 1u);
    EXPECT_EQ(label->getLineLabels()[0]->getString(), text);
    EXPECT_EQ(label->getString(), text);
}

} // namespace
