// Reading one tutorial screen ("UI" element): its defaults, whole and decimal numbers, the
// order of "text" and "text2", the widgets' kinds and the touch map's inheritance.
#include "level/ftue/FTUIData.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <iterator>
#include <string>

namespace {

// Parses the text and fills a record from its root element, so each test passes one "UI" element
// as the root. The record is returned by value while the document dies here, so what the tests
// read afterwards must not depend on the document. A parse error is reported with EXPECT because
// gtest's ASSERT macros only work in functions returning void.
FTUIData read(const std::string& xml) {
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    FTUIData screen;
    screen.init(doc.RootElement());
    return screen;
}

// An absent "delay2" reads -1 where an absent "delay" reads 0, so a missing second delay can be
// told from a written 0. "touchFlag" defaults to 1, which is why a row writing 0 is needed to show
// that the attribute is read at all.
TEST(FTUIData, ScreenAttributesAndTheirDefaults) {
    struct Case {
        const char* xml;
        int id, alph, touchFlag;
        float delay, delay2;
    };
    const Case cases[] = {
        {"<UI/>", 0, 0, 1, 0, -1},
        {"<UI id=\"200101\" alph=\"180\" delay=\"1.5\" touchFlag=\"2\" delay2=\"0.5\"/>", 200101, 180, 2, 1.5f, 0.5f},
        {"<UI id=\"7\" touchFlag=\"0\" colour=\"red\"/>", 7, 0, 0, 0, -1}, // another attribute is ignored
        {"<UI id=\"12.5\" alph=\"90.9\"/>", 12, 90, 1, 0, -1},             // whole numbers: the leading integer
        {"<UI touchFlag=\"soon\" delay=\"later\"/>", 0, 0, 1, 0, -1},      // no number: the default
    };
    for (const Case& c : cases) {
        FTUIData screen = read(c.xml);
        EXPECT_EQ(screen.getID(), c.id) << c.xml;
        EXPECT_EQ(screen.getAlph(), c.alph) << c.xml;
        EXPECT_EQ(screen.getTouchFlag(), c.touchFlag) << c.xml;
        EXPECT_FLOAT_EQ(screen.getDelayTime(), c.delay) << c.xml;
        EXPECT_FLOAT_EQ(screen.getDelayTime2(), c.delay2) << c.xml;
    }
}

// Widgets come out in document order, one for each child element here, and the element's name is
// kept as the widget's name.
TEST(FTUIData, WidgetFieldsFromAttributes) {
    FTUIData screen = read(R"(<UI>
        <Dialog x="320" y="300.7" w="420" h="160" file="ui/xszy/XSZY_dhk.png" scale9="1" text="Hello"/>
        <TouchArea x="12.5" y="-40" w="200" h="90" touchEnable="2" longClicked="1"/>
        <Image r="60" touchEnable="3.9" rotate="12.5" ix="3" iy="4" onClick="tap"/>
        <Layer w="500" h="220" action="xs_trgd" image="cat_wave" text2="Tap the chest"/>
        <Sparkle/>
    </UI>)");
    const auto& w = screen.getWidgets();
    // Stops the test on a wrong count, since the indexing below has no bounds check.
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[0].getFtname(), "Dialog");
    EXPECT_EQ(w[0].getX(), 320);
    EXPECT_EQ(w[0].getY(), 300); // a whole number
    EXPECT_EQ(w[0].getW(), 420);
    EXPECT_EQ(w[0].getH(), 160);
    EXPECT_EQ(w[0].getScale9Enable(), 1);
    EXPECT_EQ(w[0].getFileName(), "ui/xszy/XSZY_dhk.png");
    EXPECT_EQ(w[0].getText(), "Hello");

    EXPECT_EQ(w[1].getFtname(), "TouchArea");
    EXPECT_EQ(w[1].getX(), 12); // "12.5" gives 12
    EXPECT_EQ(w[1].getY(), -40);
    EXPECT_EQ(w[1].getTouchEnable(), 2);
    EXPECT_EQ(w[1].getLongClicked(), 1);
    EXPECT_EQ(w[1].getR(), 0);

