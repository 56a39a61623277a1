// Labels: the deterministic width rule for each font kind, UTF-8 awareness, boxes and
// wrapping, stored style, and text atlases.
#include "tests/platform/engine/GraphicsFixture.h"

#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/LabelAtlas.h"
#include "platform/engine/formats/Texture2D.h"

using namespace engine;

using LabelTest = testing_support::GraphicsTest;

// Builds labels of each font kind from files written by the fixture and compares their measured
// content sizes with worked values. TTF and system font widths follow from the font size and the
// code points alone, so no real font is needed. Bitmap fonts take their advances and line height
// from the .fnt text, and character maps multiply one cell by the number of characters. Later
// steps change the text, size, wrapping or effects of a label that already exists and read the
// size again, which shows whether the stored measure follows the change.
TEST_F(LabelTest, TtfWidthIsHalfTheSizeForAsciiAndTheSizeForOtherCodePoints) {
    // The file has to exist for the label to count as TTF, but its text is no font, so the sizes
    // below cannot come from glyph data.
    writeFile("fonts/arial.ttf", "not parsed");
    struct Case {
        const char* text;
        float size;
        // Counts code points, with newlines and control characters included. The tab case has 8 of
        // them, yet only 7 take room: 7 x 10 = 70 wide.
        int length;
        // A trailing newline opens one more, empty line. In the two-line case the height is
        // therefore 3 x 20 = 60, while the width is that of "cde", 3 x 10 = 30.
        Size content;
    } cases[] = {
        {"", 20, 0, Size(0, 0)},
        {"abc", 20, 3, Size(30, 20)},
        {"\xE4\xB8\xAD\xE5\x9B\xBD", 20, 2, Size(40, 20)}, // two CJK characters
        {"x\xE4\xB8\xAD", 10, 2, Size(15, 10)},            // mixed
        {"\xC3\xA9t\xC3\xA9", 10, 3, Size(25, 10)},        // 2-byte sequences
        {"\xF0\x9F\x98\x80!", 10, 2, Size(15, 10)},        // a 4-byte sequence
        {"a\xFF"
         "b",
         10, 3, Size(20, 10)},              // a stray byte: one replacement character
        {"\xE4\xB8", 10, 2, Size(20, 10)},  // a cut sequence: each byte replaced
        {"ab\ncde\n", 20, 7, Size(30, 60)}, // lines: widest line, one line height each
        {"tab\there", 20, 8, Size(70, 20)}, // control characters take no room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* l = Label::createWithTTF(c.text, "fonts/arial.ttf", c.size);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getLabelType(), Label::LabelType::TTF);
        EXPECT_EQ(l->getString(), c.text);
        EXPECT_EQ(l->getStringLength(), c.length);
        EXPECT_EQ(l->getContentSize(), c.content);
        // The same rule for a system font.
        EXPECT_EQ(Label::createWithSystemFont(c.text, "arial", c.size)->getContentSize(), c.content);
    }
}

TEST_F(LabelTest, SetStringRemeasuresAndAMissingFontFileFallsBackToTheSystemFont) {
    Label* l = Label::createWithTTF("12", "\xE9\xBB\x91\xE4\xBD\x93", 30); // "黑体": no such file
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLabelType(), Label::LabelType::STRING_TEXTURE);
    EXPECT_EQ(l->getSystemFontName(), "\xE9\xBB\x91\xE4\xBD\x93");
    // The requested size outlives the fallback: the TTF settings still answer 30, and two ASCII
    // digits at 15 each give the width of 30.
    EXPECT_EQ(l->getTTFConfig().fontSize, 30);
    EXPECT_EQ(l->getContentSize(), Size(30, 30));
    // The literal is split because "a" is a hex digit and would be read as part of the escape
    // before it. The width becomes 30 + 30 + 15 = 75.
    l->setString("\xE4\xB8\xAD\xE5\x9B\xBD"
                 "a");
    EXPECT_EQ(l->getContentSize().width, 75);
    EXPECT_EQ(l->getStringLength(), 3);
    // The same three code points at size 10 measure 10 + 10 + 5 = 25.
    l->setSystemFontSize(10);
    EXPECT_EQ(l->getContentSize(), Size(25, 10));
    // An explicit line height replaces the font size in the height only; the width stays 25.
    l->setLineHeight(14);
    EXPECT_EQ(l->getContentSize(), Size(25, 14));
}

