// The filtered text field: what it shows, its limit and input styles, passwords, enter, and
// its touch area.
#include "foundation/EditText.h"

#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/IMEDispatcher.h"
#include "tests/support/EngineTest.h"

namespace {

// Drives EditText with simulated typing and touches, and compares the text it keeps with the text
// it displays. The typing and touch tests take a field from the fixture, already in the running
// scene with its keyboard open; the placeholder and limit tests use a bare field and setString.
// Form is the callback target, and its counter shows how often enter was reported.
class Form : public engine::Ref {
public:
    void onEnter() { ++enters; }
    int enters = 0;
};

class EditTextTest : public testing_support::EngineTest {
protected:
    // The scene must exist before a test calls field(), which adds the new field to it.
    void SetUp() override {
        EngineTest::SetUp();
        runNewScene();
    }
    // Opens the keyboard last, once the field is styled, placed and in the scene, so that typed
    // text reaches it without further setup.
    EditText* field(INPUTSTYLE style = INPUT_ALL) {
        EditText* f = EditText::textFieldWithPlaceHolder("", engine::Size(200, 40), engine::TextHAlignment::CENTER,
                                                         "font.ttf", 20);
        f->setInputStyle(style);
        f->setPosition(320, 500);
        scene()->addChild(f);
        f->openIME();
        return f;
    }
};

TEST_F(EditTextTest, ShowsItsPlaceholderWhileEmptyAndStarsForAPassword) {
    EditText* f = EditText::create();
    EXPECT_EQ(f->getDisplayedString(), "");
    f->setPlaceHolder("name");
    EXPECT_EQ(f->getDisplayedString(), "name");
    EditText* p = EditText::create();
    p->setIsPsw(true);
    p->setPlaceHolder("name");
    // Password stars cover the placeholder too: four letters, four stars.
    EXPECT_EQ(p->getDisplayedString(), "****");
    p->setString("中文");
    EXPECT_EQ(p->getText(), "中文");
    // Stars count characters, not bytes: these two characters take six bytes in UTF-8 but show as
    // two stars.
    EXPECT_EQ(p->getDisplayedString(), "**");
}

TEST_F(EditTextTest, KeepsItsLimitInCharacters) {
    EditText* f = EditText::create();
    f->setLimitNum(3);
    f->setString("abcdef");
    EXPECT_EQ(f->getText(), "abc");
    // Three of these characters are nine bytes in UTF-8; a limit counted in bytes would keep just
    // the first one.
    f->setString("一二三四");
    EXPECT_EQ(f->getText(), "一二三");
}

// A refused byte ends the whole input instead of being skipped: "12a3" leaves "12", without the
// later 3. With INPUT_ALL a space is refused at the start but accepted inside the text.
TEST_F(EditTextTest, TypedTextStopsAtItsFirstRefusedByte) {
    const struct {
        INPUTSTYLE style;
        const char* typed;
        const char* text;
    } cases[] = {
        {INPUT_DIGITS, "12a3", "12"},
        {INPUT_ALPHANUMERIC, "ab_c", "ab"},
        {INPUT_ALPHANUMERIC, "a@b:c", "a@b:c"},
        {INPUT_ALL, "a_b c", "a_b c"},
        {INPUT_ALL, " abc", ""},
    };
    for (const auto& c : cases) {
        EditText* f = field(c.style);
        engine::Keyboard::type(c.typed);
        EXPECT_EQ(f->getText(), c.text) << c.typed;
        // Taken out of the scene so that the next case starts with a field of its own.
        f->removeFromParent();
    }
}

TEST_F(EditTextTest, EnterCallsBackOnceAndClosesTheKeyboard) {
    Form form;
    EditText* f = field();
    f->setEnterInputCallback(&form, static_cast<EditTextHandler>(&Form::onEnter));
    // The newline is the enter key: it triggers the callback and does not become part of the text.
    engine::Keyboard::type("ok\n");
    EXPECT_EQ(f->getText(), "ok");
    EXPECT_EQ(form.enters, 1);
    EXPECT_FALSE(f->isAttachedWithIME());
}

TEST_F(EditTextTest, DeletingTakesTheLastCharacterWhole) {
    EditText* f = field();
    f->setIsPsw(true);
    engine::Keyboard::type("a中");
    EXPECT_EQ(f->getDisplayedString(), "**");
    // One deletion removes all three UTF-8 bytes of the last character; removing a single byte
    // would leave a broken sequence.
    engine::Keyboard::deleteBackward();
    EXPECT_EQ(f->getText(), "a");
    engine::Keyboard::deleteBackward();
    // The text is already empty at this point, and a further deletion must leave it so.
    engine::Keyboard::deleteBackward();
    EXPECT_EQ(f->getText(), "");
}

TEST_F(EditTextTest, TouchInsideIsTakenOutsideClosesTheKeyboard) {
    EditText* f = field();
    f->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Touch inside, outside;
    // With a centred anchor the 200 by 40 field spans x 220 to 420 and y 480 to 520. The point
    // (410, 485) is inside, while x 430 is past the right edge.
    inside.setTouchInfo(0, engine::Vec2(320 + 90, 500 - 15));
    outside.setTouchInfo(0, engine::Vec2(320 + 110, 500));
    EXPECT_TRUE(f->ccTouchBegan(&inside, nullptr));
    EXPECT_TRUE(f->isAttachedWithIME());
    EXPECT_FALSE(f->ccTouchBegan(&outside, nullptr));
    EXPECT_FALSE(f->isAttachedWithIME());
    // The outside touch closed the keyboard; a touch that ends inside opens it again.
    f->ccTouchEnded(&inside, nullptr);
    EXPECT_TRUE(f->isAttachedWithIME());
    f->setEnabled(false);
    EXPECT_FALSE(f->ccTouchBegan(&inside, nullptr));
    f->setEnabled(true);
    // Hiding the parent is enough: the field itself is still visible and enabled, yet it refuses
    // the touch.
    scene()->setVisible(false);
    EXPECT_FALSE(f->ccTouchBegan(&inside, nullptr));
}

TEST_F(EditTextTest, WrappedTextGoesToTheMultiLineLabel) {
    EditText* f = field();
    f->setWarp(true);
    // A newline given through setString stays in the text as a line break, unlike a typed one,
    // which acts as enter.
    f->setString("line one\nline two");
    EXPECT_EQ(f->getDisplayedString(), "");
    ASSERT_NE(f->getMultipleLabel(), nullptr);
    EXPECT_EQ(f->getMultipleLabel()->getLines().size(), 2u);
}

} // namespace
