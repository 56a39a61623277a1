// A layer's own touch and key hooks.
#include "platform/engine/scene/Layer.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/events/TouchInjector.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Sends simulated taps and back presses to layers that append their label and the event to this
// shared log, then compares the log with the expected order. The log outlives a single test, so
// each test clears it before it starts. A layer hears nothing until its touch or keyboard input is
// enabled.
std::vector<std::string> g_log;

class TouchLayer : public Layer {
public:
    static TouchLayer* create(std::string name, Rect area) {
        auto* l = new TouchLayer();
        l->init();
        l->_label = std::move(name);
        l->_area = area;
        l->autorelease();
        return l;
    }
    // The result decides who gets the rest of the touch: a layer that returns false here logs no
    // "ended" for it.
    bool onTouchBegan(Touch* t, Event*) override {
        bool hit = _area.containsPoint(t->getLocation());
        if (hit) g_log.push_back(_label + " began");
        return hit;
    }
    void onTouchEnded(Touch*, Event*) override { g_log.push_back(_label + " ended"); }
    void onKeyReleased(EventKeyboard::KeyCode key, Event*) override {
        if (key == EventKeyboard::KeyCode::KEY_BACK) g_log.push_back(_label + " back");
    }

private:
    std::string _label;
    Rect _area;
};

using LayerTest = testing_support::EngineTest;

} // namespace

TEST_F(LayerTest, OneByOneLayerOverAnotherSwallowsOnlyWhereItClaims) {
    g_log.clear();
    auto* screen = TouchLayer::create("screen", Rect(0, 0, 640, 1136));
    // Added after the screen at the same z-order, so it is asked first. The tap at (150, 150) lies
    // in its area and stops there, while (500, 900) falls through.
    auto* popup = TouchLayer::create("popup", Rect(100, 100, 200, 200));
    for (auto* l : {screen, popup}) {
        l->setTouchMode(Layer::TouchMode::ONE_BY_ONE);
        l->setTouchEnabled(true);
        scene()->addChild(l);
    }
    TouchInjector::tap(Vec2(150, 150));
    TouchInjector::tap(Vec2(500, 900));
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"popup began", "popup ended", "screen began", "screen ended"}));

    g_log.clear();
    popup->setTouchEnabled(false);
    TouchInjector::tap(Vec2(150, 150));
    EXPECT_EQ(g_log, (std::vector<std::string>{"screen began", "screen ended"}));
}

TEST_F(LayerTest, KeyboardEnabledLayerHearsTheBackKey) {
    g_log.clear();
    auto* l = TouchLayer::create("home", Rect());
    l->setKeyboardEnabled(true);
    scene()->addChild(l);
    TouchInjector::pressBack();
    // The second press must leave no entry, so the log holds one line.
    l->setKeyboardEnabled(false);
    TouchInjector::pressBack();
    EXPECT_EQ(g_log, std::vector<std::string>{"home back"});
}
