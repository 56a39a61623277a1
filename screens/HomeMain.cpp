// The start screen.
#include "screens/HomeMain.h"

#include "core/android/CoreManager.h"
#include "foundation/CUserInfo.h"
#include "foundation/SoundPlayer.h"
#include "foundation/Services.h"
#include "foundation/Strings.h"
#include "foundation/Toast.h"
#include "foundation/UITips.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "core/Thread.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "screens/AboutLayer.h"
#include "screens/DhmLayer.h"
#include "screens/EndLayer.h"
#include "screens/GiftShopFreeLayer.h"
#include "screens/LeversMain.h"
#include "screens/LimitGiftLayer.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenPopups.h"
#include "screens/UIRewardLayer.h"
#include "screens/UIShopLayer.h"
#include "screens/VipGiftLayer.h"
#include "services/ad/ADManager.h"
#include "services/game/EventDataU.h"
#include "services/game/OffersHeler.h"
#include "services/social/SocialManager.h"
#include "services/tj/DataTJManager.h"

namespace {

// The key carries the profile's own suffix, so a suffix of "A" gives "UserAgreementKeyA" and each
// suffix has its own answer. initGUI reads the entry; the start button and the check box write it,
// so all of them must build it here.
std::string agreementKey() {
    return std::string("UserAgreementKey") + CUserInfo::getKEYUSERINFO();
}

void tapSound() {
    Zq_PLAY_EFFECT("sounds/tap.mp3", false);
}

void toast(const char* key) {
    // The text is looked up by key at the time of the call, so callers pass the name of a string
    // and not the words themselves.
    Services::get().callShowToast(Strings::sharedStrings()->getCStringForKey(key), 1);
}

// A popup made by its constructor and its own init(args...), autoreleased; null when init fails.
template <class T, class... Args>
T* made(Args... args) {
    // For example, made<VipGiftLayer>(true) constructs the popup without arguments and then calls
    // init(true). Callers still have to test the result for null before adding it.
    return engine::initOrNull(new T(), [&](T* popup) { return popup->init(args...); });
}

} // namespace

HomeMain* HomeMain::create(bool loggedOutNotice) {
    auto* home = new HomeMain();
    // A failed screen is deleted directly because it has not been handed to the autorelease pool
    // yet. After success the caller must add or retain it before the frame ends.
    if (!home->init(loggedOutNotice)) {
        delete home;
        return nullptr;
    }
    home->autorelease();
    return home;
}

bool HomeMain::init(bool loggedOutNotice) {
    // Stored first, because initGUI reads it and may already run inside this call.
    _loggedOutNotice = loggedOutNotice;
    if (!Layer::init()) return false;
    // A running scene means the game is already under way, so the screen is built at once.
    // Otherwise the start is spread over timers: initWithLoad after 0.1 s, then onFinishLoad 1 s
    // later, which builds the screen.
    if (engine::Director::getInstance()->getRunningScene()) {
        initGUI();
    } else {
        // The first scene of the run: the maker's logo first.
        const std::string logo = "kl_logo_" + std::to_string(OffersHeler::getCurrentLanguage()) + ".png";
        if (engine::Sprite* splash = engine::Sprite::create(logo)) {
            // With the anchor in the lower left corner, position (0, 0) puts that corner of the
            // picture on the corner of the layer.
            splash->setAnchorPoint(engine::Vec2(0, 0));
            splash->setPosition(0, 0);
            addChild(splash, 0, kLogoTag);
        }
        _statusLabel = engine::Label::createWithSystemFont("", "Arial", 20, engine::Size::ZERO,
                                                           engine::TextHAlignment::CENTER);
        _statusLabel->setColor(engine::Color3B(0, 0, 0));
        _statusLabel->setPosition(100, 50);
        addChild(_statusLabel);
        // The short delay gives control back to the main loop, so the logo can be drawn before the
        // sound is set up.
        scheduleOnce([this](float dt) { initWithLoad(dt); }, 0.1f, "initWithLoad");
    }
    // Needed for onKeyReleased, which turns the back key into the exit popup.
    setKeyboardEnabled(true);
    return true;
}

