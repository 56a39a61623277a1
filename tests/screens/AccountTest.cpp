// The account, settings and about dialogs: the logout clean-up with and without saving,
// the login-needed notice's single logout, the notices' buttons, the sound switches and
// the about texts.
#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/SoundPlayer.h"
#include "platform/android/Log.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Text.h"
#include "screens/AboutLayer.h"
#include "screens/HomeMain.h"
#include "screens/LogoutInfoLayer.h"
#include "screens/LogoutLayer.h"
#include "screens/NeedLoginLayer.h"
#include "screens/OptionLayer.h"
#include "tests/screens/PeripheryFixture.h"

using namespace engine;

namespace {

// The tests tell two accessors apart: existingUserInfo gives null once the profile is dropped,
// while sharedUserInfo makes a new one from the store. The null check therefore has to come before
// any call of sharedUserInfo, which would bring the profile back.
class Account : public periphery_test::PeripheryFixture {
protected:
    // The dialog starts with one reference from new, which autorelease hands to the pool. It has
    // to be opened before the pool is drained, so that its parent holds it from then on.
    template <typename T>
    T* openDialog(int z = 3) {
        auto* dialog = new T();
        EXPECT_TRUE(dialog->init());
        dialog->autorelease();
        return open(dialog, z);
    }
    // A change of the profile that only a save keeps.
    static void markProfile(const std::string& mark) { CUserInfo::sharedUserInfo()->freegetSegment = mark; }
    // Reads the saved JSON instead of the live profile, so it shows what was really written.
    static std::string storedMark() {
        return storedJson(CUserInfo::getKEYUSERINFO())["freegetSegment"].asString();
    }
    // Matches part of a line, and looks through everything logged since the sink was last cleared.
    static bool logged(const std::string& line) {
        for (const ndk::LogEntry& e : ndk::LogSink::entries())
            if (e.text.find(line) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Account, LogoutWithoutSavingDropsTheProfile) {
    // Saves the profile before it is marked, so the store holds the empty value and the mark
    // exists in memory only.
    CUserInfo::sharedUserInfo()->saveUserInfo();
    markProfile("unsaved");
    // Creates the list, so that finding it null after the logout shows it was dropped and not just
    // never made.
    CLeversInfo::sharedLeversList();
    LogoutLayer::doLogoutThing(false);
    EXPECT_EQ(CUserInfo::existingUserInfo(), nullptr);
    EXPECT_EQ(CLeversInfo::m_sLeversList, nullptr);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->freegetSegment, ""); // read again from the store
    EXPECT_FALSE(logged("beforeUnlocks:"));
}

TEST_F(Account, LogoutWithSavingKeepsTheProfile) {
    markProfile("kept");
    CUserInfo::sharedUserInfo()->unlocks = 7;
    // Drops earlier lines, so the one found below must come from this logout.
    ndk::LogSink::clear();
    LogoutLayer::doLogoutThing(true);
    EXPECT_EQ(CUserInfo::existingUserInfo(), nullptr);
    EXPECT_EQ(CLeversInfo::m_sLeversList, nullptr);
    // The line carries the unlocks value set above, and the logout without saving writes no such
    // line.
    EXPECT_TRUE(logged("beforeUnlocks:7"));
    EXPECT_EQ(storedMark(), "kept");
    EXPECT_EQ(CUserInfo::sharedUserInfo()->freegetSegment, "kept");
}

TEST_F(Account, NeedLoginLogsOutOnceForTwoQuickTaps) {
    auto* notice = openDialog<NeedLoginLayer>();
    markProfile("first");
    // The first tap logs out at once, while the notice stays on screen for its closing delay. That
    // leaves a span in which its other button can still be hit.
    ASSERT_TRUE(tapWidget(notice, "Button_OK"));
    EXPECT_TRUE(notice->isDone());
    EXPECT_EQ(CUserInfo::existingUserInfo(), nullptr);
    // A new profile object; a second tap during the closing delay must not drop it.
    markProfile("second");
    ASSERT_TRUE(tapWidget(notice, "Button_close"));
    // The mark was never saved by the test. A second logout would have dropped this object, and
    // the next read would have come from the store.
    EXPECT_EQ(CUserInfo::sharedUserInfo()->freegetSegment, "second");
    // One new start screen replaces the running scene.
    frames(2);
    ASSERT_NE(MainLayer::getInstance(), nullptr);
    EXPECT_EQ(MainLayer::getInstance()->Tag(), 1);
    EXPECT_EQ(countKind<HomeMain>(engine::Director::getInstance()->getRunningScene()), 1);
}

TEST_F(Account, NoticesCloseByTheirButtons) {
    struct Case {
        const char* dialog;
        const char* button;
        // Whether the tap takes the dialog off the screen; the same flag decides whether one sound
        // or none is expected.
        bool closes;
    };
    const Case cases[] = {
        {"LogoutInfoLayer", "Button_OK", true},     {"LogoutInfoLayer", "Button_close", true},
        {"LogoutLayer", "Button_close", true},      {"LogoutLayer", "Button_cancel", true},
        {"LogoutLayer", "Button_logout", false},
    };
    for (const Case& c : cases) {
        Node* dialog = std::string(c.dialog) == "LogoutLayer" ? static_cast<Node*>(openDialog<LogoutLayer>())
                                                              : static_cast<Node*>(openDialog<LogoutInfoLayer>());
        sounds.clear();
        ASSERT_TRUE(tapWidget(dialog, c.button)) << c.dialog << " " << c.button;
        // The two waits bracket the closing delay: the dialog is still there after 0.3 s and gone
        // after 0.4 s.
        seconds(0.3);
        EXPECT_EQ(dialog->getParent(), screen) << c.dialog << " " << c.button;
        seconds(0.1);
        EXPECT_EQ(dialog->getParent() == nullptr, c.closes) << c.dialog << " " << c.button;
        EXPECT_EQ(sounds.size(), c.closes ? 1u : 0u) << c.dialog << " " << c.button;
        // A dialog that stayed open is taken off by hand, so it cannot cover one opened by a later
        // row.
        if (dialog->getParent()) dialog->removeFromParent();
    }
    // Logging out from the dialog's own button is not part of this design.
    EXPECT_NE(CUserInfo::existingUserInfo(), nullptr);
}

TEST_F(Account, SoundSwitchesTurnEffectsAndMusicOffAndOn) {
    auto* options = openDialog<OptionLayer>();
    const std::vector<SwitchButton*>& switches = options->getSwitches();
    // The order matters below: 0 is effects, 1 is music, 2 and 3 are hints and notifications.
    ASSERT_EQ(switches.size(), 4u);
    for (SwitchButton* s : switches) EXPECT_EQ(s->getState(), SWITCH_ON);
    SoundPlayer* sound = SoundPlayer::getInstance();
    // Both must be on at the start, or an off state later would prove nothing about the tap.
    ASSERT_TRUE(sound->getEffectState());
    ASSERT_TRUE(sound->getSoundState());
    // A switch's position is given in its parent's space, while a tap needs world coordinates.
    auto tapSwitch = [](SwitchButton* s) { tap(s->getParent()->convertToWorldSpace(s->getPosition())); };
    tapSwitch(switches[0]);
    EXPECT_EQ(switches[0]->getState(), SWITCH_OFF);
    EXPECT_FALSE(sound->getEffectState());
    // Music stays on while effects are off, so the two switches act independently.
    EXPECT_TRUE(sound->getSoundState());
    tapSwitch(switches[0]);
    EXPECT_TRUE(sound->getEffectState());
    tapSwitch(switches[1]);
    EXPECT_FALSE(sound->getSoundState());
    tapSwitch(switches[1]);
    EXPECT_TRUE(sound->getSoundState());
    // Hints and notifications change nothing but their own picture.
    tapSwitch(switches[2]);
    tapSwitch(switches[3]);
    EXPECT_EQ(switches[2]->getState(), SWITCH_OFF);
    EXPECT_TRUE(sound->getEffectState());
    EXPECT_TRUE(sound->getSoundState());
}

TEST_F(Account, OptionsCloseAtOnce) {
    auto* options = openDialog<OptionLayer>();
    sounds.clear();
    ASSERT_TRUE(tapWidget(options, "Button_close"));
    // Checked with no wait after the tap, unlike the notices, which stay for a closing delay.
    EXPECT_EQ(options->getParent(), nullptr);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sounds/tap.mp3"}));
}

TEST_F(Account, AboutShowsTheNameAndVersionAndCloses) {
    // Built by hand instead of through openDialog, because the flag is set between construction
    // and init.
    auto* about = new AboutLayer();
    about->setShowColorBack(true);
    ASSERT_TRUE(about->init());
    about->autorelease();
    open(about, 333);
    about->setAppName("Sample Game");
    about->setAppVerName("1.2.3");
    EXPECT_EQ(about->getAppNameText()->getString(), "Sample Game");
    EXPECT_EQ(about->getVersionText()->getString(), "1.2.3");
    ASSERT_TRUE(tapWidget(about, "Button_close"));
    seconds(0.4);
    EXPECT_EQ(about->getParent(), nullptr);
}

} // namespace
