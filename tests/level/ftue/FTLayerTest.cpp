// The tutorial overlay over a board screen or a map of the tests' own: the touch rule as a
// table (touch flag x inside or outside the hole x shown, hidden, typing or enabled by
// "delay2"), the holes in the stencil, the board cells (off-board ones left out), the
// fingers, the typed text, the delays and fade-in, the skip button, the guide's screen and
// widgets whose pictures are missing.
#include "tests/level/ftue/TutorialFixture.h"

#include "core/Utils.h"
#include "level/ftue/FTBaseNode.h"
#include "platform/engine/files/UserDefault.h"

#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/DrawNode.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIHelper.h"

#include <cmath>
#include <string>

namespace ftue_test {
namespace {

using engine::Vec2;

// One step, alone in its group.
const char kOneStep[] = R"(<ftue><root id="8"><ftueData id="801"/></root></ftue>)";
const Vec2 kInside(320, 568);
const Vec2 kOutside(100, 1000);
const Vec2 kSkip(75, 120);

std::string screenOf(const std::string& attributes, const std::string& children) {
    return "<ftui><UI id=\"801\" " + attributes + ">" + children + "</UI></ftui>";
}

const char kArea[] = R"(<TouchArea x="320" y="568" w="200" h="100" touchEnable="1"/>)";
const char kDialogText[] =
    R"(<Dialog x="320" y="880" w="420" h="160" file="ui/xszy/XSZY_dhk.png"/><Text text="Twenty characters!!!"/>)";

std::string animationOf(engine::Node* node) {
    auto* skeleton = dynamic_cast<engine::skeleton::SkeletonAnimation*>(node);
    if (!skeleton) return "(no skeleton)";
    engine::skeleton::TrackEntry* entry = skeleton->getCurrent(0);
    return entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
}

class FTLayerTest : public TutorialTest {
protected:
    void show(const std::string& attributes, const std::string& children) {
        load(kOneStep, screenOf(attributes, children));
        ASSERT_TRUE(ftue()->showFTUE(801, nullptr));
        ASSERT_NE(overlay(), nullptr);
    }
    bool finished() const { return !ftue()->isDoingFTUE(801); }
};

// --- The touch rule -------------------------------------------------------------------

TEST_F(FTLayerTest, TouchRuleTable) {
    enum State { SHOWN, HIDDEN, DELAY2, TYPING };
    struct Case {
        int flag;
        State state;
        bool inside;
        bool finished; // the step is finished by the tap (on release for flag 1)
        bool passed;   // the board screen below got the touch
    };
    const Case cases[] = {
        {0, SHOWN, true, true, true},      {0, SHOWN, false, true, true},
        {1, SHOWN, true, true, false},     {1, SHOWN, false, false, false},
        {2, SHOWN, true, false, true},     {2, SHOWN, false, false, false},
        {0, HIDDEN, true, false, false},   {1, HIDDEN, true, false, false},
        {2, HIDDEN, true, false, false},   {2, HIDDEN, false, false, false},
        {0, DELAY2, false, true, true},    {1, DELAY2, true, true, false},
        {2, DELAY2, true, false, true},    {2, DELAY2, false, false, false},
        {0, TYPING, false, true, true},    {1, TYPING, true, true, false},
        {1, TYPING, false, false, false},  {2, TYPING, true, false, true},
    };
    const char* names[] = {"shown", "hidden", "delay2", "typing"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("flag ") + std::to_string(c.flag) + " " + names[c.state] +
                     (c.inside ? " inside" : " outside"));
        engine::UserDefault::getInstance()->deleteValueForKey(FTUEManager::progressKey(8));
        runNewScene();
        BoardScreen* board = putBoardScreen();
        std::string attributes = "alph=\"160\" touchFlag=\"" + std::to_string(c.flag) + "\"";
        std::string children = kArea;
        if (c.state == HIDDEN) attributes += " delay=\"1.5\"";
        if (c.state == DELAY2) attributes += " delay=\"1.5\" delay2=\"0.5\"";
        if (c.state == TYPING) children += kDialogText;
        show(attributes, children);
        seconds(c.state == SHOWN ? 0.1 : c.state == TYPING ? 0.3 : 1.0);
        ASSERT_EQ(overlay()->isHidden(), c.state == HIDDEN || c.state == DELAY2);
        ASSERT_EQ(overlay()->isTyping(), c.state == TYPING);

        const Vec2 at = c.inside ? kInside : kOutside;
        touchDown(at);
        touchUp(at);
        EXPECT_EQ(finished(), c.finished);
        EXPECT_EQ(!board->touches.empty(), c.passed);
        if (c.passed) {
            EXPECT_EQ(board->touches.back().substr(0, 5), "ended"); // the whole touch
        }
        if (c.state == TYPING && overlay()) {
            EXPECT_FALSE(overlay()->isTyping()); // the text completed
        }
        ftue()->finishFTUE(true);
    }
}

// With no touch area, flag 1: a touch anywhere finishes on release; during the typing it
// only completes the text.
TEST_F(FTLayerTest, WithoutAreaATouchCompletesTheTextThenFinishes) {
    BoardScreen* board = putBoardScreen();
    show("touchFlag=\"1\"", kDialogText);
    seconds(0.3);
    ASSERT_TRUE(overlay()->isTyping());
    tap(kOutside);
    EXPECT_FALSE(overlay()->isTyping());
    EXPECT_EQ(overlay()->getTypedLabel()->getString(), "Twenty characters!!!");
    EXPECT_FALSE(finished());
    touchDown(kInside);
    EXPECT_FALSE(finished()); // on release
    touchUp(kInside);
    EXPECT_TRUE(finished());
    EXPECT_TRUE(board->touches.empty());
}

// Flag 2 with board cells: a swipe that starts on an open cell reaches the board; the
// step is left to the level's own move handling.
TEST_F(FTLayerTest, SwipeFromAnOpenCellReachesTheBoard) {
    BoardScreen* board = putBoardScreen();
    show("touchFlag=\"2\"", R"(<TouchMap><c ix="3" iy="4" touchEnable="1"/><c ix="4"/></TouchMap>)");
    frames(1);
    const Vec2 cell34 = board->getFTCellCentre(Vec2(3, 4)), cell44 = board->getFTCellCentre(Vec2(4, 4));
    engine::TouchInjector::swipe(cell34, cell44, 4);
    EXPECT_EQ(board->touches.front(), "began 295,515");
    EXPECT_EQ(board->touches.back(), "ended 365,515");
    EXPECT_FALSE(finished());
    board->touches.clear();
    tap(cell44); // (4, 4) is open but takes no touch
    EXPECT_TRUE(board->touches.empty());
}

// --- What the overlay holds -------------------------------------------------------------

TEST_F(FTLayerTest, HolesAreasAndTheFingerPath) {
    BoardScreen* board = putBoardScreen();
    show("touchFlag=\"2\"", R"(
        <Image x="100" y="100" r="50" touchEnable="1"/>
        <TouchArea x="320" y="568" w="200" h="100" touchEnable="1" longClicked="1"/>
        <TouchArea x="10" y="10"/>
        <TouchMap><c ix="3" iy="4" touchEnable="1"/><c ix="40" touchEnable="1"/><c ix="4" touchEnable="0"/></TouchMap>)");
    const auto& prims = overlay()->getStencil()->getPrimitives();
    ASSERT_EQ(prims.size(), 4u); // the circle, the area, two cells; (40, 4) is off the board
    EXPECT_EQ(prims[0].type, engine::DrawNode::PrimitiveType::SOLID_POLY);
    ASSERT_EQ(prims[0].points.size(), 180u);
    for (size_t i = 0; i < 180; i += 15) { // every 2 degrees
        const double angle = double(i) * 2 * M_PI / 180;
        EXPECT_NEAR(prims[0].points[i].x, 100 + 50 * std::cos(angle), 1e-3) << i;
        EXPECT_NEAR(prims[0].points[i].y, 100 + 50 * std::sin(angle), 1e-3) << i;
    }
    auto corners = [](const engine::DrawNode::Primitive& p) {
        return std::vector<float>{p.points[0].x, p.points[0].y, p.points[2].x, p.points[2].y};
    };
    EXPECT_EQ(corners(prims[1]), (std::vector<float>{220, 518, 420, 618}));
    EXPECT_EQ(corners(prims[2]), (std::vector<float>{260, 480, 330, 550})); // (3, 4): side 90 x 7/9
    EXPECT_EQ(corners(prims[3]), (std::vector<float>{330, 480, 400, 550}));

    ASSERT_EQ(overlay()->getCircleAreas().size(), 1u);
    EXPECT_EQ(overlay()->getCircleAreas()[0].radius, 50);
    ASSERT_EQ(overlay()->getRectAreas().size(), 2u);
    EXPECT_EQ(overlay()->getRectAreas()[0].flag, 1); // the widget's longClicked
    EXPECT_EQ(overlay()->getRectAreas()[1].flag, 0); // a board cell
    EXPECT_EQ(overlay()->getFingerPath(), std::vector<Vec2>{board->getFTCellCentre(Vec2(3, 4))});
    EXPECT_TRUE(overlay()->getDimming()->getParent() != nullptr);
    EXPECT_EQ(overlay()->getStencil()->getParent(), nullptr); // the stencil, not a child
}

TEST_F(FTLayerTest, FingerByGestureAndDirection) {
    struct Case {
        const char* children;
        std::vector<std::string> animations; // the current animation of each finger
    };
    const Case cases[] = {
        {R"(<TouchMap><c ix="3" iy="4" touchEnable="1"/><c ix="4" touchEnable="1"/></TouchMap>)", {"yi_you"}},
        {R"(<TouchMap><c ix="4" iy="4" touchEnable="1"/><c ix="3" touchEnable="1"/></TouchMap>)", {"yi_zuo"}},
        {R"(<TouchMap><c ix="3" iy="4" touchEnable="1"/><c iy="5" touchEnable="1"/></TouchMap>)", {"yi_shang"}},
        {R"(<TouchMap><c ix="3" iy="5" touchEnable="1"/><c iy="4" touchEnable="1"/></TouchMap>)", {"yi_xia"}},
        {R"(<TouchMap><c ix="3" iy="4" touchEnable="1"/><c ix="2"/></TouchMap>)", {"dian"}},
        {R"(<TouchMap><c ix="3" iy="4" touchEnable="1"/><c touchEnable="1"/></TouchMap>)", {""}},
        {R"(<TouchArea x="320" y="568" w="200" h="100" touchEnable="2"/>)", {"dian"}},
        {R"(<TouchArea x="320" y="568" w="200" h="100" touchEnable="2" longClicked="1"/>)", {"ya_start"}},
        {R"(<Image x="320" y="568" r="60" touchEnable="3"/>)", {"dian"}},
        // On the board screen one area alone shows no finger of its own.
        {R"(<TouchArea x="320" y="568" w="200" h="100" touchEnable="1"/>)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        engine::UserDefault::getInstance()->deleteValueForKey(FTUEManager::progressKey(8));
        runNewScene();
        putBoardScreen();
        show("touchFlag=\"2\" delay=\"0.5\"", c.children);
        seconds(0.4);
        EXPECT_TRUE(overlay()->getFingers().empty()); // after the screen's delay
        seconds(0.2);
        std::vector<std::string> animations;
        for (engine::Node* finger : overlay()->getFingers()) animations.push_back(animationOf(finger));
        EXPECT_EQ(animations, c.animations);
        ftue()->finishFTUE(true);
    }
}

TEST_F(FTLayerTest, PressAndHoldLoopsAfterItsStart) {
    putMapScreen();
    show("touchFlag=\"2\"", R"(<Image x="200" y="300" r="60" touchEnable="1"/>)");
    seconds(0.1); // one circular area on a map: the finger presses there (circles have flag 1)
    ASSERT_EQ(overlay()->getFingers().size(), 1u);
    engine::Node* finger = overlay()->getFingers()[0];
    EXPECT_EQ(finger->getPosition(), Vec2(200, 300));
    EXPECT_EQ(finger->getLocalZOrder(), 10);
    EXPECT_EQ(animationOf(finger), "ya_start");
    seconds(0.5); // "ya_start" lasts 0.4 s
    EXPECT_EQ(animationOf(finger), "ya_Loop");
    seconds(2);
    EXPECT_EQ(animationOf(finger), "ya_Loop");
}

// The map is no board screen, whatever its tag: its step's cells open nothing, and its one
// area gets the finger.
TEST_F(FTLayerTest, TheMapIsNotTakenForTheBoard) {
    MapScreen* map = putMapScreen();
    ASSERT_EQ(map->getTag(), 3);
    show("touchFlag=\"2\"", R"(<TouchArea x="320" y="568" w="200" h="100" touchEnable="1"/>
                               <TouchMap><c ix="3" iy="4" touchEnable="1"/></TouchMap>)");
    EXPECT_EQ(overlay()->getStencil()->getPrimitives().size(), 1u);
    EXPECT_EQ(overlay()->getRectAreas().size(), 1u);
    EXPECT_TRUE(overlay()->getFingerPath().empty());
    seconds(0.1);
    ASSERT_EQ(overlay()->getFingers().size(), 1u);
    EXPECT_EQ(overlay()->getFingers()[0]->getPosition(), kInside);
    EXPECT_EQ(animationOf(overlay()->getFingers()[0]), "dian");
    tap(kInside);
    EXPECT_EQ(map->touches.size(), 2u); // passed on to the map
}

TEST_F(FTLayerTest, DialogTextAndHint) {
    show("touchFlag=\"1\"", kDialogText);
    engine::Node* dialog = overlay()->getContent()->getChildByTag(FTLayer::kDialogTag);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getChildrenCount(), 2u); // its nine-patch and the text's node
    engine::Node* text = dialog->getChildren()[1];
    EXPECT_EQ(text->getPosition(), Vec2(100, 0));
    EXPECT_EQ(text->getLocalZOrder(), 10);
    engine::Label* label = overlay()->getTypedLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), text);
    EXPECT_EQ(label->getPosition(), Vec2(-30, 0));
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "ui/DFGB_Y9_3.TTF");
    EXPECT_EQ(label->getTTFConfig().fontSize, 26);
    EXPECT_EQ(label->getDimensions(), engine::Size(350, 150));
    EXPECT_EQ(label->getTextColor(), engine::Color4B(154, 98, 32, 255));
    EXPECT_EQ(label->getString(), ""); // typed out from nothing

    // No touch area, flag 1 and a dialog: the hint to tap sits beside the dialog.
    engine::Sprite* hint = nullptr;
    for (engine::Node* child : overlay()->getContent()->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(child)) hint = s;
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getResourceName(), "ui/xszy/XSZY_wz.png");
    EXPECT_EQ(hint->getPosition(), Vec2(440, 780));
}

