// The toast's rise, pause, fade and removal; the busy indicator's touch swallowing, keys and
// cancelling.
#include "foundation/ActivityIndicator.h"
#include "foundation/Services.h"
#include "foundation/Toast.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "tests/foundation/TableFiles.h"
#include "tests/support/EngineTest.h"

namespace {

// Runs the toast and the busy indicator on a fresh scene with the sample data installed, driving
// them with frames, seconds, taps and the back key. Results are read from the scene's own child
// list: toasts are found by type, the indicator by its tag. A plain layer that counts touches
// stands below the indicator to show which taps get through.
class ToastIndicatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        foundation_test::useSampleData();
        runNewScene();
    }
    int countToasts() const {
        int n = 0;
        // Looks at direct children only, and counts hidden toasts as well as visible ones.
        for (engine::Node* child : scene()->getChildren())
            if (dynamic_cast<common::Toast*>(child)) ++n;
        return n;
    }
};

TEST_F(ToastIndicatorTest, ToastRisesToTheMiddleThenFadesAndRemovesItself) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    common::Toast* toast = common::Toast::makeText(scene(), "Saved", 1);
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->isVisible());
    EXPECT_EQ(toast->getLocalZOrder(), 1000);
    EXPECT_FLOAT_EQ(toast->getPosition().y, 0);
    EXPECT_FLOAT_EQ(toast->getDisplayTime(), 2.5f);
    // The last argument picks the display time: 1 gives 2.5 s, 0 gives 1.5 s. This toast is never
    // shown, so the counts below start from two.
    EXPECT_EQ(common::Toast::makeText(scene(), "x", 0)->getDisplayTime(), 1.5f);
    toast->show();
    // 0.4 s is past the 0.3 s rise, so the toast is resting in the middle.
    seconds(0.4);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_FLOAT_EQ(toast->getPosition().x, win.width / 2);
    EXPECT_FLOAT_EQ(toast->getPosition().y, win.height / 2);
    EXPECT_EQ(countToasts(), 2);
    // 0.3 s rise + 2.5 s + 0.5 s fade: still fading at 3.0 s, gone by 3.5 s.
    seconds(2.6);
    EXPECT_EQ(countToasts(), 2);
    // The total is now 0.4 + 2.6 + 0.5 = 3.5 s, past the end of the fade at 3.3 s.
    seconds(0.5);
    EXPECT_EQ(countToasts(), 1);  // the one never shown stays
}

TEST_F(ToastIndicatorTest, TheFoundationsToastsShowThroughIt) {
    Services::get().callShowToast("hello", 1);
    ASSERT_EQ(countToasts(), 1);
    for (engine::Node* child : scene()->getChildren()) {
        if (auto* toast = dynamic_cast<common::Toast*>(child)) {
            EXPECT_TRUE(toast->isVisible());
            EXPECT_FLOAT_EQ(toast->getDisplayTime(), 2.5f);
        }
    }
}

TEST_F(ToastIndicatorTest, IndicatorSwallowsTouchesAndAnyKeyRemovesIt) {
    int below = 0;
    auto* under = engine::Layer::create();
    scene()->addChild(under);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch; the counter rises once for each tap that reaches this
    // layer.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { ++below; return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, under);

    tap(engine::Vec2(100, 100));
    EXPECT_EQ(below, 1);

    // Nothing here adds the indicator to the scene: init does it, under kTag. The autorelease then
    // gives up the reference from new, leaving the scene to keep it alive.
    auto* busy = new ActivityIndicator();
    ASSERT_TRUE(busy->init());
    busy->autorelease();
    EXPECT_EQ(scene()->getChildByTag(ActivityIndicator::kTag), busy);
    frames(1);
    tap(engine::Vec2(100, 100));
    EXPECT_EQ(below, 1);

    pressBack();
    frames(1);
    EXPECT_EQ(scene()->getChildByTag(ActivityIndicator::kTag), nullptr);
    tap(engine::Vec2(100, 100));
    EXPECT_EQ(below, 2);
}

TEST_F(ToastIndicatorTest, CancelIndicatorRemovesItAndDoesNothingWithoutOne) {
    // With no indicator up, the call must simply return; the last line repeats this after a
    // removal.
    ActivityIndicator::cancelIndicator();
    auto* busy = new ActivityIndicator();
    busy->init();
    busy->autorelease();
    frames(1);
    ActivityIndicator::cancelIndicator();
    EXPECT_EQ(scene()->getChildByTag(ActivityIndicator::kTag), nullptr);
    ActivityIndicator::cancelIndicator();
}

} // namespace
