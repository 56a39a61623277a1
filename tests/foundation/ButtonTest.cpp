// The push button's press cycle and looks, and the switch's states and callbacks.
#include "foundation/PnButton.h"
#include "foundation/Effect.h"
#include "foundation/SwitchButton.h"

#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/scene/Sprite.h"

#include <vector>

#include "platform/engine/events/TouchInjector.h"
#include "platform/engine/formats/TextureCache.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SpriteFrame.h"
#include "tests/foundation/TableFiles.h"
#include "tests/support/EngineTest.h"

namespace {

// Drives a push button and a two-state switch with injected touches and checks what shows during
// and after a press, along with the callbacks that result. The fixture opens a new scene for each
// test, and its button stands at a fixed place, so the touch coordinates in the tests depend on
// that position and size. Callbacks land in a recorder that keeps senders and states in order,
// which lets a test check both how often and with what it was called. The last tests look at
// shaders: the one a pressed grey button wears, and the one an effect hands to a sprite's
// children.
class Receiver : public engine::Ref {
public:
    void onPress(engine::Ref* sender) { presses.push_back(sender); }
    void onSwitch(engine::Ref*, SwitchEventType state) { states.push_back(state); }
    std::vector<engine::Ref*> presses;
    std::vector<SwitchEventType> states;
};

class ButtonTest : public testing_support::EngineTest {
protected:
    // The base fixture is set up first, and the scene must exist before button() runs, because
    // that adds its button to scene().
    void SetUp() override {
        EngineTest::SetUp();
        foundation_test::useSampleData();
        runNewScene();
    }
    // A 60 x 60 button at (100, 100), its lower left corner at (70, 70).
    PnButton* button() {
        PnButton* b = PnButton::create("common/button.png", nullptr);
        b->setPosition(100, 100);
        // The cast turns a member function of Receiver into the general handler type, so the
        // object given as target must really be a Receiver.
        b->setTarget(&receiver, static_cast<PnButtonHandler>(&Receiver::onPress));
        scene()->addChild(b);
        return b;
    }
    // Press, move and release are separate steps so that a test can look at the button while it is
    // still held.
    static void down(engine::Vec2 p) { engine::TouchInjector::touchBegan(p); }
    static void move(engine::Vec2 p) { engine::TouchInjector::touchMoved(p); }
    static void up(engine::Vec2 p) { engine::TouchInjector::touchEnded(p); }
    Receiver receiver;
};

TEST_F(ButtonTest, PressedLookThenCallbackOnReleaseInside) {
    PnButton* b = button();
    down({100, 100});
    EXPECT_TRUE(b->isPressed());
    // The default style dims the button to opacity 100 while held; the release restores 255 and
    // makes the one callback.
    EXPECT_EQ(b->getOpacity(), 100);
    up({100, 100});
    EXPECT_EQ(b->getOpacity(), 255);
    ASSERT_EQ(receiver.presses.size(), 1u);
    EXPECT_EQ(receiver.presses[0], b);
}

TEST_F(ButtonTest, LeavingAndComingBackNeverCallsBack) {
    PnButton* b = button();
    down({100, 100});
    move({300, 300});
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(b->getOpacity(), 255);
    // Moving out has already ended the press, so coming back does not resume it: the release is
    // inside the button and still reports nothing.
    move({100, 100});
    up({100, 100});
    EXPECT_TRUE(receiver.presses.empty());
    EXPECT_EQ(b->getOpacity(), 255);
}

TEST_F(ButtonTest, EdgesAreNotAPressAndADisabledButtonNeverChanges) {
    PnButton* b = button();
    // With the left edge at 70 and a width of 60, these taps fall at x = 0 and x = 60. Both are
    // halfway up the button, so only the strict left and right bounds can reject them.
    tap({70, 100});   // x = 0 in the button
    tap({130, 100});  // x = width
    EXPECT_TRUE(receiver.presses.empty());
    b->setEnabled(false);
    // This point did press the button in the tests above, so the disabled state alone is what
    // stops it here.
    down({100, 100});
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(b->getOpacity(), 255);
    up({100, 100});
    EXPECT_TRUE(receiver.presses.empty());
}

TEST_F(ButtonTest, GrowAndShrinkStartFromTheBaseScale) {
    PnButton* b = button();
    // The scale step of a press: 100 / 255 is about 0.392, and half of it about 0.196, so a button
    // of scale 1 grows to about 1.196.
    const float d = 100 / 255.0f * 0.5f;
    b->setSelectedType(E_BUTTON_SEL_ENLARGE);
    down({100, 100});
    EXPECT_FLOAT_EQ(b->getScaleX(), 1 + d);
    EXPECT_FLOAT_EQ(b->getScaleY(), 1 + d);
    up({100, 100});
    EXPECT_FLOAT_EQ(b->getScaleX(), 1);

    auto* child = engine::Node::create();
    b->addChild(child);
    b->setButtomScale(2, 1);
    // Children get the inverse of the button's scale, 1 / 2 across and 1 / 1 up, so their size on
    // screen stays the same.
    EXPECT_FLOAT_EQ(child->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(child->getScaleY(), 1);
    down({100, 100});
    // The larger axis takes the whole step and the other one its share, 2.196 by 1.098, which
    // keeps the 2 to 1 proportion during the press.
    EXPECT_FLOAT_EQ(b->getScaleX(), 2 + d);
    EXPECT_FLOAT_EQ(b->getScaleY(), 1 + d / 2);
    up({100, 100});
    b->setSelectedType(E_BUTTON_SEL_SHRINK);
    down({100, 100});
    EXPECT_FLOAT_EQ(b->getScaleX(), 2 - d);
    EXPECT_FLOAT_EQ(b->getScaleY(), 1 - d / 2);
    up({100, 100});
    EXPECT_FLOAT_EQ(b->getScaleX(), 2);

    // A zero scale divides nothing.
    b->setButtomScale(0, 0);
    // The child keeps the 0.5 of the earlier call, as there is no inverse of 0 to give it.
    EXPECT_FLOAT_EQ(child->getScaleX(), 0.5f);
    b->setSelectedType(E_BUTTON_SEL_ENLARGE);
    b->setButtomScale(0, 1);
    // Nothing is expected of the numbers here; the press only has to get through the grow step
    // with one axis at 0.
    down({100, 100});
    up({100, 100});
}

TEST_F(ButtonTest, APressedFrameIgnoresTheStyle) {
    engine::Texture2D* normal = engine::TextureCache::getInstance()->addImage("common/button.png");
    engine::Texture2D* pressed = engine::TextureCache::getInstance()->addImage("common/Indicator.png");
    ASSERT_TRUE(normal && pressed);
    auto* nf = engine::SpriteFrame::createWithTexture(normal, engine::Rect(0, 0, 60, 60));
    auto* pf = engine::SpriteFrame::createWithTexture(pressed, engine::Rect(0, 0, 64, 64));
    PnButton* b = PnButton::createWithSpriteFrame(nf, pf);
    ASSERT_NE(b, nullptr);
    b->setPosition(100, 100);
    scene()->addChild(b);
    down({100, 100});
    EXPECT_EQ(b->getSpriteFrame(), pf);
    // The default style would have dimmed the button to 100, so 255 shows that the pressed frame
    // took the place of the style.
    EXPECT_EQ(b->getOpacity(), 255);
    up({100, 100});
    EXPECT_EQ(b->getSpriteFrame(), nf);
    // The normal frame is required: without it no button is made, even when a pressed frame is
    // given.
    EXPECT_EQ(PnButton::createWithSpriteFrame(nullptr, pf), nullptr);
}

TEST_F(ButtonTest, TouchOnlyWhileEnabledAndOnTheStage) {
    PnButton* b = button();
    b->setTouchEnabled(false);
    tap({100, 100});
    EXPECT_TRUE(receiver.presses.empty());
    b->setTouchEnabled(true);
    b->setTouchPriority(5);
    EXPECT_EQ(b->getTouchPriority(), 5);
    tap({100, 100});
    EXPECT_EQ(receiver.presses.size(), 1u);  // re-registered once, not twice
    // The pointer is not used after this, since the parent's reference to the button is gone. The
    // last tap hits the old position and must add no press.
    b->removeFromParent();
    tap({100, 100});
    EXPECT_EQ(receiver.presses.size(), 1u);
}

TEST_F(ButtonTest, SwitchTogglesOnItsVisiblePictureAndCallsBack) {
    SwitchButton* s = SwitchButton::create("common/button.png", "common/Indicator.png", SWITCH_ON);
    ASSERT_NE(s, nullptr);
    s->setTarget(&receiver, static_cast<SwitchButtonHandler>(&Receiver::onSwitch));
    s->setPosition(300, 300);
    scene()->addChild(s);
    tap({300, 300});
    EXPECT_EQ(s->getState(), SWITCH_OFF);
    tap({300, 300});
    EXPECT_EQ(s->getState(), SWITCH_ON);
    // The callback receives the state after the change, so a switch that starts on reports off
    // first.
    EXPECT_EQ(receiver.states, (std::vector<SwitchEventType>{SWITCH_OFF, SWITCH_ON}));
    tap({500, 500});
    EXPECT_EQ(s->getState(), SWITCH_ON);
    EXPECT_EQ(receiver.states.size(), 2u);
    // The first picture shows in state 0, the second in state 1.
    ASSERT_EQ(s->getChildrenCount(), 2u);
    EXPECT_FALSE(s->getChildren()[0]->isVisible());
    EXPECT_TRUE(s->getChildren()[1]->isVisible());
}

} // namespace

namespace {

TEST_F(ButtonTest, GreyStyleSwapsTheShaderAndBack) {
    PnButton* b = button();
    b->setSelectedType(E_BUTTON_SEL_GRAY);
    down({100, 100});
    ASSERT_NE(b->getGLProgram(), nullptr);
    // The grey shader is recognised by the constant 0.75 in its source, which the shader worn
    // after the release must not contain.
    EXPECT_NE(b->getGLProgram()->getFragmentShaderSource().find("0.75"), std::string::npos);
    EXPECT_TRUE(b->getGLProgram()->isLinked());
    // Vertex data is matched to a shader by attribute location, so a program with its texture
    // coordinates elsewhere than at 2 would fail this check even though it links.
    EXPECT_EQ(b->getGLProgram()->getAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD), 2);
    up({100, 100});
    EXPECT_EQ(b->getGLProgram()->getFragmentShaderSource().find("0.75"), std::string::npos);
    EXPECT_EQ(receiver.presses.size(), 1u);
}

TEST_F(ButtonTest, EffectGivesItsShaderToTheChildrenAndRebuildsIt) {
    // Made with new, the effect is owned by this test until the release() further down.
    auto* effect = new Effect();
    EXPECT_FALSE(effect->initGLProgramState("shaders/missing.fsh"));
    ASSERT_TRUE(effect->initGLProgramState("shaders/effect_tint.fsh"));
    auto* sprite = engine::Sprite::create("common/button.png");
    auto* child = engine::Sprite::create("common/button.png");
    sprite->addChild(child);
    effect->setTarget(nullptr);
    effect->setTarget(sprite);
    // The shader state goes to the child only; the target sprite itself is left without one.
    EXPECT_EQ(child->getGLProgramState(), effect->getGLProgramState());
    EXPECT_EQ(sprite->getGLProgramState(), nullptr);
    engine::GLProgram* program = effect->getGLProgramState()->getGLProgram();
    // The count is taken before the rebuild, so the check below proves exactly one more link of
    // the same program, with its source kept.
    int links = program->getLinkCount();
    engine::GLProgramCache::notifyRendererRecreated();
    EXPECT_EQ(program->getLinkCount(), links + 1);
    EXPECT_NE(program->getFragmentShaderSource().find("u_strength"), std::string::npos);
    effect->release();
    // Destroyed: a later rebuild reaches nothing of it.
    engine::GLProgramCache::notifyRendererRecreated();
}

} // namespace
