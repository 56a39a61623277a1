// The popup base: its backdrop, its open bounce and both ways of closing.
#include "foundation/Services.h"
#include "foundation/UIBaseLayer.h"
#include "foundation/UITips.h"

#include <string>
#include <vector>

#include "platform/engine/actions/Actions.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Layout.h"
#include "tests/foundation/TableFiles.h"
#include "tests/support/EngineTest.h"

namespace {

// Drives a popup with a 200 by 100 content node through opening, entering the scene and closing,
// then loads popup layouts from files written for the test. Popup::create starts the open action
// before the popup has a parent, so the starting scale and the sound can be read at once, while
// the backdrop appears only on entering the scene. The fixture collects sound paths through the
// playEffect hook of Services, and its backdrops helper inspects the popup's children.
class Popup : public UIBaseLayer {
public:
    static Popup* create() {
        auto* popup = new Popup();
        // A failed init leaves the object outside the autorelease pool, so it is deleted here
        // directly.
        if (!popup->init()) {
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        popup->content = engine::Node::create();
        popup->content->setContentSize(engine::Size(200, 100));
        popup->addChild(popup->content);
        // Besides starting the bounce, this centres the content in the window, sets its anchor to
        // the middle and its scale to 0.5, and plays the opening sound.
        UITips::widgetRunOpenAction(popup->content);
        return popup;
    }
    engine::Node* content = nullptr;
};

class UIBaseLayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runNewScene();
        // The hook captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        Services::get().playEffect = [this](const std::string& path) { sounds.push_back(path); };
    }
    void TearDown() override {
        Services::get().playEffect = nullptr;
        EngineTest::TearDown();
    }
    static int backdrops(engine::Node* popup) {
        int n = 0;
        for (engine::Node* child : popup->getChildren()) {
            auto* colour = dynamic_cast<engine::LayerColor*>(child);
            // A backdrop is told from other children by three marks together: a colour layer, at
            // order -1, with opacity 229 of 255.
            if (colour && child->getLocalZOrder() == -1 && colour->getOpacity() == 229) ++n;
        }
        return n;
    }
    std::vector<std::string> sounds;
};

TEST_F(UIBaseLayerTest, OpensWithItsBounceBehindABackdrop) {
    Popup* popup = Popup::create();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_FLOAT_EQ(popup->content->getScale(), 0.5f);
    EXPECT_EQ(popup->content->getPosition(), engine::Vec2(win.width / 2, win.height / 2));
    EXPECT_EQ(popup->content->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/SFX/tan.mp3"});
    EXPECT_EQ(backdrops(popup), 0);
    scene()->addChild(popup);
    EXPECT_EQ(backdrops(popup), 1);
    seconds(0.22);
    EXPECT_GT(popup->content->getScale(), 1.05f);  // overshoot
    // 0.62 s after the start the overshoot is over and the scale rests at exactly 1.
    seconds(0.4);
    EXPECT_FLOAT_EQ(popup->content->getScale(), 1.0f);
    // Leaving and entering again never stacks a second backdrop.
    popup->retain();
    // The reference taken above keeps the popup alive while it has no parent; it is given back
    // once the scene holds the popup again.
    popup->removeFromParent();
    scene()->addChild(popup);
    popup->release();
    EXPECT_EQ(backdrops(popup), 1);
}

TEST_F(UIBaseLayerTest, NoBackdropWhenTurnedOffBeforeEntering) {
    Popup* popup = Popup::create();
    // The flag is read when the popup enters the scene, so it must be set before addChild.
    popup->setShowColorBack(false);
    EXPECT_FALSE(popup->getShowColorBack());
    scene()->addChild(popup);
    EXPECT_EQ(backdrops(popup), 0);
}

TEST_F(UIBaseLayerTest, AnimatedCloseIsGoneAfterItsCloseTime) {
    Popup* popup = Popup::create();
    scene()->addChild(popup);
    seconds(1);
    // Drops the opening sound, so the list below holds just what closing plays.
    sounds.clear();
    UITips::closeWithAction(popup, popup->content);
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/tap.mp3"});
    seconds(0.3);
    EXPECT_EQ(popup->getParent(), scene());
    // 0.3 s was still inside the closing time; 0.4 s is past it, and the popup has left the scene
    // by then.
    seconds(0.1);
    EXPECT_TRUE(scene()->getChildren().empty());
}

TEST_F(UIBaseLayerTest, ClosedTwiceOrAfterLeavingIsRemovedOnce) {
    Popup* popup = Popup::create();
    scene()->addChild(popup);
    // The test's own reference lets the popup be inspected after it has left the scene.
    popup->retain();
    popup->onClickClose(nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The second click finds no parent. Were it to release the popup again, the count of one
    // checked below, which is the test's own reference, would be wrong.
    popup->onClickClose(nullptr);
    frames(1);
    EXPECT_EQ(popup->getReferenceCount(), 1u);
    EXPECT_EQ(sounds.back(), "sounds/tap.mp3");
    popup->release();
    frames(1);
}

TEST_F(UIBaseLayerTest, EveryActionGetterMakesANewAction) {
    // A running action carries its own target and elapsed time, so one object cannot serve two
    // nodes at once.
    EXPECT_NE(UITips::getOpenAction(), UITips::getOpenAction());
    EXPECT_NE(UITips::getCloseAction(), UITips::getCloseAction());
    EXPECT_NEAR(UITips::getCloseAction()->getDuration(), 0.37f, 1e-5);
    EXPECT_NEAR(UITips::getOpenAction()->getDuration(), 0.53f, 1e-5);
    auto* button = engine::Node::create();
    button->setScale(2);
    scene()->addChild(button);
    // The argument is the button's resting scale, and the squeeze is relative to it: 2 * 1.03 =
    // 2.06 across and 2 * 0.94 = 1.88 down, then back to 2.
    button->runAction(UITips::getNormalBtnAction(2));
    seconds(0.32);
    EXPECT_NEAR(button->getScaleX(), 2.06f, 0.02f);
    EXPECT_NEAR(button->getScaleY(), 1.88f, 0.02f);
    seconds(0.3);
    EXPECT_NEAR(button->getScaleX(), 2.0f, 0.02f);
}

} // namespace

namespace {

TEST_F(UIBaseLayerTest, LoadsOnlyLayoutsAsPopupRoots) {
    foundation_test::TableFiles files;
    files.write("ui/popup.csb", R"({"type": "layout", "version": 1,
        "root": {"kind": "Layout", "name": "Panel_root", "size": [400, 300],
                 "children": [{"kind": "Button", "name": "Button_close", "position": [380, 280]}]}})");
    files.write("ui/node.csb", R"({"type": "layout", "version": 1, "root": {"kind": "Node", "name": "n"}})");
    engine::ui::Layout* layout = UITips::loadCsbFile("ui/popup.csb");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getName(), "Panel_root");
    EXPECT_NE(layout->findChildRecursive("Button_close"), nullptr);
    // A file whose root is a plain Node gives null, just as a missing file does, so callers have
    // one failure to check for.
    EXPECT_EQ(UITips::loadCsbFile("ui/node.csb"), nullptr);
    EXPECT_EQ(UITips::loadCsbFile("ui/missing.csb"), nullptr);
}

} // namespace