// The channel's sound preference decides; it has none (-1), so the profile's music flag does.
void HomeMain::initWithLoad(float) {
    SoundPlayer* sound = SoundPlayer::getInstance();
    CUserInfo* user = CUserInfo::sharedUserInfo();
    const int preference = OffersHeler::isSoundOn();
    bool on = user->getMusicEnabled();
    // A value of 1 or more switches the sound on and 0 switches it off, and both overwrite the
    // profile's flag so that it agrees. With a negative value neither branch runs and the flag
    // read above stands.
    if (preference >= 1) {
        user->setMusicEnabled(true);
        on = true;
    } else if (preference == 0) {
        user->setMusicEnabled(false);
        on = false;
    }
    // Music and effects are switched as a pair, so one flag governs both.
    if (on) {
        sound->openSound();
        sound->openEffect();
    } else {
        sound->closeSound();
        sound->closeEffect();
    }
    // The sound state is settled before this timer is set, so it is in place when initGUI starts
    // the home music.
    scheduleOnce([this](float dt) { onFinishLoad(dt); }, 1.0f, "onFinishLoad");
}

void HomeMain::onFinishLoad(float) {
    // The first run comes from initWithLoad's timer, and mainLoop can ask for another. With the
    // logo gone this part is skipped, and initGUI ignores a second call once the layout is loaded.
    if (engine::Node* splash = getChildByTag(kLogoTag)) {
        // The ad opens only after the 0.4 s fade has ended and the logo is removed. Building the
        // screen does not wait for this: initGUI is called below in the same step.
        splash->runAction(engine::Sequence::create(engine::FadeOut::create(0.4f), engine::CallFunc::create([this] {
                                                       removeChildByTag(kLogoTag);
                                                       kelvo::ad::ADManager::openAd("home_push");
                                                   }),
                                                   nullptr));
    }
    if (_statusLabel) _statusLabel->setString("");
    initGUI();
}

void HomeMain::initGUI() {
    // _root marks the screen as built; without this test a second call would add the layout and
    // its animations twice. After a failed load _root is still null, so a later call can try
    // again.
    if (_root) return;
    _root = UITips::loadCsbFile("ui/HomeMain.csb");
    if (!_root) return;
    addChild(_root);

    // One node holds the cover, the gift pack and the logo, with the cover at order 1 below the
    // other two at 2.
    engine::Node* anim = engine::Node::create();
    anim->setName("nodeAnim");
    _root->addChild(anim, 2);
    if (auto* cover = ScreenKit::skeleton("armatureSpin/fengmian2_Export/fengmian", 99, "loop", true))
        anim->addChild(cover, 1);

    if (auto* newbie = ScreenKit::find<engine::ui::Button>(_root, "Button_xslb")) {
        newbie->addClickEventListener([this](engine::Ref* sender) { onNewbieCallback(sender); });
        // The button has to be raised before the pack is placed, because the pack's height is
        // worked out from the button's new position.
        newbie->setPositionY(newbie->getPositionY() + 40);
        if (auto* pack = ScreenKit::skeleton("armatureSpin/xinshoulibao/libao2", 99, "loop", true)) {
            pack->setScale(0.9f);
            // The pack sits half the button's scaled height below its position. A button moved
            // from y 300 to 340, 100 high and at scale 1, puts it at 290.
            pack->setPosition(newbie->getPositionX(), newbie->getPositionY() - newbie->getContentSize().height * 0.5f *
                                                                                  newbie->getScaleY());
            anim->addChild(pack, 2);
        }
    }

    if (engine::Sprite* logo = engine::Sprite::create("ui/logo/logo.png")) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        logo->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        logo->setPosition(win.width / 2, win.height / 2);
        // The start angle equals the end of the loop, so the swing has no jump: 3 to -3 degrees in
        // 2 s and back in another 2 s, without end.
        logo->setRotation(3);
        anim->addChild(logo, 2);
        logo->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::RotateTo::create(2, -3), engine::RotateTo::create(2, 3), nullptr)));
    }

    if (auto* fb = ScreenKit::find<engine::ui::Widget>(_root, "Button_FBLink")) {
        // Hidden and also closed to touches, so the button neither shows nor reacts.
        fb->setVisible(false);
        fb->setTouchEnabled(false);
    }
    if (auto* start = ScreenKit::find<engine::ui::Button>(_root, "Button_kaishi")) {
        start->addClickEventListener([this](engine::Ref* sender) { btnCallbackKaishi(sender); });
        start->setScale(0.8f);
    }
    // The slash is a path: the button is looked for inside Panel_User, not directly under the
    // root.
    if (auto* jump = ScreenKit::find<engine::ui::Button>(_root, "Panel_User/Button_JumpUse"))
        jump->addClickEventListener([this](engine::Ref* sender) { btnCallbackUseAgreement(sender); });

    SoundPlayer::getInstance()->playMusic("sounds/bg_home.mp3", true);

    auto* check = ScreenKit::find<engine::ui::CheckBox>(_root, "Panel_User/CheckBox_User");
    if (check) {
        check->addEventListener(
            [this](engine::Ref* sender, engine::ui::CheckBox::EventType type) { userAgreementChangeCallback(sender, type); });
        check->setSelected(true);
        _agreementAccepted = true;
    }
    // The stored answer, false if there is none, replaces the ticked state set just above, and the
    // check box then follows it. The member itself is overruled a few lines further down.
    _agreementAccepted = engine::UserDefault::getInstance()->getBoolForKey(agreementKey(), false);
    if (check) check->setSelected(_agreementAccepted);
    // The agreement panel is hidden: the start button always leads on.
    _agreementAccepted = true;
    if (engine::Node* panel = ScreenKit::findNode(_root, "Panel_User")) panel->setVisible(false);

    // Done last and on the layer itself at order 3, so the notice lies over the finished screen.
    if (_loggedOutNotice) {
        if (engine::Node* notice = ScreenPopups::create("LogoutInfoLayer")) addChild(notice, 3);
    }
}

