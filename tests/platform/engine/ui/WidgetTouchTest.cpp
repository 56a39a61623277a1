// Widget touches through the event dispatcher: a button's looks and when it clicks, and the
// visible, enabled and touchable rules of a widget and its ancestors; check boxes, sliders
// and text fields under the finger.
#include "platform/engine/events/TouchInjector.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/IMEDispatcher.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"
#include "tests/platform/engine/PackagedFiles.h"

using namespace engine;
using testing_support::PackagedFiles;
using TouchType = ui::Widget::TouchEventType;

namespace {

// Builds a scene of one full-size panel holding one button, then sends touches at fixed
// coordinates and checks what the widgets report. The fixture's listeners write into `events` and
// `clicks`, which the tests read straight after a touch, with no frame run in between. Widgets
// that a test adds itself report into that test's local variables. The coordinates are chosen
// against bounds that follow from the picture sizes packed in SetUp, so a changed size or position
// moves what counts as inside.
class WidgetTouchTest : public PackagedFiles {
protected:
    void SetUp() override {
        PackagedFiles::SetUp();
        // These sizes fix the touch areas used below: 100 by 40 for the button and the check box,
        // 200 wide for the slider's bar.
        pack({{"b/n.png", png(100, 40)}, {"b/p.png", png(100, 40)}, {"b/d.png", png(100, 40)},
              {"b/bar.png", png(200, 10)}, {"b/ball.png", png(20, 20)}});
        panel = ui::Layout::create();
        panel->setContentSize(Size(640, 1136));
        scene()->addChild(panel);
        button = ui::Button::create("b/n.png", "b/p.png", "b/d.png");
        button->setPosition(Vec2(320, 500)); // anchor in the middle: spans x 270..370, y 480..520
        button->addTouchEventListener([this](Ref*, TouchType t) { events.push_back(t); });
        button->addClickEventListener([this](Ref*) { ++clicks; });
        panel->addChild(button);
        // One frame runs once the tree is built; tests that add widgets do the same before their
        // first touch.
        frames(1);
    }

    ui::Layout* panel = nullptr;
    ui::Button* button = nullptr;
    std::vector<TouchType> events;
    // Runs on through a test unless the test sets it back, so expected values are totals, not
    // counts per tap.
    int clicks = 0;
};

TEST_F(WidgetTouchTest, PressedLookWhileHeldAndClickOnlyWhenReleasedInside) {
    TouchInjector::touchBegan(Vec2(320, 500));
    EXPECT_EQ(button->getLook(), ui::Button::Look::PRESSED);
    EXPECT_EQ(button->getShownFile(), "b/p.png");
    // x 500 is past the button's right edge at 370. The touch still belongs to the button, so this
    // move is recorded as well.
    TouchInjector::touchMoved(Vec2(500, 500));
    EXPECT_EQ(button->getLook(), ui::Button::Look::NORMAL) << "outside: the normal look";
    // Inside again, but not where the touch began: a click needs a release within the bounds, not
    // on the same point.
    TouchInjector::touchMoved(Vec2(330, 505));
    EXPECT_EQ(button->getLook(), ui::Button::Look::PRESSED) << "back inside";
    TouchInjector::touchEnded(Vec2(330, 505));
    EXPECT_EQ(button->getLook(), ui::Button::Look::NORMAL);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::MOVED, TouchType::MOVED, TouchType::ENDED}));

    // Only the events start afresh; `clicks` keeps its 1, which the second gesture must leave
    // unchanged.
    events.clear();
    TouchInjector::touchBegan(Vec2(320, 500));
    TouchInjector::touchMoved(Vec2(500, 500));
    TouchInjector::touchEnded(Vec2(500, 500));
    EXPECT_EQ(clicks, 1) << "released outside: no click";
    EXPECT_EQ(events.back(), TouchType::CANCELED);
}

TEST_F(WidgetTouchTest, DisabledButtonShowsItsDisabledLookAndNeverCalls) {
    button->setEnabled(false);
    EXPECT_EQ(button->getLook(), ui::Button::Look::DISABLED);
    EXPECT_EQ(button->getShownFile(), "b/d.png");
    tap(Vec2(320, 500));
    EXPECT_EQ(clicks, 0);
    // Not even BEGAN arrives: the disabled button takes no part in the touch, rather than just
    // withholding the click.
    EXPECT_TRUE(events.empty());
    button->setEnabled(true);
    EXPECT_EQ(button->getLook(), ui::Button::Look::NORMAL);
    // Dimmed but enabled: the disabled look, and still a button.
    button->setBright(false);
    EXPECT_EQ(button->getLook(), ui::Button::Look::DISABLED);
    tap(Vec2(320, 500));
    EXPECT_EQ(clicks, 1);
    // Press and release must not bring back the normal look while the button is still dimmed.
    EXPECT_EQ(button->getLook(), ui::Button::Look::DISABLED);
}