    EXPECT_EQ(w[2].getR(), 60);
    // "3.9" is cut to 3, not rounded.
    EXPECT_EQ(w[2].getTouchEnable(), 3);
    EXPECT_FLOAT_EQ(w[2].getIRotate(), 12.5f); // decimal fractions allowed
    EXPECT_EQ(w[2].getIX(), 3);
    EXPECT_EQ(w[2].getIY(), 4);
    EXPECT_EQ(w[2].getOnClick(), "tap");

    EXPECT_EQ(w[3].getActionName(), "xs_trgd");
    EXPECT_EQ(w[3].getImageName(), "cat_wave");
    // "text2" alone fills the same field as "text".
    EXPECT_EQ(w[3].getText(), "Tap the chest");

    // An element without attributes still makes a widget, with empty text and zero numbers.
    EXPECT_EQ(w[4].getFtname(), "Sparkle");
    EXPECT_EQ(w[4].getText(), "");
    EXPECT_EQ(w[4].getTouchEnable(), 0);
}

// Both attributes write one field in the order they stand in the element, so swapping them swaps
// the result.
TEST(FTUIData, TheTextWrittenLastWins) {
    struct Case {
        const char* xml;
        const char* text;
    };
    const Case cases[] = {
        {"<UI><Text text=\"first\" text2=\"second\"/></UI>", "second"},
        {"<UI><Text text2=\"second\" text=\"first\"/></UI>", "first"},
        {"<UI><Text text2=\"only\"/></UI>", "only"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.xml).getWidgets().at(0).getText(), c.text) << c.xml;
}

// A cell without "ix" or "iy" takes the value of the cell before, but a missing "touchEnable" goes
// back to 0: after {3, 4, 1}, a cell with only ix="5" reads {5, 4, 0}. The carried position also
// survives into the next "TouchMap", past the "Dialog" between them, so its cell with only
// iy="6.5" gets ix 5. All maps of a screen go into one list, and the cell's element name makes no
// difference.
TEST(FTUIData, TouchMapCellsInheritTheCellBefore) {
    FTUIData screen = read(R"(<UI>
        <TouchMap><c iy="2"/><c ix="3" iy="4" touchEnable="1"/><c ix="5"/><cell touchEnable="1"/></TouchMap>
        <Dialog x="1"/>
        <TouchMap><c iy="6.5" touchEnable="0"/></TouchMap>
    </UI>)");
    struct Cell {
        float ix, iy;
        int touchEnable;
    };
    const Cell expected[] = {{0, 2, 0}, {3, 4, 1}, {5, 4, 0}, {5, 4, 1}, {5, 6.5f, 0}};
    const auto& map = screen.getTouchMap();
    // Equal sizes keep the loop inside both arrays.
    ASSERT_EQ(map.size(), std::size(expected));
    for (size_t i = 0; i < map.size(); ++i) {
        EXPECT_FLOAT_EQ(map[i].ix, expected[i].ix) << i;
        EXPECT_FLOAT_EQ(map[i].iy, expected[i].iy) << i;
        EXPECT_EQ(map[i].touchEnable, expected[i].touchEnable) << i;
    }
    ASSERT_EQ(screen.getWidgets().size(), 1u); // "TouchMap" is no widget
    EXPECT_EQ(screen.getWidgets()[0].getFtname(), "Dialog");
}

// A record is read afresh: init on a used record leaves nothing of before.
TEST(FTUIData, InitStartsFromTheDefaults) {
    tinyxml2::XMLDocument doc;
    // The first screen sets every kind of content and the second only an id, so anything else
    // found after the second init would be left over from the first.
    doc.Parse("<all><UI id=\"1\" touchFlag=\"0\"><Image/><TouchMap><c ix=\"1\"/></TouchMap></UI><UI id=\"2\"/></all>");
    FTUIData screen;
    screen.init(doc.RootElement()->FirstChildElement("UI"));
    screen.init(doc.RootElement()->LastChildElement("UI"));
    EXPECT_EQ(screen.getID(), 2);
    // A kept value would read 0 here.
    EXPECT_EQ(screen.getTouchFlag(), 1);
    EXPECT_TRUE(screen.getWidgets().empty());
    EXPECT_TRUE(screen.getTouchMap().empty());
}

} // namespace