TEST_F(LabelTest, BoxesFixTheirSidesAndWrapByCodePoint) {
    writeFile("ui/DFGB_Y9_3.TTF", "font");
    // Box 350 x 150: the content size is the box.
    Label* boxed = Label::createWithTTF("hello", "ui/DFGB_Y9_3.TTF", 26, Size(350, 150), TextHAlignment::LEFT,
                                        TextVAlignment::CENTER);
    EXPECT_EQ(boxed->getContentSize(), Size(350, 150));
    EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::LEFT);
    EXPECT_EQ(boxed->getVerticalAlignment(), TextVAlignment::CENTER);

    // Width only: 10 per letter in a 25 box gives two letters a line.
    Label* wrapped = Label::createWithTTF("aaaaa", "ui/DFGB_Y9_3.TTF", 20, Size(25, 0));
    // The lines are "aa", "aa" and "a", so the height is 3 x 20 = 60. The width stays that of the
    // box, 25, and not the 20 of the widest line.
    EXPECT_EQ(wrapped->getStringNumLines(), 3);
    EXPECT_EQ(wrapped->getContentSize(), Size(25, 60));
    wrapped->enableWrap(false);
    EXPECT_EQ(wrapped->getStringNumLines(), 1);
    EXPECT_EQ(wrapped->getContentSize(), Size(25, 20));

    // A maximum line width wraps but the width is the widest line; a too-wide character still takes a line.
    Label* capped = Label::createWithTTF(TTFConfig("ui/DFGB_Y9_3.TTF", 20),
                                         "ab\xE4\xB8\xAD"
                                         "cd",
                                         TextHAlignment::CENTER, 15);
    // Two letters need 20, more than the 15 allowed, so each of the five characters gets its own
    // line. The widest is the CJK character at 20, and the height is 5 x 20 = 100.
    EXPECT_EQ(capped->getStringNumLines(), 5);
    EXPECT_EQ(capped->getContentSize(), Size(20, 100));
}

TEST_F(LabelTest, OutlineShadowAndColoursAreStored) {
    writeFile("ui/DFGB_Y9_3.TTF", "font");
    Label* l = Label::createWithTTF("x35", "ui/DFGB_Y9_3.TTF", 35);
    l->enableOutline(Color4B(215, 122, 17, 255), 3);
    l->enableShadow(Color4B(0, 0, 0, 128), Size(2, -3), 1);
    l->setTextColor(Color4B(176, 91, 34, 255));
    EXPECT_TRUE(l->isOutlineEnabled());
    EXPECT_EQ(l->getOutlineColor(), Color4B(215, 122, 17, 255));
    EXPECT_EQ(l->getOutlineSize(), 3);
    EXPECT_TRUE(l->isShadowEnabled());
    EXPECT_EQ(l->getShadowColor(), Color4B(0, 0, 0, 128));
    EXPECT_EQ(l->getShadowOffset(), Size(2, -3));
    EXPECT_EQ(l->getShadowBlurRadius(), 1);
    EXPECT_EQ(l->getTextColor(), Color4B(176, 91, 34, 255));
    // Three ASCII characters at half of 35 give 3 x 17.5 = 52.5, with nothing added for the
    // outline of 3 or the shadow offset.
    EXPECT_EQ(l->getContentSize().width, 52.5f) << "effects do not change the measure";
    // Naming an effect turns off that one alone. The call without an argument further down also
    // ends the shadow that is left.
    l->disableEffect(LabelEffect::OUTLINE);
    EXPECT_FALSE(l->isOutlineEnabled());
    EXPECT_TRUE(l->isShadowEnabled());
    l->disableEffect();
    EXPECT_FALSE(l->isShadowEnabled());

    // The third config value is an outline size. A value of 2 turns the outline on without a call
    // to enableOutline.
    Label* fromConfig = Label::createWithTTF(TTFConfig("ui/DFGB_Y9_3.TTF", 24, 2), "a");
    EXPECT_TRUE(fromConfig->isOutlineEnabled());
    EXPECT_EQ(fromConfig->getOutlineSize(), 2);
}

