// The goal tip and the booster mask: what they show, how long the tip stays, and which
// touches they swallow or let through to the level screen beneath.
#include "level/TouchBinding.h"
#include "level/GameTargetTip.h"
#include "level/LevelUi.h"
#include "level/ToolMaskLayer.h"
#include "level/ftue/TouchListener.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/events/EventListener.h"
#include "tests/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// A full-screen layer under the overlays that counts the touches reaching it.
class Probe : public Layer, public TouchListener {
public:
    // The caller gets an autoreleased node and must add it to a parent in the same frame to keep
    // it alive.
    static Probe* create() {
        auto* p = new Probe();
        p->init();
        p->autorelease();
        return p;
    }
    void onEnter() override {
        Layer::onEnter();
        // Listening starts only when no listener is held, so a repeated enter doesn't register a
        // second one.
        if (!_listener) _listener = TouchBinding::listen(this, this);
    }
    void onExit() override {
        Layer::onExit();
        TouchBinding::stop(_listener);
    }
    bool onTouchBegan(Touch*, Event*) override {
        // Counting at the start of a touch makes one tap add exactly one, whatever moves or
        // release follow.
        ++began;
        return true;
    }
    int began = 0;

private:
    EventListenerTouchOneByOne* _listener = nullptr;
};

class OverlaysTest : public level_test::LevelFixture {};

TEST_F(OverlaysTest, TipShowsThePanelOfTheModeWithTheMoves) {
    // Only LEVEL_MODE_BOSS selects BgBoss; the other values, the bare 7 included, must fall to
    // BgNormal.
    for (int mode : {int(LEVEL_MODE_BOSS), int(LEVEL_MODE_ORDER), int(LEVEL_MODE_SNAKE), 7}) {
        GameTargetTip* tip = GameTargetTip::create(mode, 23);
        ASSERT_NE(tip, nullptr);
        Node* shown = LevelUi::find<Node>(tip, mode == LEVEL_MODE_BOSS ? "BgBoss" : "BgNormal");
        Node* hidden = LevelUi::find<Node>(tip, mode == LEVEL_MODE_BOSS ? "BgNormal" : "BgBoss");
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible()) << mode;
        EXPECT_FALSE(hidden->isVisible()) << mode;
        // The search starts at the shown panel, not at the tip, so a label under the hidden panel
        // can't satisfy it.
        EXPECT_EQ(LevelUi::textOf(LevelUi::find<Node>(shown, "AtlasLabelStep")), "23");
    }
}

TEST_F(OverlaysTest, TipSwallowsEveryTouchForTwoSecondsThenLeaves) {
    Probe* probe = Probe::create();
    scene()->addChild(probe, 0);
    GameTargetTip* tip = GameTargetTip::create(LEVEL_MODE_ORDER, 20);
    int closed = 0;
    // Order 500 puts the tip above the probe at 0; the tag 1000 is how its removal is checked
    // later.
    scene()->addChild(tip, 500, 1000);
    tip->setOnExitCallback([&closed] { ++closed; });
    frames(1);
    Node* panel = LevelUi::find<Node>(tip, "BgNormal");
    // Read before the slide has run, as the end position is checked relative to it: 640 to the
    // left.
    const float start = panel->getPositionX();
    seconds(0.6);
    EXPECT_NEAR(panel->getPositionX(), start - 640, 0.5f); // slid in
    tap(Vec2(320, 568));
    seconds(1.3); // 1.9 s in: still up
    tap(Vec2(100, 100));
    EXPECT_EQ(probe->began, 0);
    EXPECT_EQ(closed, 0);
    // 0.6 + 1.3 + 0.15 = 2.05 s, just past the two seconds.
    seconds(0.15);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(scene()->getChildByTag(1000), nullptr);
    // The same point as the first swallowed tap, so only the tip's absence can explain the new
    // count.
    tap(Vec2(320, 568));
    EXPECT_EQ(probe->began, 1);
}

TEST_F(OverlaysTest, MaskPassesTouchesOverTheBoardAndLeavesOnAnyOther) {
    editor::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "armature/UI_jineng_button/UI_jineng_button.ExportJson");
    struct Case {
        float y;
        // Both edges of the band belong to the board: 200 and 850 pass, while 199 and 851, one
        // unit outside, don't.
        bool passes;
    } cases[] = {{199, false}, {200, true}, {520, true}, {850, true}, {851, false}};
    for (const Case& c : cases) {
        // A new scene for each case keeps an earlier mask, which stays up after a passed touch,
        // from catching this tap.
        runNewScene();
        Probe* probe = Probe::create();
        scene()->addChild(probe, 0);
        Node* bar = Node::create();
        scene()->addChild(bar);
        Node* button = Node::create();
        button->setContentSize(Size(100, 100));
        button->setPosition(200, 90);
        bar->addChild(button);
        ToolMaskLayer* mask = ToolMaskLayer::create(4, button);
        ASSERT_NE(mask, nullptr);
        Node* glow = mask->getChildByTag(4);
        ASSERT_NE(glow, nullptr);
        // The bar sits at the origin, so the button's (200, 90) gives a glow at (198, 91): 2 left
        // and 1 up.
        EXPECT_FLOAT_EQ(glow->getPositionX(), 198);
        EXPECT_FLOAT_EQ(glow->getPositionY(), 91);
        auto left = std::make_shared<bool>(false); // outlives the case: the scene goes later
        scene()->addChild(mask, 999, 999);
        mask->setOnExitCallback([left] { *left = true; });
        frames(1);
        tap(Vec2(320, c.y));
        EXPECT_EQ(probe->began, c.passes ? 1 : 0) << c.y;
        frames(1);
        EXPECT_FALSE(*left) << c.y; // never at once
        seconds(0.1);
        // Passing and leaving exclude each other: at y 520 the probe counts 1 and the mask stays,
        // at 199 it counts 0 and the mask goes.
        EXPECT_EQ(*left, !c.passes) << c.y;
    }
}

} // namespace
