// Injected touches: screen-to-design conversion, the touch's own history, repeated ids.
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/director/GLView.h"
#include "platform/engine/events/Touch.h"
#include "tests/support/EngineTest.h"

#include <vector>

using namespace engine;

namespace {

// A copy of the touch's positions taken inside the callback, because the tests look at them after
// the touch has moved on or ended.
struct Seen {
    EventTouch::EventCode code;
    Vec2 location, previous, start, inView;
};

// Runs the injector against a window half the size of the design area and records each phase a
// single listener hears, so the cases can check coordinates, history and touch ids from the stored
// snapshots.
class TouchInjectorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A half-size window over the 640x1136 design area.
        GLView* view = GLView::createWithRect("test", Rect(0, 0, 320, 568));
        // EXACT_FIT scales each axis on its own: 640/320 and 1136/568 are both 2. Screen y runs
        // down and design y runs up, so a screen point (x, y) becomes (2x, 1136 - 2y).
        view->setDesignResolutionSize(640, 1136, ResolutionPolicy::EXACT_FIT);
        Director::getInstance()->setOpenGLView(view);

        auto* l = EventListenerTouchOneByOne::create();
        auto note = [this](EventTouch::EventCode code, Touch* t) {
            seen.push_back({code, t->getLocation(), t->getPreviousLocation(), t->getStartLocation(),
                            t->getLocationInView()});
        };
        l->onTouchBegan = [note](Touch* t, Event*) {
            note(EventTouch::EventCode::BEGAN, t);
            // Claiming is needed to hear the moves, the end and the cancel of the touch.
            return true;
        };
        l->onTouchMoved = [note](Touch* t, Event*) { note(EventTouch::EventCode::MOVED, t); };
        l->onTouchEnded = [note](Touch* t, Event*) { note(EventTouch::EventCode::ENDED, t); };
        l->onTouchCancelled = [note](Touch* t, Event*) { note(EventTouch::EventCode::CANCELLED, t); };
        // With a fixed priority the listener needs no node, so nothing in a scene can affect what
        // is recorded.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
    }

    std::vector<Seen> seen;
};

} // namespace

TEST_F(TouchInjectorTest, ScreenPointsAreConvertedToDesignSpace) {
    // The window's top-left pixel is the design area's top-left corner.
    TouchInjector::tapAtScreen(Vec2(0, 0));
    // Becomes x = 2 * 160 = 320 and y = 1136 - 2 * 426 = 284. Each tap leaves a began and an end,
    // so this one's began is entry 2.
    TouchInjector::tapAtScreen(Vec2(160, 426));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].location, Vec2(0, 1136));
    EXPECT_EQ(seen[2].location, Vec2(320, 284));
    EXPECT_EQ(seen[2].inView, Vec2(160, 426));
}

TEST_F(TouchInjectorTest, SwipeKeepsStartAndPreviousLocations) {
    // Three steps over (300, 600) move by (100, 200) each: (200, 300), (300, 500), (400, 700).
    // With the began and the end, that makes five entries.
    TouchInjector::swipe(Vec2(100, 100), Vec2(400, 700), 3);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].code, EventTouch::EventCode::BEGAN);
    EXPECT_EQ(seen[1].location, Vec2(200, 300));
    EXPECT_EQ(seen[1].previous, Vec2(100, 100));
    EXPECT_EQ(seen[2].location, Vec2(300, 500));
    EXPECT_EQ(seen[3].location, Vec2(400, 700));
    EXPECT_EQ(seen[3].previous, Vec2(300, 500));
    EXPECT_EQ(seen[4].code, EventTouch::EventCode::ENDED);
    EXPECT_EQ(seen[4].location, Vec2(400, 700));
    // The start stays at the first point for the whole touch, while the previous location follows
    // one step behind.
    for (const Seen& s : seen) EXPECT_EQ(s.start, Vec2(100, 100));
    EXPECT_FALSE(TouchInjector::isTouchDown());
}

TEST_F(TouchInjectorTest, TouchesThatAreNotDownAreIgnoredAndARepeatedBeganCancels) {
    // With no touch down, a move or an end has nothing to refer to and is dropped before it
    // reaches a listener.
    TouchInjector::touchMoved(Vec2(1, 1));
    TouchInjector::touchEnded(Vec2(1, 1));
    EXPECT_TRUE(seen.empty());

    TouchInjector::touchBegan(Vec2(10, 10));
    // Both calls use the default id. The first touch is cancelled at its own last point (10, 10),
    // then a new one begins with a new start, giving began, cancelled, began, ended.
    TouchInjector::touchBegan(Vec2(20, 20));
    EXPECT_TRUE(TouchInjector::isTouchDown());
    TouchInjector::touchEnded(Vec2(20, 20));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].code, EventTouch::EventCode::CANCELLED);
    EXPECT_EQ(seen[1].location, Vec2(10, 10));
    EXPECT_EQ(seen[2].code, EventTouch::EventCode::BEGAN);
    EXPECT_EQ(seen[3].start, Vec2(20, 20));

    // Two fingers are two touches.
    seen.clear();
    TouchInjector::touchBegan(Vec2(1, 1), 0);
    TouchInjector::touchBegan(Vec2(2, 2), 1);
    // Lifting finger 1 leaves finger 0 down. The four entries are two begans and two ends; a
    // cancel would mean the ids had been mixed up.
    TouchInjector::touchEnded(Vec2(2, 2), 1);
    EXPECT_TRUE(TouchInjector::isTouchDown(0));
    EXPECT_FALSE(TouchInjector::isTouchDown(1));
    TouchInjector::touchEnded(Vec2(1, 1), 0);
    EXPECT_EQ(seen.size(), 4u);
}