void HomeMain::btnCallbackKaishi(engine::Ref*) {
    if (!_agreementAccepted) {
        Services::get().callShowToast(Strings::sharedStrings()->getCStringForKey("user_agreement_toast"), 1);
        return;
    }
    EventDataU::onEvent("tap_title", "start");
    // If the map cannot be made, no scene is replaced and the player stays on this screen.
    if (LeversMain* map = LeversMain::create(-1, false, false))
        engine::Director::getInstance()->replaceScene(MainLayer::createScene(map));
    // A tap on start counts as acceptance and is stored under the profile's key, where initGUI
    // finds it the next time.
    engine::UserDefault::getInstance()->setBoolForKey(agreementKey(), true);
}

void HomeMain::onNewbieCallback(engine::Ref*) {
    EventDataU::onEvent("tap_title", "new_gift");
    // Unlike the agreement, this entry has no profile suffix. Without an entry the gift counts as
    // not bought and flag 1 is passed on; after the purchase it is 3.
    const bool bought = engine::UserDefault::getInstance()->getBoolForKey("newbie_gift", false);
    MainLayer::addGiftByCtrlFlag(bought ? 3 : 1, this, 0, 0);
}

void HomeMain::btnCallbackUseAgreement(engine::Ref*) {
    // Taps within one second of the first are dropped, so the agreement is not opened twice. The
    // timer clears the flag, and onEnter clears it too, in case the screen left the stage before
    // the timer fired.
    if (_agreementBusy) return;
    _agreementBusy = true;
    scheduleOnce([this](float) { _agreementBusy = false; }, 1.0f, "agreementBusy");
    kelvo::UserAgreement::open();
}

void HomeMain::userAgreementChangeCallback(engine::Ref*, engine::ui::CheckBox::EventType type) {
    // The member and the stored entry change together, so the choice is still known at the next
    // start.
    _agreementAccepted = type == engine::ui::CheckBox::EventType::SELECTED;
    engine::UserDefault::getInstance()->setBoolForKey(agreementKey(), _agreementAccepted);
}

void HomeMain::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) {
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) addEndLayer();
}

void HomeMain::addEndLayer() {
    // The tag marks an exit popup that is already open; without this test repeated presses of the
    // back key would stack several.
    if (getChildByTag(kExitPopupTag)) return;
    if (EndLayer* exit = EndLayer::create()) addChild(exit, 3, kExitPopupTag);
}

// Kind 1 with value 0: the one-time offer (charge id 0) was delivered.
void HomeMain::handleMessage(int kind, int first, int, void*) {
    if (kind == 1 && first == 0) CUserInfo::sharedUserInfo()->pennyAchive = true;
}

void HomeMain::mainLoop(float elapsed) {
    MainLayer::mainLoop(elapsed);
    // The flag is polled here so that the work is done in the main loop. It is cleared before the
    // call, so each setting of it leads to one onFinishLoad, whose time argument is not used.
    if (_downloadFinished) {
        _downloadFinished = false;
        onFinishLoad(0);
    }
}

void HomeMain::onEnter() {
    MainLayer::onEnter();
    _agreementBusy = false;
    // Opens the "ui_title" entry that onExit closes under the same name, so the two calls have to
    // stay paired.
    kelvo::tj::DataTJManager::startLevel("ui_title");
}

