// The free-coin video box (see the header).
#include "screens/GiftShopFreeLayer.h"

#include "foundation/CUserInfo.h"
#include "foundation/Services.h"
#include "foundation/UITips.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/UIHelper.h"
#include "screens/UIRewardLayer.h"
#include "services/ad/ADManager.h"
#include "services/game/AdManagerExt.h"
#include "services/game/EventDataU.h"
#include "services/game/OffersHeler.h"
#include "services/tj/DataTJManager.h"

using namespace engine;
using engine::editor::Armature;
using engine::editor::ArmatureDataManager;

namespace {
// Readiness, opening and the lowering of the count all use this one name, so they always speak of
// the same ad position.
const char kVideo[] = "home_mfzs";
}

GiftShopFreeLayer::~GiftShopFreeLayer() {
    // The repeating timer's lambda holds a raw this, so it must not outlive the box.
    unschedule("checkVideoAd");
}

std::string GiftShopFreeLayer::leftCountText() {
    const int left = kelvo::ad::ADManager::getVideoLimitOpenNum();
    // A limit of 2 gives "2", and -1 gives "3".
    return left == -1 ? std::string("3") : std::to_string(left);
}

bool GiftShopFreeLayer::init(bool fromTitle) {
    if (!Layer::init()) return false;
    // Kept for onClickGet, which reports the tap as "tap_title" or "tap_map".
    _fromTitle = fromTitle;
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 229), win.width, win.height), -1);
    ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/shousi_UI_tongyong/shousi_UI_tongyong.ExportJson");
    ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/UI_zuanshi/UI_zuanshi.ExportJson");

    const std::string layout = "GUI/Moxipop_Gift_Free_" + std::to_string(OffersHeler::getCurrentLanguage()) + ".json";
    _panel = editor::WidgetReader::getInstance()->widgetFromJsonFile(layout);
    // Without its panel the box would have no way out: it is not built.
    if (!_panel) return false;
    addChild(_panel);

    _getButton = ui::Helper::seekWidgetByName(_panel, "Button_get");
    if (_getButton) {
        _getButton->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickGet(s, t); });
        _getButton->runAction(UITips::getNormalBtnAction(1));
    }
    if (auto* close = ui::Helper::seekWidgetByName(_panel, "Button_close"))
        close->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickClose(s, t); });
    if (Armature* gem = Armature::create("UI_zuanshi")) {
        gem->getAnimation()->play("UI_zuanshi");
        gem->setPosition(220, 563);
        _panel->addChild(gem, 22);
    }
    _leftCountLabel = ui::Helper::seekWidgetByName(_panel, "BitmapLabel_LeftCount");
    // The label is found by name, so it may be missing or of another type; the cast gives null in
    // both cases and the text is left alone.
    if (auto* label = dynamic_cast<ui::TextBMFont*>(_leftCountLabel)) label->setString(leftCountText());
    _hand = Armature::create("shousi_UI_tongyong");
    if (_hand) {
        _hand->getAnimation()->play("shouzhi");
        // Unlike the shade, the hand is a child of the panel, so it shares the coordinates of a
        // button placed directly in it: 104 to the right and 27 down.
        if (_getButton) _hand->setPosition(_getButton->getPosition() + Vec2(104, -27));
        _hand->setVisible(false);
        _panel->addChild(_hand, 22);
    }

    // The video state once now (the hand stays hidden without a video), then every 2 s.
    if (AdManagerExt::isVideoReady(kVideo)) {
        showVideoState(true);
    } else if (_getButton) {
        // The hand was hidden when it was made, so only the button has to be switched off here.
        _getButton->setBright(false);
        _getButton->setTouchEnabled(false);
    }
    schedule([this](float dt) { checkVideoAd(dt); }, 2.0f, "checkVideoAd");
    return true;
}

void GiftShopFreeLayer::showVideoState(bool ready) {
    if (_getButton) {
        // Look and touch change together, so a dull button never starts a video.
        _getButton->setBright(ready);
        _getButton->setTouchEnabled(ready);
    }
    if (_hand) _hand->setVisible(ready);
}

void GiftShopFreeLayer::checkVideoAd(float) {
    showVideoState(AdManagerExt::isVideoReady(kVideo));
}

void GiftShopFreeLayer::onClickGet(Ref*, ui::Widget::TouchEventType event) {
    if (event != ui::Widget::TouchEventType::ENDED) return;
    EventDataU::onEvent(_fromTitle ? "tap_title" : "tap_map", "free_receive");
    SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    // Closing is locked until the video answers or the timer below fires, whichever comes first.
    // Without the timer an answer that never comes would lock the box for good.
    _canClose = false;
    scheduleOnce([this](float dt) { forceCanClose(dt); }, 5.0f, "forceCanClose");
    std::weak_ptr<int> alive = _alive;
    // The lambda copies the weak pointer and resumes the music before it looks at the box. Only
    // after the test does it touch members.
    AdManagerExt::openVideoAd(kVideo, [this, alive](kelvo::ad::ADSourceItem*, int result) {
        SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
        // The box is gone (freed, or closed and off the stage): the result is dropped.
        if (alive.expired() || !isRunning()) return;
        // Set before the result is looked at, so a failed or broken-off video unlocks the close
        // button too.
        _canClose = true;
        if (result != 0) return;
        // Lowered before successVideoAd, because that method reads the number of videos left again
        // for the label.
        AdManagerExt::reduceVideoNum(kVideo);
        successVideoAd();
    });
}

void GiftShopFreeLayer::forceCanClose(float) {
    // Setting the flag again does no harm when the video has already answered.
    _canClose = true;
}

void GiftShopFreeLayer::successVideoAd() {
    CUserInfo* user = CUserInfo::sharedUserInfo();
    // The profile's own count goes down by one, for example from 3 to 2, and is saved before the
    // reward is shown. A crash during the reward layer then cannot bring the video back.
    user->setVideoPlayFreeCount(user->getVideoPlayFreeCount() - 1);
    user->saveUserInfo();
    if (auto* label = dynamic_cast<ui::TextBMFont*>(_leftCountLabel)) label->setString(leftCountText());
    // The 10 coins are handed to UIRewardLayer; this method does not touch the profile's coins
    // itself.
    if (UIRewardLayer* reward = UIRewardLayer::create(ITEM_ID_COIN, 10)) addChild(reward, 22);
    kelvo::tj::DataTJManager::bonus(10, 8);
}

void GiftShopFreeLayer::onClickClose(Ref*, ui::Widget::TouchEventType event) {
    // While _canClose is false the tap is dropped, not remembered: the player has to tap again
    // once the lock is gone.
    if (event != ui::Widget::TouchEventType::ENDED || !_canClose) return;
    Services::get().callPlayEffect("sounds/tap.mp3");
    // The box lives to the end of the frame: the handler belongs to one of its buttons.
    retain();
    if (getParent()) removeFromParent();
    autorelease();
}
