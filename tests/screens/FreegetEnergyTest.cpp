// The free-energy box against a loopback channel server: which codes are looked up, what
// the profile holds afterwards (energy, the code text, saved), the toast, the main-loop
// message, and the box and busy overlay going; the time-window line.
#include "foundation/ActivityIndicator.h"
#include "foundation/CUserInfo.h"
#include "foundation/Strings.h"
#include "platform/engine/ui/RichText.h"
#include "screens/FreegetEnergyLayer.h"
#include "tests/screens/PeripheryFixture.h"

using namespace engine;

namespace {

// Puts the free-energy box through real taps and frames, then checks the shared profile, the
// toasts and the recorded messages. A test scripts the channel server with answerCode; redeem then
// stores the codes, taps get and waits for the toast. A code without a scripted answer, such as
// FE-9999, is refused. The profile is a singleton that outlives the box, so results are read from
// it once the box has gone. The last two tests need no server: one reads the rich text made from a
// window text, the other calls the static code removal.
class FreeEnergy : public periphery_test::PeripheryFixture {
protected:
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }

    // The reference from new is given up by autorelease, so afterwards the parent keeps the box
    // alive. A test that looks at the box after its removal has to retain it first.
    FreegetEnergyLayer* openBox() {
        auto* box = new FreegetEnergyLayer();
        EXPECT_TRUE(box->init());
        box->autorelease();
        return open(box, 3);
    }
    // Stores the codes and 5 of 30 energy, opens the box and taps get; runs until the
    // answer's toast is shown. False when it never came.
    bool redeem(const std::string& codes) {
        user()->freegetSegment = codes;
        user()->setEnergys(5);
        // A toast left from an earlier redeem would end the wait below at once.
        toasts.clear();
        FreegetEnergyLayer* box = openBox();
        // Redeeming takes the box off its parent, and this reference keeps the pointer valid for
        // getParent below.
        box->retain();
        const bool tapped = tapWidget(box, "Button_get");
        // Read before the wait, because the box and the overlay are gone by the time the answer
        // has been handled.
        const bool busy = box->isBusy() && scene()->getChildByTag(ActivityIndicator::kTag);
        const bool done = pumpUntil([this] { return !toasts.empty(); });
        // The wait ends with the toast; two more frames give the removal time to happen before it
        // is checked.
        frames(2);
        const bool gone = !box->getParent() && !scene()->getChildByTag(ActivityIndicator::kTag);
        box->release();
        return tapped && busy && done && gone;
    }
    // The restart between write and read means the text comes from storage and not from memory.
    // Profile reads later in the same test see the reloaded values too.
    std::string storedCodes() {
        restart();
        return user()->freegetSegment;
    }
};

// The codes are tried in the order of the text. The refusal of FE-9999 moves the look-up on to
// FE-2222, and just the accepted code is cut out, so "FE-9999;FE-2222" becomes "FE-9999" while the
// energy goes from 5 to 30.
TEST_F(FreeEnergy, FirstCodeRefusedSecondAccepted) {
    answerCode("FE-2222", "redpoint-FE-2222.xml");
    ASSERT_TRUE(redeem("FE-9999;FE-2222"));
    EXPECT_EQ(codesAsked(), (std::vector<std::string>{"FE-9999", "FE-2222"}));
    EXPECT_EQ(user()->getEnergys(), 30u);
    EXPECT_TRUE(user()->freegetRedeemed);
    EXPECT_EQ(user()->freegetSegment, "FE-9999");
    EXPECT_EQ(toasts, (std::vector<std::string>{"Energy is full again"}));
    EXPECT_EQ(recorder->messages, (std::vector<int>{4}));
    // The removal and the energy are saved at once.
    EXPECT_EQ(storedCodes(), "FE-9999");
    EXPECT_EQ(user()->getEnergys(), 30u);
}