void HomeMain::onExit() {
    _life.end(); // a late login answer finds no screen
    unschedule("checkVideoAd");
    unschedule("checkQQAutoLogin");
    unschedule("checkQQGameLogin");
    MainLayer::onExit();
    kelvo::tj::DataTJManager::finishLevel("ui_title", "");
}

void HomeMain::setGiftBtnEnabled(bool) {}

HomeMain::~HomeMain() {
    // Gives back the reference addOptionButton took for each button.
    for (engine::Node* button : _optionButtons) button->release();
}

void HomeMain::btnCallbackJixu(engine::Ref*) {
    LeversMain* map = LeversMain::create(-1, false, false);
    if (!map) return;
    // Both settings are made before the map gets its scene, so they are in place when it enters
    // the stage. The target is the profile's unlocks value.
    map->_autoShowLeverPlay = true;
    map->setDesireLever(CUserInfo::sharedUserInfo()->unlocks);
    engine::Director::getInstance()->replaceScene(MainLayer::createScene(map));
}

void HomeMain::btnCallbackStore(engine::Ref*) {
    EventDataU::onEventClickBtn(104);
    tapSound();
    if (UIShopLayer* shop = UIShopLayer::create()) addChild(shop, 3);
}

void HomeMain::btnCallbackDhm(engine::Ref*) {
    tapSound();
    // Language 1 opens the DhmLayer box; every other language gets the VipGiftLayer pack from the
    // same button. Each branch reports its own event, even if its popup could not be made.
    if (OffersHeler::getCurrentLanguage() == 1) {
        if (DhmLayer* box = made<DhmLayer>()) addChild(box, 3);
        EventDataU::onEventClickBtn(103);
    } else {
        EventDataU::onEvent("tap_title", "red_gift");
        if (VipGiftLayer* pack = made<VipGiftLayer>(true)) addChild(pack, 3);
    }
}

void HomeMain::btnCallbackFreegem(engine::Ref*) {
    tapSound();
    EventDataU::onEvent("tap_title", "free");
    // The value true makes the box report its video taps as "tap_title".
    if (GiftShopFreeLayer* box = made<GiftShopFreeLayer>(true)) addChild(box, 3);
}

void HomeMain::btnCallbackGift(engine::Ref* sender) {
    tapSound();
    auto* node = dynamic_cast<engine::Node*>(sender);
    // Only a sender named "Button_limit" opens the pack. The cast also turns a null sender, or one
    // that is not a node, into an early return, though the tap sound has already played.
    if (!node || node->getName() != "Button_limit") return;
    if (LimitGiftLayer* pack = made<LimitGiftLayer>(true)) addChild(pack, 3);
    EventDataU::onEvent("tap_title", "purple_gift");
}

void HomeMain::addOptionButton(engine::Node* button, const engine::Vec2& target) {
    if (!button) return;
    // The list keeps its own reference, so a button stays valid even after its parent lets it go.
    // Button and target are pushed together, because btnCallbackOption pairs them by index.
    button->retain();
    _optionButtons.push_back(button);
    _optionTargets.push_back(target);
}

void HomeMain::btnCallbackOption(engine::Ref*) {
    using namespace engine;
    for (size_t i = 0; i < _optionButtons.size(); ++i) {
        Node* button = _optionButtons[i];
        auto* widget = dynamic_cast<ui::Widget*>(button);
        // Drops a slide still under way, so its final callback cannot hide the button in the
        // middle of the new movement.
        button->stopAllActions();
        if (button->isVisible()) {
            button->runAction(Sequence::create(
                Spawn::create(ScaleTo::create(0.2f, 0), MoveTo::create(0.2f, Vec2(0, 0)), nullptr),
                CallFunc::create([button, widget] {
                    // Runs after the 0.2 s of shrinking, so the movement can be seen before the
                    // button vanishes and stops taking touches.
                    button->setVisible(false);
                    if (widget) widget->setTouchEnabled(false);
                }),
                nullptr));
        } else {
            button->setVisible(true);
            if (widget) widget->setTouchEnabled(true);
            // Scale and place are reset first, so the button always grows out of (0, 0) to full
            // size at its own target, wherever an earlier slide had stopped.
            button->setScale(0);
            button->setPosition(0, 0);
            button->runAction(Spawn::create(MoveTo::create(0.2f, _optionTargets[i]), ScaleTo::create(0.2f, 1), nullptr));
        }
    }
    // The flag is read before it is flipped: while it is false the slide-out sound plays, and the
    // next tap then plays the slide-in sound.
    Zq_PLAY_EFFECT(_optionsSlidOut ? "sounds/main_menu_slide_in.mp3" : "sounds/main_menu_slide_out.mp3", false);
    _optionsSlidOut = !_optionsSlidOut;
}

