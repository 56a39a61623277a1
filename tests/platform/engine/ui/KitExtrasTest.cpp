// The camera orbit's timing and end state, a node's leaving-the-stage callback, the TTF
// text field with its delegate and the keyboard, the scene dump's class names, the
// topmost-by-path search the host taps with, and the popup registry.
#include "platform/engine/actions/ActionsInstant.h"
#include "platform/engine/actions/ActionsComposite.h"
#include "platform/engine/animation/OrbitCamera.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/PopupRegistry.h"
#include "platform/engine/ui/TextFieldTTF.h"
#include "platform/engine/ui/UIHelper.h"
#include "tests/platform/engine/PackagedFiles.h"

using namespace engine;
using testing_support::PackagedFiles;

namespace {

// A class of the game's own, as the dump must name it.
class SampleWinLayer : public LayerColor {
public:
    // The lambda calls init() through the subclass pointer, so the object stays typed as
    // SampleWinLayer from construction to return.
    static SampleWinLayer* create() { return initOrNull(new SampleWinLayer(), [](SampleWinLayer* l) { return l->init(); }); }
};

using KitExtrasTest = PackagedFiles;

// The orbit starts at 0 degrees and sweeps 90 in 0.15 s. Facing follows the cosine of the angle,
// from 1 down to 0, while the eye's x follows the sine and ends at the radius, 1.
TEST_F(KitExtrasTest, OrbitCameraTurnsTheCardEdgeOnAtItsEnd) {
    Node* card = Node::create();
    scene()->addChild(card);
    auto* orbit = OrbitCamera::create(0.15f, 1, 0, 0, 90, 0, 0);
    orbit->retain(); // read after its sequence has let it go
    bool shown = false;
    card->runAction(Sequence::create(orbit, CallFunc::create([&] { shown = true; }), nullptr));
    frames(1); // joins; time counts from the next frame
    EXPECT_FLOAT_EQ(orbit->getFacing(), 1) << "face on at the start";
    seconds(0.075);
    // Half of 0.15 s gives 45 degrees. The sweep runs at 600 degrees a second, so a tolerance of 6
    // degrees allows 10 ms of frame rounding.
    EXPECT_NEAR(orbit->getAngleZ(), 45, 6);
    EXPECT_FALSE(shown);
    // 0.075 + 0.1 = 0.175 s, past the 0.15 s duration, so the angle must stop at exactly 90 and
    // the sequence must have moved on to its callback.
    seconds(0.1);
    EXPECT_FLOAT_EQ(orbit->getAngleZ(), 90);
    EXPECT_NEAR(orbit->getFacing(), 0, 1e-6) << "edge on at the end";
    EXPECT_NEAR(orbit->getEyeX(), 1, 1e-6);
    EXPECT_TRUE(shown);
    // Balances the retain above, and comes after the last read of the orbit.
    orbit->release();
    // The clone is driven straight to its end without being run on a node. Reaching 270 + 90 = 360
    // shows that both the start angle and the sweep were copied.
    auto* back = OrbitCamera::create(0.15f, 1, 0, 270, 90, 0, 0)->clone();
    back->update(1);
    EXPECT_FLOAT_EQ(back->getAngleZ(), 360);
    EXPECT_NEAR(back->getFacing(), 1, 1e-6);
}

TEST_F(KitExtrasTest, TheLeavingTheStageCallbackRunsOnRemovalAndWhenTheSceneGoes) {
    int left = 0;
    Node* a = Node::create();
    a->setOnExitCallback([&] { ++left; });
    scene()->addChild(a);
    a->removeFromParent();
    EXPECT_EQ(left, 1);
    Node* b = Node::create();
    b->setOnExitCallback([&] { ++left; });
    Node* holder = Node::create();
    holder->addChild(b);
    scene()->addChild(holder);
    // The count goes from 1 to 2: b's callback runs through its holder, and a, already removed,
    // must not be counted again.
    runNewScene();
    EXPECT_EQ(left, 2) << "the old scene's exit reaches its descendants";
}

// A delegate that filters digits out, refuses to let the keyboard go once, and takes enter.
class Filter : public TextFieldDelegate {
public:
    // True means refusal: the field stays without the keyboard.
    bool onTextFieldAttachWithIME(TextFieldTTF*) override { return refuseAttach; }
    // True keeps the keyboard. The flag clears itself as it is used, so the next request to let go
    // passes.
    bool onTextFieldDetachWithIME(TextFieldTTF*) override {
        if (refuseDetachOnce) {
            refuseDetachOnce = false;
            return true;
        }
        return false;
    }
    // True tells the field that the text has been dealt with, so it adds nothing itself; the
    // filtered text has already been appended here through setString.
    bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, size_t len) override {
        inserts.emplace_back(text, len);
        // Matches a newline that arrives alone. Inside a longer piece it would be kept as an
        // ordinary character by the loop below.
        if (len == 1 && text[0] == '\n') return takeEnter;
        std::string kept;
        // Working byte by byte is fine for UTF-8: the bytes of a multi-byte character lie outside
        // the range of the ASCII digits, so such a character is kept whole.
        for (size_t i = 0; i < len; ++i)
            if (text[i] < '0' || text[i] > '9') kept += text[i];
        sender->setString(sender->getString() + kept);
        return true;
    }
    // False leaves the deletion to the field. The length is in bytes, not characters.
    bool onTextFieldDeleteBackward(TextFieldTTF*, const char*, size_t len) override {
        deleted.push_back(len);
        return false;
    }
    bool refuseAttach = false, refuseDetachOnce = false, takeEnter = false;
    std::vector<std::string> inserts;
    std::vector<size_t> deleted;
};