// An accepted code ends the look-ups, so FE-2222 is not asked for and stays in the text for
// another time.
TEST_F(FreeEnergy, FirstCodeAcceptedLeavesTheSecond) {
    answerCode("FE-1111", "redpoint-FE-1111.xml");
    ASSERT_TRUE(redeem("FE-1111;FE-2222"));
    EXPECT_EQ(codesAsked(), (std::vector<std::string>{"FE-1111"}));
    EXPECT_EQ(user()->freegetSegment, "FE-2222");
    EXPECT_EQ(user()->getEnergys(), 30u);
}

TEST_F(FreeEnergy, TextAfterTwoCodesRedeemedOneByOne) {
    answerCode("FE-1111", "redpoint-FE-1111.xml");
    answerCode("FE-2222", "redpoint-FE-2222.xml");
    ASSERT_TRUE(redeem("FE-1111;FE-2222"));
    EXPECT_EQ(user()->freegetSegment, "FE-2222");
    // The second round starts from the text the first one left. The codes asked are collected over
    // both rounds, so two entries mean that each code was looked up once.
    ASSERT_TRUE(redeem(user()->freegetSegment));
    EXPECT_EQ(user()->freegetSegment, "");
    EXPECT_EQ(codesAsked(), (std::vector<std::string>{"FE-1111", "FE-2222"}));
    EXPECT_EQ(storedCodes(), "");
}

TEST_F(FreeEnergy, UnansweredFirstCodeStopsTheLookUps) {
    const std::string noNetwork = Strings::sharedStrings()->getCStringForKey("error_net");
    answerCode("FE-1111", "redpoint-malformed.xml"); // no usable state: "-1"
    // This code would be accepted, so a look-up that went on after the unusable answer would fill
    // the energy and fail the checks below. A refusal moves on to the next code; a missing answer
    // does not.
    answerCode("FE-2222", "redpoint-FE-2222.xml");
    ASSERT_TRUE(redeem("FE-1111;FE-2222"));
    EXPECT_EQ(codesAsked(), (std::vector<std::string>{"FE-1111"}));
    EXPECT_EQ(toasts, (std::vector<std::string>{noNetwork}));
    EXPECT_EQ(user()->getEnergys(), 5u);
    EXPECT_EQ(user()->freegetSegment, "FE-1111;FE-2222");
    EXPECT_FALSE(user()->freegetRedeemed);
    EXPECT_TRUE(recorder->messages.empty());
}

TEST_F(FreeEnergy, NoNetworkChangesNothing) {
    serversDown();
    // True here means that the toast came and that the box and overlay went, as they do after a
    // real answer. The code stays in the text and can be tried again.
    ASSERT_TRUE(redeem("FE-1111"));
    EXPECT_EQ(toasts, (std::vector<std::string>{Strings::sharedStrings()->getCStringForKey("error_net")}));
    EXPECT_EQ(user()->getEnergys(), 5u);
    EXPECT_EQ(user()->freegetSegment, "FE-1111");
}

TEST_F(FreeEnergy, RefusedCodeShowsTheServersMessage) {
    ASSERT_TRUE(redeem("FE-9999"));
    // With no further code to try, the refusal's own message is shown. In the first test the same
    // refusal stays silent because the second code succeeds.
    EXPECT_EQ(toasts, (std::vector<std::string>{"This code was used already"}));
    EXPECT_EQ(user()->getEnergys(), 5u);
    EXPECT_EQ(user()->freegetSegment, "FE-9999");
}

TEST_F(FreeEnergy, WithoutCodesTheGetButtonDoesNothing) {
    user()->freegetSegment = "";
    // The redeem helper does not fit here: it waits for a toast, and without codes none is
    // expected.
    FreegetEnergyLayer* box = openBox();
    ASSERT_TRUE(tapWidget(box, "Button_get"));
    frames(3);
    EXPECT_FALSE(box->isBusy());
    EXPECT_EQ(scene()->getChildByTag(ActivityIndicator::kTag), nullptr);
    EXPECT_TRUE(codesAsked().empty());
    EXPECT_EQ(box->getParent(), screen);
}