// One more UTF-8 character every 0.06 s from 0.15 s on: 20 characters in 20 ticks.
TEST_F(FTLayerTest, TextIsTypedOneCharacterATick) {
    const std::string text = "Caf\xC3\xA9 cr\xC3\xA8me \xE6\x97\xA5\xE6\x9C\xAC tw\xC3\xB6\xC3\xB6!!";
    ASSERT_EQ(kelvo::utils::getUtf8Length(text.c_str()), 20u);
    show("touchFlag=\"1\"",
         R"(<Dialog x="320" y="880" w="420" h="160" file="ui/xszy/XSZY_dhk.png"/><Text text=")" + text + "\"/>");
    engine::Label* label = overlay()->getTypedLabel();
    std::vector<size_t> shown;
    double elapsed = 0, completeAt = -1;
    while (elapsed < 3 && completeAt < 0) {
        frames(1);
        elapsed += 1.0 / 60;
        const size_t n = kelvo::utils::getUtf8Length(label->getString().c_str());
        if (shown.empty() ? n > 0 : n != shown.back()) shown.push_back(n);
        if (n == 20) completeAt = elapsed;
    }
    EXPECT_EQ(shown.size(), 20u); // one character at a time
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], i + 1);
    EXPECT_EQ(label->getString(), text);
    EXPECT_NEAR(completeAt, 0.15 + 19 * 0.06, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(overlay()->isTyping());
}

