// The launch's first scenes and the start screen: the first launch's loading screen and its
// flag, the second launch's splash and title, the start button, the newbie gift, the back
// key and the exit confirmation that ends the game saved; the handlers no widget binds
// (what each opens and sends, the option fan-out, the sound switch, the Facebook login).
#include "foundation/AppDelegate.h"
#include "foundation/SoundPlayer.h"
#include "foundation/Strings.h"
#include "foundation/Toast.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/Button.h"
#include "screens/EndLayer.h"
#include "screens/LevelScene.h"
#include "screens/LeverPlayLayer.h"
#include "screens/LoadingLayer.h"
#include "screens/ScreenPopups.h"
#include "tests/screens/ScreenFixture.h"

#include <functional>
#include <thread>

namespace {

using screens_test::ScreenTest;

const std::string kFirstPlayGame = "FirstPlayGameTY_2";

TEST_F(ScreenTest, AFreshInstallLoadsForAtLeastItsMinimumTimeThenLeavesTheLoadingScreenForGood) {
    launch();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getTag(), 111);
    auto* loading = current<LoadingLayer>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(MainLayer::getInstance(), nullptr); // the loading screen is no screen root

    seconds(1.2);
    EXPECT_EQ(current<LoadingLayer>(), loading); // not before 1.3 s
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(kFirstPlayGame, true));
    // Its resources come in, some from the texture loader's thread.
    EXPECT_TRUE(until([] { return current<LoadingLayer>() == nullptr; }, 100000));
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(kFirstPlayGame, true));
    if (!LevelScene::available()) {
        // Level 1 is not in this build: the game goes on at its start screen.
        EXPECT_NE(current<HomeMain>(), nullptr);
        EXPECT_EQ(countLog("Screens", "level 1: the level screen is not in this build"), 1);
    }

    // The flag was written through: a killed process starts at the start screen next time.
    reloadStoredFiles();
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(kFirstPlayGame, true));
}

TEST_F(ScreenTest, TheBackKeyOnTheFirstLoadingScreenDoesNothing) {
    launch();
    seconds(0.5);
    pressBack();
    frames(2);
    EXPECT_NE(current<LoadingLayer>(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

TEST_F(ScreenTest, ALaunchKilledWhileLoadingLoadsAgainNextTime) {
    launch();
    seconds(0.5);
    reloadStoredFiles();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(kFirstPlayGame, true));
}

// The logo stays 0.1 s + 1 s, fades in 0.4 s, and the "home_push" interstitial is asked for
// once, at the end of the fade.
TEST_F(ScreenTest, ASecondLaunchShowsTheLogoThenTheTitle) {
    storeBool(kFirstPlayGame, false);
    launch();
    auto* home = current<HomeMain>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->Tag(), 1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTag(), 1);
    EXPECT_NE(home->getChildByTag(HomeMain::kLogoTag), nullptr);
    EXPECT_EQ(home->getRoot(), nullptr);

    seconds(1.05);
    EXPECT_EQ(home->getRoot(), nullptr);
    seconds(0.1);
    EXPECT_NE(home->getRoot(), nullptr); // the title is built under the fading logo
    EXPECT_NE(home->getChildByTag(HomeMain::kLogoTag), nullptr);
    const bool ads = hasJavaSide(); // the ad service needs the Java side
    if (ads) {
        EXPECT_EQ(countLog("ADLog", "delaytime = 20"), 0);
    }
    seconds(0.45);
    EXPECT_EQ(home->getChildByTag(HomeMain::kLogoTag), nullptr);
    if (ads) {
        EXPECT_EQ(countLog("ADLog", "delaytime = 20"), 1); // home_push waits its 20 s start delay
    }
    EXPECT_NE(find(home, "nodeAnim"), nullptr);
    EXPECT_FALSE(find(home, "Panel_User")->isVisible());
    EXPECT_TRUE(home->isAgreementAccepted());
}

TEST_F(ScreenTest, TheStartButtonLeadsToTheMapAndStoresTheAgreement) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(storedText("UserAgreementKeyTY_2"), "<unset>");
    tapWidget(home, "Button_kaishi");
    frames(2);
    auto* map = current<LeversMain>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Tag(), 2);
    EXPECT_EQ(MainLayer::getInstance(), map);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("UserAgreementKeyTY_2", false));
}