TEST_F(FreeEnergy, AnswerAfterTheBoxWentIsStillApplied) {
    answerCode("FE-1111", "redpoint-FE-1111.xml");
    user()->freegetSegment = "FE-1111";
    user()->setEnergys(2);
    FreegetEnergyLayer* box = openBox();
    ASSERT_TRUE(tapWidget(box, "Button_get"));
    // The back key takes the overlay away and the box is closed before the answer.
    pressBack();
    // Nothing retains the box, so the pointer must not be used after this. The checks read the
    // profile alone: the energy still goes from 2 to 30 and the code is still removed.
    box->removeFromParent();
    frames(1);
    ASSERT_TRUE(pumpUntil([this] { return !toasts.empty(); }));
    EXPECT_EQ(user()->getEnergys(), 30u);
    EXPECT_EQ(user()->freegetSegment, "");
}

TEST_F(FreeEnergy, CloseButtonBouncesThenRemovesTheBox) {
    FreegetEnergyLayer* box = openBox();
    box->retain();
    sounds.clear();
    ASSERT_TRUE(tapWidget(box, "Button_close"));
    // The box is still attached 0.3 s after the tap and gone 0.1 s later, so the removal waits for
    // the bounce.
    seconds(0.3);
    EXPECT_EQ(box->getParent(), screen);
    seconds(0.1);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sounds/tap.mp3"}));
    box->release();
}

TEST_F(FreeEnergy, TimeWindowLine) {
    FreegetEnergyLayer* box = openBox();
    // The ";" parts the two windows and the "," inside each becomes "-". Four elements result:
    // start text, "12-14", centre text, "18-21".
    box->setFreegetSegment("12,14;18,21");
    const auto& elements = box->getRichText()->getElements();
    ASSERT_EQ(elements.size(), 4u);
    Strings* strings = Strings::sharedStrings();
    const std::string texts[] = {strings->getCStringForKey("rt_start"), "12-14", strings->getCStringForKey("rt_center"),
                                 "18-21"};
    const Color3B blue(14, 90, 150), orange(255, 127, 0);
    for (size_t i = 0; i < 4; ++i) {
        auto* text = dynamic_cast<ui::RichElementText*>(elements[i]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getText(), texts[i]);
        EXPECT_EQ(text->getTag(), 1);
        EXPECT_EQ(text->getOpacity(), 255);
        EXPECT_EQ(text->getFontName(), "fonts/arial.ttf");
        EXPECT_FLOAT_EQ(text->getFontSize(), 20);
        // Odd positions hold the windows in orange, even ones the fixed texts in blue.
        EXPECT_EQ(text->getColor(), i % 2 ? orange : blue) << i;
    }
    // No ";": both windows empty; an empty text adds nothing.
    FreegetEnergyLayer* other = openBox();
    other->setFreegetSegment("");
    EXPECT_TRUE(other->getRichText()->getElements().empty());
    // The empty text before this left the list empty, so the four elements counted next all come
    // from this call. "9,10" is not taken as a first window: its element is there but blank.
    other->setFreegetSegment("9,10");
    ASSERT_EQ(other->getRichText()->getElements().size(), 4u);
    EXPECT_EQ(dynamic_cast<ui::RichElementText*>(other->getRichText()->getElements()[1])->getText(), "");
}

TEST_F(FreeEnergy, RedeemedCodeRemoval) {
    struct Case {
        const char* codes;
        const char* redeemed;
        const char* left;
    };
    // Copies of one code go together: "A1;A1" without A1 is "". An empty redeemed code matches an
    // empty part, so ";A1" and "A1;" both become "A1", while "A1;B2" has no such part and stays.
    // From ";;" one separator is left.
    const Case cases[] = {
        {"A1;B2", "B2", "A1"}, {"A1;B2", "A1", "B2"}, {"A1", "A1", ""},     {"A1;A1", "A1", ""}, {";;", "", ";"},
        {"A1;B2", "", "A1;B2"}, {";A1", "", "A1"},    {"A1;", "", "A1"},   {"A1;B2", "C3", "A1;B2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreegetEnergyLayer::removeRedeemedCode(c.codes, c.redeemed), c.left) << c.codes << " - " << c.redeemed;
}

} // namespace