TEST_F(WidgetTouchTest, AncestorsDecideWhetherATouchIsTaken) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool clicks;
    };
    // Being hidden or disabled passes down from the panel to the button. The touchable flag does
    // not: it speaks for its own widget only, so the untouchable panel still expects a click.
    const Case cases[] = {
        {"plain", [] {}, true},
        {"hidden button", [this] { button->setVisible(false); }, false},
        {"hidden panel", [this] { panel->setVisible(false); }, false},
        {"disabled panel", [this] { panel->setEnabled(false); }, false},
        {"untouchable button", [this] { button->setTouchEnabled(false); }, false},
        {"untouchable panel", [this] { panel->setTouchEnabled(false); }, true},
        {"clipping panel the button sticks out of",
         [this] {
             // The button spans y 480..520, so a panel 495 high cuts through it. The tap at y 500
             // hits the button's own area but lies 5 above the clip edge.
             panel->setContentSize(Size(640, 495));
             panel->setClippingEnabled(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Visibility, the enabled flag, clipping, size and the button's touch flag are put back,
        // so that a row does not inherit them from the row before.
        panel->setVisible(true);
        panel->setEnabled(true);
        panel->setClippingEnabled(false);
        panel->setContentSize(Size(640, 1136));
        button->setVisible(true);
        button->setTouchEnabled(true);
        clicks = 0;
        c.change();
        tap(Vec2(320, 500));
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    }
}

TEST_F(WidgetTouchTest, UntouchableWidgetLetsTheTouchThroughToTheOneBeneath) {
    auto* cover = ui::Button::create("b/n.png");
    cover->setPosition(Vec2(320, 500));
    int coverClicks = 0;
    cover->addClickEventListener([&](Ref*) { ++coverClicks; });
    // Order 5 puts the cover in front of the button, which was added without an order at the same
    // position.
    panel->addChild(cover, 5);
    frames(1);
    tap(Vec2(320, 500));
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 0) << "the front widget swallows";
    cover->setTouchEnabled(false);
    tap(Vec2(320, 500));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, ACallbackMayRemoveItsButton) {
    // This listener takes the place of the one from SetUp: if both ran, the tap would count 2
    // instead of 1.
    button->addClickEventListener([this](Ref* sender) {
        ++clicks;
        static_cast<Node*>(sender)->removeFromParent();
    });
    tap(Vec2(320, 500));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    // Nothing is checked after this frame; it has to complete with the button gone. `button` must
    // not be used from here on.
    frames(1);
}

TEST_F(WidgetTouchTest, CheckBoxFlipsOnClickAndSliderFollowsTheFinger) {
    auto* box = ui::CheckBox::create("b/n.png", "b/p.png");
    box->setPosition(Vec2(100, 100));
    std::vector<ui::CheckBox::EventType> boxEvents;
    box->addEventListener([&](Ref*, ui::CheckBox::EventType t) { boxEvents.push_back(t); });
    panel->addChild(box);
    auto* slider = ui::Slider::create("b/bar.png", "b/ball.png");
    slider->setPosition(Vec2(320, 800)); // bar spans x 220..420
    int changes = 0;
    slider->addEventListener([&](Ref*, ui::Slider::EventType t) {
        if (t == ui::Slider::EventType::ON_PERCENTAGE_CHANGED) ++changes;
    });
    panel->addChild(slider);
    frames(1);

    tap(Vec2(100, 100));
    tap(Vec2(100, 100));
    EXPECT_EQ(boxEvents, (std::vector<ui::CheckBox::EventType>{ui::CheckBox::EventType::SELECTED,
                                                               ui::CheckBox::EventType::UNSELECTED}));
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(boxEvents.size(), 2u) << "setting it calls nothing";

    // The press alone sets the value: (270 - 220) / 200 is 25 percent.
    TouchInjector::touchBegan(Vec2(270, 800));
    EXPECT_EQ(slider->getPercent(), 25);
    // By the same sum x 500 would be 140 percent, so the value is capped at 100.
    TouchInjector::touchMoved(Vec2(500, 800));
    EXPECT_EQ(slider->getPercent(), 100) << "held at the end";
    TouchInjector::touchEnded(Vec2(500, 800));
    // One change for the press and one for the move; the release at the same point adds none.
    EXPECT_EQ(changes, 2);
}

TEST_F(WidgetTouchTest, TextFieldTakesTheKeyboardOnTouchAndLetsItGoOnATouchElsewhere) {
    auto* field = ui::TextField::create("name", "Arial", 20);
    // Keeps the 200 by 40 size set next as the field's size, instead of one that follows its text.
    field->ignoreContentAdaptWithSize(false);
    field->setContentSize(Size(200, 40));
    field->setPosition(Vec2(320, 300));
    field->setMaxLengthEnabled(true);
    // The limit counts characters, not bytes: "ab中文" is four characters but eight bytes in UTF-8.
    field->setMaxLength(4);
    std::vector<ui::TextField::EventType> fieldEvents;
    field->addEventListener([&](Ref*, ui::TextField::EventType t) { fieldEvents.push_back(t); });
    panel->addChild(field);
    frames(1);

    EXPECT_FALSE(Keyboard::type("x")) << "nothing attached";
    tap(Vec2(320, 300));
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_TRUE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
    EXPECT_TRUE(Keyboard::type("ab"));
    EXPECT_TRUE(Keyboard::type("中文字"));
    EXPECT_EQ(field->getString(), "ab中文") << "cut at four characters";
    // Removes one whole character, which here is three bytes.
    Keyboard::deleteBackward();
    EXPECT_EQ(field->getString(), "ab中");
    tap(Vec2(30, 1000));
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
    using E = ui::TextField::EventType;
    // The shortened insert is reported once like a full one, and the "x" typed before attaching
    // left no event.
    EXPECT_EQ(fieldEvents, (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::INSERT_TEXT, E::DELETE_BACKWARD,
                                           E::DETACH_WITH_IME}));
}

} // namespace