void HomeMain::btnCallbackAbout(engine::Ref*) {
    tapSound();
    if (AboutLayer* about = made<AboutLayer>()) addChild(about, 333);
}

void HomeMain::btnCallbackGengduo(engine::Ref*) {
    tapSound();
}

void HomeMain::voiceCallback(engine::Ref*, engine::ui::CheckBox::EventType type) {
    SoundPlayer* sound = SoundPlayer::getInstance();
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    // Switching on opens the sound first and starts the home track last; switching off pauses the
    // music before closing it. Both store the choice in the profile's flag, which initWithLoad
    // uses when the channel has no preference.
    if (type == engine::ui::CheckBox::EventType::SELECTED) {
        sound->openSound();
        audio->resumeBackgroundMusic();
        sound->openEffect();
        CUserInfo::sharedUserInfo()->setMusicEnabled(true);
        sound->playMusic("sounds/bg_home.mp3", true);
    } else {
        audio->pauseBackgroundMusic();
        sound->closeSound();
        sound->closeEffect();
        CUserInfo::sharedUserInfo()->setMusicEnabled(false);
    }
}

// The answer may come on a Java thread: it touches the screen only on the main thread, and
// only while the screen is on the stage.
void HomeMain::btnFBLoginCallback(engine::Ref*) {
    // onExit ends this life, so the handle expires when the screen leaves the stage and not only
    // when it is freed. It is tested inside the main-thread step, because the screen may go
    // between the answer and that step.
    std::weak_ptr<int> alive = _life.handle();
    kelvo::social::SocialManager::login(kelvo::social::SOCIAL_TYPE_FB,
                                        [this, alive](kelvo::social::SocialRetCode code, std::string) {
                                            kelvo::Thread::runOnAppMainThread([this, alive, code] {
                                                if (alive.expired()) return;
                                                if (code == kelvo::social::SOCIAL_RET_SUCCESS)
                                                    loginFBSuccess();
                                                else
                                                    toast("fb_login_failed");
                                            });
                                        });
}

void HomeMain::loginFBSuccess() {
    // The toast comes before the test of _root, so the player sees it even if the layout was never
    // loaded.
    toast("fb_login_success");
    if (!_root) return;
    if (auto* start = ScreenKit::find<engine::ui::Button>(_root, "Button_Start"))
        start->addClickEventListener([this](engine::Ref* sender) { btnCallbackKaishi(sender); });
    if (auto* fb = ScreenKit::find<engine::ui::Button>(_root, "Button_FBLink"))
        fb->addClickEventListener([this](engine::Ref* sender) { btnFBLoginCallback(sender); });
}

void HomeMain::openAD_MFZS_Finish(kelvo::ad::ADSourceItem*, int result) {
    // Only result 0 leads to the reward; any other value is ignored without a message.
    if (result == 0) successVideoAd();
}

void HomeMain::successVideoAd() {
    // Item and count go to UIRewardLayer. If that layer cannot be made, nothing is shown, but the
    // bonus is still reported to the statistics.
    if (UIRewardLayer* reward = UIRewardLayer::create(E_ITEM_ID(1), 10)) addChild(reward, 22);
    kelvo::tj::DataTJManager::bonus(10, 8);
}

void HomeMain::checkVideoAd(float) {
    // Before the layout is loaded there is no button to look for. Afterwards each call shows or
    // hides it by whether the video is ready at that moment.
    if (!_root) return;
    if (auto* button = ScreenKit::find<engine::ui::Widget>(_root, "Button_FreeGem"))
        button->setVisible(kelvo::ad::ADManager::isAdReady("home_mfzs"));
}

void HomeMain::exitGame() {
    engine::Director::getInstance()->end();
}

HomeMain* HomeMain::getInstance() {
    // Kept for the process: an autoreleased screen would be gone at the end of the frame.
    static HomeMain* home = nullptr;
    if (!home) {
        // A failed create leaves the pointer null, so the next call tries again. After a success
        // each call returns the same screen, held by the extra reference taken here, which is
        // never given back.
        home = HomeMain::create(false);
        if (home) home->retain();
    }
    return home;
}
