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
#include "screens/EndLayer.h"
#include "screens/LeversMain.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenPopups.h"
#include "services/ad/ADManager.h"
#include "services/game/EventDataU.h"
#include "services/game/OffersHeler.h"
#include "services/tj/DataTJManager.h"

namespace {

std::string agreementKey() {
    return std::string("UserAgreementKey") + CUserInfo::getKEYUSERINFO();
}

} // namespace

HomeMain* HomeMain::create(bool loggedOutNotice) {
    auto* home = new HomeMain();
    if (!home->init(loggedOutNotice)) {
        delete home;
        return nullptr;
    }
    home->autorelease();
    return home;
}

bool HomeMain::init(bool loggedOutNotice) {
    _loggedOutNotice = loggedOutNotice;
    if (!Layer::init()) return false;
    if (engine::Director::getInstance()->getRunningScene()) {
        initGUI();
    } else {
        // The first scene of the run: the maker's logo first.
        const std::string logo = "kl_logo_" + std::to_string(OffersHeler::getCurrentLanguage()) + ".png";
        if (engine::Sprite* splash = engine::Sprite::create(logo)) {
            splash->setAnchorPoint(engine::Vec2(0, 0));
            splash->setPosition(0, 0);
            addChild(splash, 0, kLogoTag);
        }
        _statusLabel = engine::Label::createWithSystemFont("", "Arial", 20, engine::Size::ZERO,
                                                           engine::TextHAlignment::CENTER);
        _statusLabel->setColor(engine::Color3B(0, 0, 0));
        _statusLabel->setPosition(100, 50);
        addChild(_statusLabel);
        scheduleOnce([this](float dt) { initWithLoad(dt); }, 0.1f, "initWithLoad");
    }
    setKeyboardEnabled(true);
    return true;
}

// The channel's sound preference decides; it has none (-1), so the profile's music flag does.
void HomeMain::initWithLoad(float) {
    SoundPlayer* sound = SoundPlayer::getInstance();
    CUserInfo* user = CUserInfo::sharedUserInfo();
    const int preference = OffersHeler::isSoundOn();
    bool on = user->getMusicEnabled();
    if (preference >= 1) {
        user->setMusicEnabled(true);
        on = true;
    } else if (preference == 0) {
        user->setMusicEnabled(false);
        on = false;
    }
    if (on) {
        sound->openSound();
        sound->openEffect();
    } else {
        sound->closeSound();
        sound->closeEffect();
    }
    scheduleOnce([this](float dt) { onFinishLoad(dt); }, 1.0f, "onFinishLoad");
}

void HomeMain::onFinishLoad(float) {
    if (engine::Node* splash = getChildByTag(kLogoTag)) {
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
    if (_root) return;
    _root = UITips::loadCsbFile("ui/HomeMain.csb");
    if (!_root) return;
    addChild(_root);

    engine::Node* anim = engine::Node::create();
    anim->setName("nodeAnim");
    _root->addChild(anim, 2);
    if (auto* cover = ScreenKit::skeleton("armatureSpin/fengmian2_Export/fengmian", 99, "loop", true))
        anim->addChild(cover, 1);

    if (auto* newbie = ScreenKit::find<engine::ui::Button>(_root, "Button_xslb")) {
        newbie->addClickEventListener([this](engine::Ref* sender) { onNewbieCallback(sender); });
        newbie->setPositionY(newbie->getPositionY() + 40);
        if (auto* pack = ScreenKit::skeleton("armatureSpin/xinshoulibao/libao2", 99, "loop", true)) {
            pack->setScale(0.9f);
            pack->setPosition(newbie->getPositionX(), newbie->getPositionY() - newbie->getContentSize().height * 0.5f *
                                                                                  newbie->getScaleY());
            anim->addChild(pack, 2);
        }
    }

    if (engine::Sprite* logo = engine::Sprite::create("ui/logo/logo.png")) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        logo->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        logo->setPosition(win.width / 2, win.height / 2);
        logo->setRotation(3);
        anim->addChild(logo, 2);
        logo->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::RotateTo::create(2, -3), engine::RotateTo::create(2, 3), nullptr)));
    }

    if (auto* fb = ScreenKit::find<engine::ui::Widget>(_root, "Button_FBLink")) {
        fb->setVisible(false);
        fb->setTouchEnabled(false);
    }
    if (auto* start = ScreenKit::find<engine::ui::Button>(_root, "Button_kaishi")) {
        start->addClickEventListener([this](engine::Ref* sender) { btnCallbackKaishi(sender); });
        start->setScale(0.8f);
    }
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
    _agreementAccepted = engine::UserDefault::getInstance()->getBoolForKey(agreementKey(), false);
    if (check) check->setSelected(_agreementAccepted);
    // The agreement panel is hidden: the start button always leads on.
    _agreementAccepted = true;
    if (engine::Node* panel = ScreenKit::findNode(_root, "Panel_User")) panel->setVisible(false);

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
    if (LeversMain* map = LeversMain::create(-1, false, false))
        engine::Director::getInstance()->replaceScene(MainLayer::createScene(map));
    engine::UserDefault::getInstance()->setBoolForKey(agreementKey(), true);
}

void HomeMain::onNewbieCallback(engine::Ref*) {
    EventDataU::onEvent("tap_title", "new_gift");
    const bool bought = engine::UserDefault::getInstance()->getBoolForKey("newbie_gift", false);
    MainLayer::addGiftByCtrlFlag(bought ? 3 : 1, this, 0, 0);
}

void HomeMain::btnCallbackUseAgreement(engine::Ref*) {
    if (_agreementBusy) return;
    _agreementBusy = true;
    scheduleOnce([this](float) { _agreementBusy = false; }, 1.0f, "agreementBusy");
    kelvo::UserAgreement::open();
}

void HomeMain::userAgreementChangeCallback(engine::Ref*, engine::ui::CheckBox::EventType type) {
    _agreementAccepted = type == engine::ui::CheckBox::EventType::SELECTED;
    engine::UserDefault::getInstance()->setBoolForKey(agreementKey(), _agreementAccepted);
}

void HomeMain::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) {
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) addEndLayer();
}

void HomeMain::addEndLayer() {
    if (getChildByTag(kExitPopupTag)) return;
    if (EndLayer* exit = EndLayer::create()) addChild(exit, 3, kExitPopupTag);
}

// Kind 1 with value 0: the one-time offer (charge id 0) was delivered.
void HomeMain::handleMessage(int kind, int first, int, void*) {
    if (kind == 1 && first == 0) CUserInfo::sharedUserInfo()->pennyAchive = true;
}

void HomeMain::mainLoop(float elapsed) {
    MainLayer::mainLoop(elapsed);
    if (_downloadFinished) {
        _downloadFinished = false;
        onFinishLoad(0);
    }
}

void HomeMain::onEnter() {
    MainLayer::onEnter();
    _agreementBusy = false;
    kelvo::tj::DataTJManager::startLevel("ui_title");
}

void HomeMain::onExit() {
    unschedule("checkVideoAd");
    MainLayer::onExit();
    kelvo::tj::DataTJManager::finishLevel("ui_title", "");
}

void HomeMain::setGiftBtnEnabled(bool) {}
