// Menus: which item a touch claims (topmost, visible, enabled, through the parents'
// transforms), the selected, unselected and disabled looks, activation only on a release
// over the item, swallowing, and menus or items removed by their own callbacks.
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Menu.h"
#include "tests/platform/engine/GraphicsFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A coloured square picture of a given size, without a file.
Node* picture(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

class MenuTest : public testing_support::GraphicsTest {
protected:
    // A 100 x 60 item centred at `at` (menu space: the menu sits at the window's centre).
    MenuItemSprite* item(const std::string& name, const Vec2& at) {
        auto* normal = picture(100, 60);
        auto* selected = picture(100, 60);
        auto* disabled = picture(100, 60);
        auto* i = MenuItemSprite::create(normal, selected, disabled, [this, name](Ref* sender) {
            activations.push_back(name);
            senders.push_back(sender);
        });
        i->setPosition(at);
        return i;
    }
    // A screen point of a menu-space point (the menu's origin is the window's centre).
    static Vec2 screen(const Vec2& menuPoint) { return menuPoint + Vec2(320, 568); }

    std::vector<std::string> activations;
    std::vector<Ref*> senders;
};

TEST_F(MenuTest, TapActivatesTheItemUnderIt) {
    MenuItemSprite* a = item("a", Vec2(0, 100));
    MenuItemSprite* b = item("b", Vec2(0, -100));
    Menu* menu = Menu::create(a, b, nullptr);
    scene()->addChild(menu);
    EXPECT_EQ(menu->getPosition(), Vec2(320, 568));
    tap(screen(Vec2(40, 120)));  // inside a (x -50..50, y 70..130)
    tap(screen(Vec2(-49, -129))); // inside b, near its corner
    tap(screen(Vec2(0, 0)));      // between them
    EXPECT_EQ(activations, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(senders, (std::vector<Ref*>{a, b}));
}

// Pressed: the selected picture; off the item: unselected, and a release there activates
// nothing; back on it: selected again, and the release activates.
TEST_F(MenuTest, SelectedLookFollowsTheFinger) {
    MenuItemSprite* a = item("a", Vec2(0, 0));
    Menu* menu = Menu::create(a);
    scene()->addChild(menu);
    TouchInjector::touchBegan(screen(Vec2(0, 0)));
    EXPECT_TRUE(a->isSelected());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_EQ(menu->getState(), Menu::State::TRACKING_TOUCH);
    TouchInjector::touchMoved(screen(Vec2(200, 0)));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_FALSE(a->getSelectedImage()->isVisible());
    TouchInjector::touchEnded(screen(Vec2(200, 0)));
    EXPECT_TRUE(activations.empty());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);

    TouchInjector::touchBegan(screen(Vec2(0, 0)));
    TouchInjector::touchMoved(screen(Vec2(300, 0)));
    TouchInjector::touchMoved(screen(Vec2(10, 10)));
    EXPECT_TRUE(a->isSelected());
    TouchInjector::touchEnded(screen(Vec2(10, 10)));
    EXPECT_EQ(activations, std::vector<std::string>{"a"});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
}

TEST_F(MenuTest, CancelledTouchActivatesNothing) {
    MenuItemSprite* a = item("a", Vec2(0, 0));
    scene()->addChild(Menu::create(a));
    TouchInjector::touchBegan(screen(Vec2(0, 0)));
    TouchInjector::touchCancelled(screen(Vec2(0, 0)));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(activations.empty());
}

TEST_F(MenuTest, DisabledItemShowsItsPictureAndTakesNoTouch) {
    MenuItemSprite* a = item("a", Vec2(0, 0));
    scene()->addChild(Menu::create(a));
    a->setEnabled(false);
    EXPECT_TRUE(a->getDisabledImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    tap(screen(Vec2(0, 0)));
    EXPECT_TRUE(activations.empty());
    a->setEnabled(true);
    EXPECT_FALSE(a->getDisabledImage()->isVisible());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    tap(screen(Vec2(0, 0)));
    EXPECT_EQ(activations, std::vector<std::string>{"a"});
    // Without a disabled picture a disabled item keeps its normal one.
    auto* plain = MenuItemSprite::create(picture(10, 10), picture(10, 10));
    plain->setEnabled(false);
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
}

// Of overlapping items the one drawn last takes the touch; hidden and disabled ones are
// passed over; a disabled menu or a hidden parent takes nothing.
TEST_F(MenuTest, TopmostVisibleEnabledItemWins) {
    MenuItemSprite* under = item("under", Vec2(0, 0));
    MenuItemSprite* over = item("over", Vec2(20, 0));
    Node* parent = Node::create();
    scene()->addChild(parent);
    Menu* menu = Menu::create(under, over);
    parent->addChild(menu);
    tap(screen(Vec2(10, 0)));
    over->setVisible(false);
    tap(screen(Vec2(10, 0)));
    over->setVisible(true);
    over->setEnabled(false);
    tap(screen(Vec2(10, 0)));
    menu->setEnabled(false);
    tap(screen(Vec2(10, 0)));
    menu->setEnabled(true);
    parent->setVisible(false);
    tap(screen(Vec2(10, 0)));
    EXPECT_EQ(activations, (std::vector<std::string>{"over", "under", "under"}));
}

// The hit test goes through the item's and the menu's transforms.
TEST_F(MenuTest, HitTestThroughScaleAndPosition) {
    MenuItemSprite* a = item("a", Vec2(0, 0));
    a->setScale(2); // 200 x 120 around its centre
    Menu* menu = Menu::create(a);
    menu->setPosition(Vec2(100, 100));
    scene()->addChild(menu);
    tap(Vec2(100 + 95, 100 + 55));
    tap(Vec2(100 + 105, 100));
    EXPECT_EQ(activations, std::vector<std::string>{"a"});
}

// A claimed touch is swallowed; a touch beside the items goes on to what lies beneath.
TEST_F(MenuTest, SwallowsOnlyTheTouchesItClaims) {
    scene()->addChild(Menu::create(item("a", Vec2(0, 0))));
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return false;
    };
    Node* under = Node::create();
    scene()->addChild(under, -1);
    under->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, under);
    tap(screen(Vec2(0, 0)));
    EXPECT_EQ(below, 0);
    tap(screen(Vec2(0, 300)));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(activations, std::vector<std::string>{"a"});
}