// Coming back from the map builds the title at once: no logo and no second "home_push".
TEST_F(ScreenTest, BackFromTheMapShowsTheTitleAtOnce) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    pressBack();
    frames(2);
    auto* home = current<HomeMain>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getChildByTag(HomeMain::kLogoTag), nullptr);
    EXPECT_NE(home->getRoot(), nullptr);
    seconds(2);
    if (hasJavaSide()) {
        EXPECT_EQ(countLog("ADLog", "delaytime = 20"), 1);
    }
}

TEST_F(ScreenTest, TheNewbieButtonOpensItsGiftSlot) {
    std::vector<std::string> opened;
    ScreenPopups::add("NewbieGiftLayer", [&](const PopupRequest&) -> engine::Node* {
        opened.push_back("newbie");
        return nullptr;
    });
    ScreenPopups::add("LimitGiftLayer", [&](const PopupRequest&) -> engine::Node* {
        opened.push_back("limit");
        return nullptr;
    });
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    tapWidget(home, "Button_xslb");
    storeBool("newbie_gift", true);
    tapWidget(home, "Button_xslb");
    EXPECT_EQ(opened, (std::vector<std::string>{"newbie", "limit"}));
}

TEST_F(ScreenTest, TheBackKeyAsksOnceAndConfirmingEndsTheGameSaved) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    pressBack();
    pressBack();
    int exits = 0;
    for (engine::Node* child : home->getChildren())
        if (dynamic_cast<EndLayer*>(child)) ++exits;
    EXPECT_EQ(exits, 1);
    ASSERT_NE(home->getChildByTag(HomeMain::kExitPopupTag), nullptr);
    EXPECT_EQ(home->getChildByTag(HomeMain::kExitPopupTag)->getLocalZOrder(), 3);
    seconds(0.6);

    user()->setStars(23); // saved only by the end of the game
    tapWidget(home->getChildByTag(HomeMain::kExitPopupTag), "Button_qd");
    frames(2);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    reloadStoredFiles();
    CUserInfo::resetUserInfo();
    EXPECT_EQ(user()->getStars(), 23u);
}

TEST_F(ScreenTest, TheExitConfirmationsCancelClosesIt) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    pressBack();
    seconds(0.6);
    tapWidget(home->getChildByTag(HomeMain::kExitPopupTag), "Button_qx");
    seconds(0.3);
    EXPECT_NE(home->getChildByTag(HomeMain::kExitPopupTag), nullptr);
    seconds(0.1);
    EXPECT_EQ(home->getChildByTag(HomeMain::kExitPopupTag), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

// A one-time offer's delivery (message kind 1, charge id 0) sets its flag; another id does not.
TEST_F(ScreenTest, TheStartScreenMarksTheOneTimeOffer) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    home->handleMessage(1, 5, 0, nullptr);
    EXPECT_FALSE(user()->pennyAchive);
    home->handleMessage(1, 0, 0, nullptr);
    EXPECT_TRUE(user()->pennyAchive);
}

// The statistics the Java side received since the last look, the screens' pseudo-levels
// left out; nothing without a Java side.
std::vector<std::string> statistics() {
    std::vector<std::string> out;
#ifndef GAME_LAUNCH_WITHOUT_JVM
    using testing_support::JavaSide;
    for (const std::string& call : JavaSide::journalTexts("com/libTJ/DataTJManagerNative"))
        if (call.find("\"ui_map\"") == std::string::npos && call.find("\"ui_title\"") == std::string::npos)
            out.push_back(call);
    JavaSide::clearJournal();
#endif
    return out;
}

std::string event(const std::string& id, const std::string& label) {
    return "event(\"" + id + "\", \"" + label + "\")";
}

// The kinds and z orders of the screen's children but its layout, in order.
std::vector<std::pair<std::string, int>> popupsOf(HomeMain* home) {
    std::vector<std::pair<std::string, int>> out;
    for (engine::Node* child : home->getChildren())
        if (child != home->getRoot()) out.emplace_back(child->kind(), child->getLocalZOrder());
    return out;
}