// "delay" 1.5: hidden (nothing shown, touches swallowed) for 1.5 s, then the fade-in.
TEST_F(FTLayerTest, DelayHidesThenFadesIn) {
    BoardScreen* board = putBoardScreen();
    show("alph=\"180\" delay=\"1.5\" touchFlag=\"0\"", kArea);
    EXPECT_EQ(overlay()->getOpacity(), 0);
    seconds(1.4);
    EXPECT_TRUE(overlay()->isHidden());
    EXPECT_FALSE(overlay()->getContent()->isVisible());
    tap(kSkip); // the skip button shows with the overlay
    tap(kInside);
    EXPECT_FALSE(finished());
    EXPECT_TRUE(board->touches.empty());
    seconds(0.2);
    EXPECT_FALSE(overlay()->isHidden());
    EXPECT_TRUE(overlay()->getContent()->isVisible());
    seconds(0.3);
    EXPECT_EQ(overlay()->getOpacity(), 255);
    EXPECT_EQ(overlay()->getDimming()->getOpacity(), 180);
    tap(kOutside);
    EXPECT_TRUE(finished());
    EXPECT_EQ(board->touches.size(), 2u);
}

// A fade-in that goes 0.25 s (dimming) and 0.28 s (overlay), eased in.
TEST_F(FTLayerTest, FadeInWithoutDelay) {
    show("alph=\"200\" touchFlag=\"1\"", kArea);
    EXPECT_FALSE(overlay()->isHidden());
    seconds(0.13);
    const int halfway = overlay()->getOpacity();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 128); // eased in: slower at first
    seconds(0.2);
    EXPECT_EQ(overlay()->getOpacity(), 255);
    EXPECT_EQ(overlay()->getDimming()->getOpacity(), 200);
}