TEST_F(KitExtrasTest, TextFieldDelegateDecidesWhatTheKeyboardDoes) {
    auto* field = TextFieldTTF::textFieldWithPlaceHolder("name", Size(200, 40), TextHAlignment::CENTER, "Arial", 20);
    ASSERT_NE(field, nullptr);
    scene()->addChild(field);
    Filter filter;
    field->setDelegate(&filter);
    EXPECT_EQ(field->getDisplayedString(), "name") << "the placeholder while empty";

    filter.refuseAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
    filter.refuseAttach = false;
    EXPECT_TRUE(field->attachWithIME());
    EXPECT_TRUE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());

    Keyboard::type("a1b2 中");
    // The digits are gone, and the remaining text is 6 bytes but 4 characters, which is what
    // getCharCount counts.
    EXPECT_EQ(field->getString(), "ab 中");
    EXPECT_EQ(field->getCharCount(), 4);
    Keyboard::deleteBackward();
    EXPECT_EQ(filter.deleted, std::vector<size_t>{3}) << "a three-byte character";
    EXPECT_EQ(field->getString(), "ab ");
    field->setSecureTextEntry(true);
    // One three-byte mask character for each of the three characters of "ab ", the space included.
    // The stored string is not what is displayed now.
    EXPECT_EQ(field->getDisplayedString(), "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");

    filter.takeEnter = true;
    Keyboard::pressEnter();
    EXPECT_TRUE(field->isAttachedWithIME()) << "the delegate took enter";
    filter.takeEnter = false;
    filter.refuseDetachOnce = true;
    // The newline in the middle asks for the keyboard to be let go and is refused once, so "y"
    // still arrives: "ab " + "x" + "y". The newline itself is not stored.
    Keyboard::type("x\ny");
    EXPECT_TRUE(field->isAttachedWithIME()) << "the delegate kept the keyboard once";
    EXPECT_EQ(field->getString(), "ab xy");
    // The refusal was used up by the newline before, so this enter goes through.
    Keyboard::pressEnter();
    EXPECT_FALSE(field->isAttachedWithIME()) << "enter lets the keyboard go";
    EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
    // Typing reports false when no field holds the keyboard.
    EXPECT_FALSE(Keyboard::type("z"));

    // Attaching another field takes the keyboard from the first.
    auto* other = TextFieldTTF::textFieldWithPlaceHolder("", "Arial", 20);
    // The filter's flags are all false again by now, so the first field both takes the keyboard
    // and gives it up without objection.
    field->attachWithIME();
    other->attachWithIME();
    EXPECT_TRUE(other->isAttachedWithIME());
    EXPECT_FALSE(field->isAttachedWithIME());
}

TEST_F(KitExtrasTest, DumpNamesTheGamesOwnClasses) {
    auto* layer = SampleWinLayer::create();
    layer->setName("win");
    layer->addChild(ui::Button::create());
    scene()->addChild(layer);
    std::string dump = Director::getInstance()->dumpScene();
    EXPECT_NE(dump.find("SampleWinLayer name=\"win\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("ui::Button"), std::string::npos) << dump;
    // The base class must not appear anywhere in the dump, so a node is named by its most derived
    // class.
    EXPECT_EQ(dump.find("LayerColor"), std::string::npos) << dump;
}

TEST_F(KitExtrasTest, TheTopmostVisibleNodeOfAPathIsFound) {
    Node* back = Node::create();
    back->setName("Panel");
    Node* front = Node::create();
    front->setName("Panel");
    Node* a = Node::create();
    a->setName("Button_ok");
    Node* b = Node::create();
    b->setName("Button_ok");
    back->addChild(a);
    front->addChild(b);
    scene()->addChild(back, 1);
    scene()->addChild(front, 2);
    Node* loose = Node::create();
    loose->setName("Button_ok");
    scene()->addChild(loose, -1);
    // Three nodes carry this name, under z orders 2, 1 and -1; the one inside the panel at 2 is on
    // top.
    EXPECT_EQ(ui::Helper::seekTopmostByPath(scene(), "Button_ok"), b);
    EXPECT_EQ(ui::Helper::seekTopmostByPath(scene(), "Panel/Button_ok"), b);
    front->setVisible(false);
    bool hidden = false;
    EXPECT_EQ(ui::Helper::seekTopmostByPath(scene(), "Panel/Button_ok", &hidden), a);
    back->setVisible(false);
    // Both panels are hidden, so nothing is returned, but the flag tells a hidden match from a
    // path that does not exist.
    EXPECT_EQ(ui::Helper::seekTopmostByPath(scene(), "Panel/Button_ok", &hidden), nullptr);
    EXPECT_TRUE(hidden);
    // The two buttons in the panels are still visible themselves. They are passed over because
    // their parents are hidden, which leaves the loose one at -1.
    EXPECT_EQ(ui::Helper::seekTopmostByPath(scene(), "Button_ok"), loose);
    EXPECT_EQ(ui::Helper::seekTopmostByPath(scene(), "Other/Button_ok"), nullptr);
}

TEST_F(KitExtrasTest, PopupsOpenByClassName) {
    PopupRegistry* registry = PopupRegistry::getInstance();
    // The opener adds the popup to the scene itself, so it also chooses the z order that is
    // checked below.
    registry->add("SampleWinLayer", [](Scene* s) -> Node* {
        auto* p = SampleWinLayer::create();
        s->addChild(p, 100);
        return p;
    });
    EXPECT_TRUE(registry->has("SampleWinLayer"));
    Node* popup = registry->open("SampleWinLayer", scene());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene());
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    // An unregistered name gives null instead of a popup.
    EXPECT_EQ(registry->open("NoSuchLayer", scene()), nullptr);
}

} // namespace