// A callback that removes its menu (or its item) from the stage is safe, and the menu
// takes the next touch again.
TEST_F(MenuTest, CallbackRemovingItsMenu) {
    Menu* menu = nullptr;
    auto* a = MenuItemSprite::create(picture(100, 60), nullptr, [&](Ref*) {
        activations.push_back("a");
        menu->removeFromParent();
    });
    menu = Menu::create(a);
    scene()->addChild(menu);
    tap(screen(Vec2(0, 0)));
    frames(2);
    tap(screen(Vec2(0, 0)));
    EXPECT_EQ(activations, std::vector<std::string>{"a"});

    auto* b = MenuItemSprite::create(picture(100, 60), nullptr, [&](Ref* sender) {
        activations.push_back("b");
        static_cast<Node*>(sender)->removeFromParent();
    });
    Menu* other = Menu::create(b);
    scene()->addChild(other);
    tap(screen(Vec2(0, 0)));
    frames(2);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(other->getState(), Menu::State::WAITING);
}

// An item removed while it is pressed is let go.
TEST_F(MenuTest, ItemRemovedWhilePressed) {
    MenuItemSprite* a = item("a", Vec2(0, 0));
    Menu* menu = Menu::create(a);
    scene()->addChild(menu);
    TouchInjector::touchBegan(screen(Vec2(0, 0)));
    menu->removeChild(a);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    TouchInjector::touchEnded(screen(Vec2(0, 0)));
    frames(1);
    EXPECT_TRUE(activations.empty());
}

TEST_F(MenuTest, LabelItemGrowsWhileSelectedAndGreysWhenDisabled) {
    Label* label = Label::createWithSystemFont("Play", "Arial", 20);
    int taps = 0;
    auto* play = MenuItemLabel::create(label, [&](Ref*) { ++taps; });
    EXPECT_EQ(play->getContentSize(), label->getContentSize());
    scene()->addChild(Menu::create(play));
    const Vec2 centre = screen(Vec2(0, 0));
    TouchInjector::touchBegan(centre);
    seconds(0.2);
    EXPECT_FLOAT_EQ(play->getScaleX(), 1.2f);
    TouchInjector::touchEnded(centre);
    EXPECT_FLOAT_EQ(play->getScaleX(), 1.0f);
    EXPECT_EQ(taps, 1);
    label->setColor(Color3B(10, 20, 30));
    play->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    tap(centre);
    EXPECT_EQ(taps, 1);
    play->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B(10, 20, 30));
    play->setString("Play again");
    EXPECT_EQ(play->getString(), "Play again");
    EXPECT_EQ(play->getContentSize(), play->getLabel()->getContentSize());
}

TEST_F(MenuTest, FontItem) {
    MenuItemFont::setFontSize(20);
    auto* item = MenuItemFont::create("Back");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getFontSizeObj(), 20);
    EXPECT_EQ(item->getFontNameObj(), "Arial");
    EXPECT_EQ(item->getContentSize(), Size(40, 20)); // four characters at half the size
    item->setFontSizeObj(40);
    EXPECT_EQ(item->getString(), "Back");
    EXPECT_EQ(item->getContentSize(), Size(80, 40));
}

TEST_F(MenuTest, ImageItemFromFiles) {
    writePng("ui/play.png", 120, 80);
    writePng("ui/play_down.png", 120, 80);
    auto* image = MenuItemImage::create("ui/play.png", "ui/play_down.png", "ui/missing.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), Size(120, 80));
    EXPECT_NE(image->getSelectedImage(), nullptr);
    EXPECT_EQ(image->getDisabledImage(), nullptr);
    EXPECT_EQ(MenuItemImage::create("ui/missing.png", "ui/play_down.png"), nullptr);
    EXPECT_NE(MenuItemImage::create(), nullptr);
}

TEST_F(MenuTest, AlignItems) {
    MenuItemSprite* a = item("a", Vec2());
    MenuItemSprite* b = item("b", Vec2());
    MenuItemSprite* c = item("c", Vec2());
    c->setScale(2); // 200 x 120
    Menu* menu = Menu::create(a, b, c);
    menu->alignItemsVerticallyWithPadding(10);
    // 60 + 60 + 120 + 2 x 10 = 260 high, from 130 down.
    EXPECT_EQ(a->getPosition(), Vec2(0, 100));
    EXPECT_EQ(b->getPosition(), Vec2(0, 30));
    EXPECT_EQ(c->getPosition(), Vec2(0, -70));
    menu->alignItemsHorizontallyWithPadding(0);
    // 100 + 100 + 200 = 400 wide, from -200.
    EXPECT_EQ(a->getPosition(), Vec2(-150, 0));
    EXPECT_EQ(b->getPosition(), Vec2(-50, 0));
    EXPECT_EQ(c->getPosition(), Vec2(100, 0));
}

} // namespace