// --- Leaving -------------------------------------------------------------------------

TEST_F(FTLayerTest, SkipButtonEndsTheWholeGroup) {
    BoardScreen* board = putBoardScreen();
    load(R"(<ftue><root id="8"><ftueData id="801"/><ftueData id="802"/><ftueData id="803"/></root></ftue>)",
         screenOf("touchFlag=\"2\"", kArea));
    ASSERT_TRUE(ftue()->showFTUE(801, nullptr));
    engine::ui::Button* skip = overlay()->getSkipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->getPosition(), kSkip);
    EXPECT_EQ(skip->getNormalFile(), "ui/xszy/XSZY_an_tgyd.png");
    tap(kSkip);
    EXPECT_FALSE(ftue()->isDoingFTUE());
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(stored(8), 0);
    for (int id : {801, 802, 803}) EXPECT_FALSE(ftue()->willDoFTUEInside(id)) << id;
    EXPECT_TRUE(board->touches.empty());
    frames(2); // the overlay, removed inside its button's callback, is gone cleanly
}

// The skip button's picture unreadable: the button keeps a size of its own and still works.
TEST_F(FTLayerTest, SkipButtonWithoutItsPicture) {
    files.write("ui/xszy/XSZY_an_tgyd.png", "not a picture");
    show("touchFlag=\"1\"", kArea);
    ASSERT_NE(overlay()->getSkipButton(), nullptr);
    EXPECT_EQ(overlay()->getSkipButton()->getContentSize(), engine::Size(150, 80));
    tap(kSkip + Vec2(60, 30));
    EXPECT_TRUE(finished());
    EXPECT_EQ(stored(8), 0);
}