// The handlers no widget binds: what each opens on the screen (class, z) and sends.
TEST_F(ScreenTest, TheUnboundHandlersOpenTheirPopupsAndSendTheirEvents) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    engine::ui::Button* limit = engine::ui::Button::create();
    limit->setName("Button_limit");
    engine::ui::Button* other = engine::ui::Button::create();
    other->setName("Button_other");
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::pair<std::string, int>> opened;
        std::vector<std::string> sent;
    } cases[] = {
        {"store", [&] { home->btnCallbackStore(nullptr); }, {{"UIShopLayer", 3}}, {event("click_btn", "104")}},
        // Language 0: the VIP pack, not the redeem-code box.
        {"dhm", [&] { home->btnCallbackDhm(nullptr); }, {{"VipGiftLayer", 3}}, {event("tap_title", "red_gift")}},
        {"freegem", [&] { home->btnCallbackFreegem(nullptr); }, {{"GiftShopFreeLayer", 3}}, {event("tap_title", "free")}},
        {"gift", [&] { home->btnCallbackGift(limit); }, {{"LimitGiftLayer", 3}}, {event("tap_title", "purple_gift")}},
        {"gift from another button", [&] { home->btnCallbackGift(other); }, {}, {}},
        {"about", [&] { home->btnCallbackAbout(nullptr); }, {{"AboutLayer", 333}}, {}},
        {"more games", [&] { home->btnCallbackGengduo(nullptr); }, {}, {}},
        {"video watched", [&] { home->openAD_MFZS_Finish(nullptr, 0); }, {{"UIRewardLayer", 22}}, {"bonus(10.0, 8)"}},
        {"video not watched", [&] { home->openAD_MFZS_Finish(nullptr, 1); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = popupsOf(home);
        statistics();
        c.run();
        auto opened = popupsOf(home);
        opened.erase(opened.begin(), opened.begin() + static_cast<std::ptrdiff_t>(before.size()));
        EXPECT_EQ(opened, c.opened);
        if (hasJavaSide()) {
            EXPECT_EQ(statistics(), c.sent);
        }
        while (home->getChildrenCount() > before.size() + 1) home->getChildren().back()->removeFromParent();
    }
}

TEST_F(ScreenTest, TheFreeGemsVideoGivesTenCoins) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    const unsigned coins = user()->getCoins();
    home->openAD_MFZS_Finish(nullptr, 1);
    EXPECT_EQ(user()->getCoins(), coins);
    home->openAD_MFZS_Finish(nullptr, 0);
    EXPECT_EQ(user()->getCoins(), coins + 10);
}

// Continue: the map centred on the highest unlocked level, whose popup opens by itself.
TEST_F(ScreenTest, ContinueOpensTheMapWithTheHighestUnlockedLevelsPopup) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    user()->unlocks = 4;
    home->btnCallbackJixu(nullptr);
    frames(2);
    LeversMain* map = current<LeversMain>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->_autoShowLeverPlay);
    auto* popup = dynamic_cast<LeverPlayLayer*>(map->getChildByTag(LeversMain::kLevelPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLevel(), 4);
}