TEST_F(LabelTest, BitmapFontMeasuresByTheFileOrAFixedWidthWithoutIt) {
    // The advances (18, 22, 33) differ from the glyph widths (20, 20, 30) on purpose for the
    // checks below: a measure that summed widths would give other totals.
    writeFile("GUI/fonts/tangshu.fnt",
              "info face=\"tangshu\" size=32 bold=0\r\n"
              "common lineHeight=40 base=30 scaleW=256 scaleH=256 pages=1\r\n"
              "page id=0 file=\"tangshu.png\"\r\n"
              "chars count=3\r\n"
              "char id=42   x=0  y=0 width=20 height=20 xoffset=0 yoffset=0 xadvance=18 page=0\r\n"
              "char id=49   x=20 y=0 width=20 height=20 xoffset=0 yoffset=0 xadvance=22 page=0\r\n"
              "char id=20013 x=40 y=0 width=30 height=30 xoffset=0 yoffset=0 xadvance=33 page=0\r\n");
    Label* l = Label::createWithBMFont("GUI/fonts/tangshu.fnt", "*1");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLabelType(), Label::LabelType::BMFONT);
    EXPECT_TRUE(l->hasBMFontMetrics());
    // "*" is id 42 and "1" is id 49, so the width is 18 + 22 = 40. The height of 40 is the
    // lineHeight, not the font size of 32.
    EXPECT_EQ(l->getContentSize(), Size(40, 40));
    EXPECT_EQ(l->getRenderingFontSize(), 32);
    l->setString("*1\xE4\xB8\xAD"
                 "9"); // "9" is not in the font
    // The sum is 18 + 22 + 33 = 73. A character the font lacks adds no width and does not make the
    // label fail.
    EXPECT_EQ(l->getContentSize(), Size(73, 40));
    l->setString("1\n11");
    // The widest line is "11" at 2 x 22 = 44, and two lines of 40 make 80.
    EXPECT_EQ(l->getContentSize(), Size(44, 80));

    // This font file is never written. The label is still made, but without metrics, and falls
    // back to the half and full width rule at a fixed size.
    Label* fixed = Label::createWithBMFont("GUI/fonts/fontLevelNum.fnt", "12\xE4\xB8\xAD");
    ASSERT_NE(fixed, nullptr);
    EXPECT_FALSE(fixed->hasBMFontMetrics());
    const float k = Label::kFallbackBMFontSize;
    // Two ASCII characters take k / 2 each and the CJK character takes k, which makes 2k in all.
    EXPECT_EQ(fixed->getContentSize(), Size(2 * k / 2 + k, k));
    EXPECT_EQ(Label::createWithBMFont("", "x"), nullptr);
}

TEST_F(LabelTest, CharacterMapsMeasureCellsAndNeedTheirPicture) {
    writePng("ui/wz/SZ_shuliang.png", 390, 38);
    writeFile("ui/wz/digits.plist", plist("<dict><key>version</key><integer>1</integer>"
                                          "<key>textureFilename</key><string>SZ_shuliang.png</string>"
                                          "<key>itemWidth</key><integer>30</integer>"
                                          "<key>itemHeight</key><integer>38</integer>"
                                          "<key>firstChar</key><integer>47</integer></dict>"));

    Label* l = Label::createWithCharMap("ui/wz/SZ_shuliang.png", 30, 38, '/');
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLabelType(), Label::LabelType::CHARMAP);
    l->setString("/15");
    // Three characters in cells of 30 give 90, and the height is one cell. The start character "/"
    // counts like the others.
    EXPECT_EQ(l->getContentSize(), Size(90, 38));
    EXPECT_EQ(l->getStartCharMap(), '/');
    EXPECT_EQ(Label::createWithCharMap("ui/wz/none.png", 30, 38, '/'), nullptr);

    LabelAtlas* a = LabelAtlas::create("/5", "ui/wz/SZ_shuliang.png", 30, 38, '/');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getContentSize(), Size(60, 38));
    a->setString("1234");
    EXPECT_EQ(a->getString(), "1234");
    EXPECT_EQ(a->getContentSize(), Size(120, 38));
    EXPECT_EQ(a->getDescription().find("LabelAtlas"), 0u);
    EXPECT_NE(a->getDescription().find("text=\"1234\""), std::string::npos);

    // The plist names its picture without a folder, and the picture lies beside the plist. The
    // texture width of 390 checked below shows that it was found there.
    LabelAtlas* fromPlist = LabelAtlas::create("007", "ui/wz/digits.plist");
    ASSERT_NE(fromPlist, nullptr);
    EXPECT_EQ(fromPlist->getItemWidth(), 30);
    EXPECT_EQ(fromPlist->getStartCharMap(), 47);
    EXPECT_EQ(fromPlist->getContentSize(), Size(90, 38));
    EXPECT_EQ(fromPlist->getTexture()->getPixelsWide(), 390);

    EXPECT_EQ(LabelAtlas::create("1", "ui/wz/none.png", 30, 38, '/'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", "ui/wz/none.plist"), nullptr);
    // The picture exists here, so it is the item width of 0 that makes the factory return null.
    EXPECT_EQ(LabelAtlas::create("1", "ui/wz/SZ_shuliang.png", 0, 38, '/'), nullptr);
}