// A screen whose widgets' pictures are missing keeps their holes and areas and its skip
// button; one whose cells lie off the board leaves them out.
TEST_F(FTLayerTest, MissingPicturesAndCellsOffTheBoard) {
    BoardScreen* board = putBoardScreen();
    files.write("ftue/ftui.xml", R"(<ftui>
      <UI id="801" alph="300" delay="-2" touchFlag="1">
        <Image x="120" y="200" file="ui/xszy/no_such_picture.png"/>
        <TouchArea x="320" y="568" w="200" h="100" touchEnable="1" file="ui/xszy/also_missing.png"/>
      </UI></ftui>)");
    files.write("ftue/ftue.xml", kOneStep);
    ftue()->reload();
    FTUIManager::getInstance()->parseFile();
    ASSERT_TRUE(ftue()->showFTUE(801, nullptr));
    for (engine::Node* child : overlay()->getContent()->getChildren())
        EXPECT_EQ(dynamic_cast<FTBaseNode*>(child), nullptr); // no widget node was built
    EXPECT_EQ(overlay()->getStencil()->getPrimitives().size(), 1u);
    EXPECT_EQ(overlay()->getRectAreas().size(), 1u);
    EXPECT_NE(overlay()->getSkipButton(), nullptr);
    seconds(0.5); // a negative delay shows at once; alph above 255 dims fully
    EXPECT_EQ(overlay()->getDimming()->getOpacity(), 255);
    tap(kInside);
    EXPECT_TRUE(finished());
    EXPECT_TRUE(board->touches.empty());
}