// The option buttons fold out from (0, 0) to their places and back, in 0.2 s each way,
// with the slide-out sound first and the slide-in sound next.
TEST_F(ScreenTest, TheOptionButtonsFoldOutAndBackWithTheirSounds) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    const engine::Vec2 targets[] = {{100, 200}, {180, 260}};
    std::vector<engine::ui::Button*> buttons;
    for (const engine::Vec2& target : targets) {
        engine::ui::Button* button = engine::ui::Button::create();
        button->setVisible(false);
        button->setTouchEnabled(false);
        home->addChild(button, 4);
        home->addOptionButton(button, target);
        buttons.push_back(button);
    }
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->clearCalls();

    home->btnCallbackOption(nullptr);
    seconds(0.1);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(buttons[i]->isVisible());
        EXPECT_TRUE(buttons[i]->isTouchEnabled());
        EXPECT_GT(buttons[i]->getScale(), 0);
        EXPECT_LT(buttons[i]->getScale(), 1);
    }
    seconds(0.15);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_FLOAT_EQ(buttons[i]->getPositionX(), targets[i].x);
        EXPECT_FLOAT_EQ(buttons[i]->getPositionY(), targets[i].y);
        EXPECT_FLOAT_EQ(buttons[i]->getScale(), 1);
    }

    home->btnCallbackOption(nullptr);
    seconds(0.1);
    EXPECT_TRUE(buttons[0]->isVisible()); // still shrinking
    seconds(0.15);
    for (engine::ui::Button* button : buttons) {
        EXPECT_FALSE(button->isVisible());
        EXPECT_FALSE(button->isTouchEnabled());
        EXPECT_FLOAT_EQ(button->getPositionX(), 0);
        EXPECT_FLOAT_EQ(button->getPositionY(), 0);
        EXPECT_FLOAT_EQ(button->getScale(), 0);
    }
    std::vector<std::string> sounds;
    for (const auto& call : audio->getCalls("playEffect")) sounds.push_back(call.path);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sounds/main_menu_slide_out.mp3", "sounds/main_menu_slide_in.mp3"}));
}

TEST_F(ScreenTest, TheSoundSwitchTurnsSoundEffectsAndTheProfilesMusicOffAndOn) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    SoundPlayer* sound = SoundPlayer::getInstance();
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());

    home->voiceCallback(nullptr, engine::ui::CheckBox::EventType::UNSELECTED);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(sound->getSoundState());
    EXPECT_FALSE(sound->getEffectState());
    EXPECT_FALSE(user()->getMusicEnabled());

    home->voiceCallback(nullptr, engine::ui::CheckBox::EventType::SELECTED);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusic(), "sounds/bg_home.mp3");
    EXPECT_TRUE(sound->getSoundState());
    EXPECT_TRUE(sound->getEffectState());
    EXPECT_TRUE(user()->getMusicEnabled());
}

// One start screen for the process, kept across frames; the end of the game.
TEST_F(ScreenTest, TheProcessWideStartScreenStaysAndExitGameEndsTheEngine) {
    ASSERT_NE(openHome(), nullptr);
    HomeMain* kept = HomeMain::getInstance();
    ASSERT_NE(kept, nullptr);
    frames(3);
    EXPECT_EQ(HomeMain::getInstance(), kept);
    EXPECT_EQ(kept->Tag(), 1);
    EXPECT_NE(kept->getRoot(), nullptr); // built as a later entry: the title at once

    kept->exitGame();
    frames(2);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

#ifndef GAME_LAUNCH_WITHOUT_JVM
// The Facebook login's answer comes from a Java thread; the screen shows it as a toast.
TEST_F(ScreenTest, TheFacebookLoginToastsItsSuccessOrFailure) {
    using testing_support::JavaSide;
    using testing_support::JavaValue;
    const char* const social = "com/libSocial/SocialManagerNative";
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    struct Case {
        const char* code;
        const char* key;
    } cases[] = {{"1", "fb_login_success"}, {"2", "fb_login_failed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        JavaSide::clearJournal();
        home->btnFBLoginCallback(nullptr);
        EXPECT_EQ(JavaSide::journalTexts(social), std::vector<std::string>{"login(3)"});
        ASSERT_TRUE(JavaSide::callOnJavaThread(social, "nativeOnLoginResult", "(ILjava/util/HashMap;)V",
                                               {JavaValue::integer(3), JavaValue::map({{"retCode", c.code}})}));
        EXPECT_EQ(JavaSide::joinJavaThreads(), "");
        const std::string expected = Strings::sharedStrings()->getCStringForKey(c.key);
        auto toastShown = [&] {
            for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
                if (dynamic_cast<common::Toast*>(child))
                    for (engine::Node* part : child->getChildren())
                        if (auto* label = dynamic_cast<engine::Label*>(part))
                            if (label->getString() == expected) return true;
            return false;
        };
        EXPECT_TRUE(until([&] {
            std::this_thread::yield();
            return toastShown();
        }, 100000));
        seconds(4); // the toast goes
    }
}
#endif

} // namespace