TEST_F(FTLayerTest, CellsOffTheBoardAreLeftOut) {
    BoardScreen* board = putBoardScreen();
    show("touchFlag=\"2\"", R"(<TouchMap><c ix="40" iy="4" touchEnable="1"/><c ix="-1" iy="0" touchEnable="1"/>
                               <c ix="8" iy="8" touchEnable="1"/></TouchMap>)");
    EXPECT_EQ(overlay()->getStencil()->getPrimitives().size(), 1u);
    EXPECT_EQ(overlay()->getRectAreas().size(), 1u);
    tap(board->getFTCellCentre(Vec2(8, 8)));
    EXPECT_EQ(board->touches.size(), 2u);
    tap(Vec2(5, 5)); // where (-1, 0) would be: closed
    EXPECT_EQ(board->touches.size(), 2u);
    tap(kSkip); // and the step can always be left
    EXPECT_TRUE(finished());
}

// --- The guide's screen ------------------------------------------------------------------

TEST_F(FTLayerTest, GuideScreenWithItsCharacter) {
    show("touchFlag=\"1\" delay=\"0.5\"",
         R"(<Layer x="0" y="0" w="500" h="220" text="Welcome aboard" action="xs_trgd"/>)");
    engine::Node* content = overlay()->getContent();
    using engine::ui::Helper;
    engine::Node* panel = Helper::seekNodeByName(content, "bg");
    auto* text = dynamic_cast<engine::ui::Text*>(Helper::seekNodeByName(content, "txt_ts"));
    auto* go = dynamic_cast<engine::ui::Button*>(Helper::seekNodeByName(content, "btn_zdl"));
    ASSERT_TRUE(panel && text && go);
    EXPECT_EQ(panel->getContentSize(), engine::Size(500, 220));
    EXPECT_EQ(text->getString(), "Welcome aboard");
    EXPECT_EQ(text->getTextAreaSize(), engine::Size(400, 200));
    EXPECT_EQ(go->getPositionY(), panel->getPositionY() - 220 - 75);
    EXPECT_TRUE(overlay()->getRectAreas().empty());
    EXPECT_EQ(overlay()->getStencil()->getPrimitives().size(), 0u);

    engine::Node* layout = panel->getParent();
    auto guide = [&]() -> engine::Node* {
        for (engine::Node* child : layout->getChildren())
            if (dynamic_cast<engine::skeleton::SkeletonAnimation*>(child)) return child;
        return nullptr;
    };
    seconds(0.4);
    EXPECT_EQ(guide(), nullptr); // after the screen's delay
    seconds(0.2);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->getPosition(), Vec2(0, 50));
    EXPECT_EQ(guide()->getLocalZOrder(), 55);
    EXPECT_EQ(animationOf(guide()), "xs_trgd");

    seconds(0.3);
    tap(go->convertToWorldSpace(Vec2(go->getContentSize().width / 2, go->getContentSize().height / 2)));
    EXPECT_TRUE(finished());
    EXPECT_EQ(overlay(), nullptr);
    frames(2);
}

TEST_F(FTLayerTest, GuideScreenWithAPicture) {
    show("touchFlag=\"1\"", R"(<Layer x="200" y="480" w="500" h="220" text="Chests" image="map_chest"/>)");
    engine::Node* content = overlay()->getContent();
    using engine::ui::Helper;
    EXPECT_FALSE(Helper::seekNodeByName(content, "cat")->isVisible());
    EXPECT_FALSE(Helper::seekNodeByName(content, "cat_hand")->isVisible());
    engine::Node* layout = Helper::seekNodeByName(content, "bg")->getParent();
    engine::Sprite* picture = nullptr;
    for (engine::Node* child : layout->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(child)) picture = s;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getResourceName(), "ftue/image/map_chest.png");
    EXPECT_EQ(picture->getPosition(), Vec2(200, 480));
    EXPECT_EQ(picture->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(picture->getLocalZOrder(), 55);
}

// A guide's layout that cannot be loaded leaves the dimming and the skip button; with no
// area and flag 1 a tap still finishes the step.
TEST_F(FTLayerTest, GuideScreenWithoutItsLayout) {
    files.write("ui/xszy_1.csb", "{\"type\": \"layout\", \"root\": 7}");
    show("touchFlag=\"1\"", R"(<Layer w="500" h="220" text="Hello"/>)");
    ASSERT_EQ(overlay()->getContent()->getChildrenCount(), 2u); // the dimming's clipper, the skip button
    EXPECT_NE(overlay()->getSkipButton(), nullptr);
    seconds(0.3);
    tap(kInside);
    EXPECT_TRUE(finished());
}

} // namespace
} // namespace ftue_test
