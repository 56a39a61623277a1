// The video gift box: the parcel's animations, the video, the dealt item and its grant
// (see the header).
#include "screens/GiftLayer.h"

#include "foundation/MainLayer.h"
#include "foundation/Services.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/UIHelper.h"
#include "screens/LoginExitLayer.h"
#include "services/ad/ADManager.h"
#include "services/game/OffersHeler.h"
#include "services/tj/DataTJManager.h"


using namespace engine;
using engine::editor::Armature;
using engine::editor::MovementEventType;

namespace {

// The window's centre.
Vec2 centre() {
    // Half of each side of the window, so a window of 720 by 1280 gives (360, 640). The size is
    // asked for on each call, nothing is kept.
    const Size win = Director::getInstance()->getWinSize();
    return Vec2(win.width / 2, win.height / 2);
}

// A "libao" armature playing `movement` at the window's centre, or null.
Armature* parcel(const char* movement) {
    // The "libao" data is registered by init, so this must not be called before that. Each caller
    // checks for null and then goes on without the animation.
    Armature* armature = Armature::create("libao");
    if (!armature) return nullptr;
    armature->getAnimation()->play(movement);
    armature->setPosition(centre());
    return armature;
}


} // namespace

// This number only feeds the label, "*10" for coins and "*1" otherwise. The grant is a separate
// getReward call with -1, so a changed default there needs the same change here.
int GiftLayer::getCountByGiftType(E_ITEM_ID type) {
    return type == ITEM_ID_COIN ? 10 : 1;
}

bool GiftLayer::init() {
    if (!Layer::init()) return false;
    const int language = OffersHeler::getCurrentLanguage();
    editor::ArmatureDataManager* armatures = editor::ArmatureDataManager::getInstance();
    // The language number picks the folder: language 1 reads armature/libao_1/libao.ExportJson.
    // Both files have to be registered before the first Armature::create below.
    armatures->addArmatureFileInfo("armature/libao_" + std::to_string(language) + "/libao.ExportJson");
    armatures->addArmatureFileInfo("armature/shousi_UI_tongyong/shousi_UI_tongyong.ExportJson");

    // First link of the parcel's chain: when "open qian" completes, the handler puts up the
    // shaking parcel and sets _ready. Until then a tap on the open button does nothing.
    if (Armature* opening = parcel("open qian")) {
        opening->getAnimation()->setMovementEventCallFunc(
            [this](Armature* a, MovementEventType type, const std::string& id) { itemMovementEventCallFunc(a, type, id); });
        addChild(opening, 22);
    }
    // Alpha 229 of 255 leaves about a tenth of the screen behind visible. Order -1 keeps the shade
    // under the panel and the parcel.
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 229), win.width, win.height), -1);

    _panel = editor::WidgetReader::getInstance()->widgetFromJsonFile("GUI/Moxipop_Gift_Video_" +
                                                                     std::to_string(language) + ".json");
    // Without its panel the box would have no way out: it is not built.
    if (!_panel) return false;
    addChild(_panel);
    if (auto* close = ui::Helper::seekWidgetByName(_panel, "Button_close"))
        close->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickClose(s, t); });
    _openButton = ui::Helper::seekWidgetByName(_panel, "Button_Open");
    if (_openButton) {
        _openButton->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickOpenGift(s, t); });
        // Button and hand fade in together over 0.33 s. It is _ready, not the opacity, that
        // decides whether a tap counts.
        _openButton->setOpacity(0);
        _openButton->runAction(FadeTo::create(0.33f, 255));
        _hand = Armature::create("shousi_UI_tongyong");
        if (_hand) {
            _hand->getAnimation()->play("shouzhi");
            // The hand is a child of the layer, not of the panel, yet takes the button's position
            // unchanged. That lines up only while the button's parent shares the layer's origin.
            _hand->setPosition(_openButton->getPosition() + Vec2(104, 0));
            _hand->setOpacity(0);
            _hand->runAction(FadeTo::create(0.33f, 255));
            addChild(_hand, 282);
        }
    }
    return true;
}

void GiftLayer::itemMovementEventCallFunc(Armature* armature, MovementEventType type, const std::string&) {
    if (type != MovementEventType::COMPLETE) return;
    if (armature->getParent()) armature->removeFromParent();
    // The tag lets successVideoAd find and remove this parcel later. _ready is set even if the
    // armature could not be made, so the reward does not depend on the picture.
    _parcel = parcel("huang dong");
    if (_parcel) addChild(_parcel, 22, kParcelTag);
    _ready = true;
}

void GiftLayer::onClickOpenGift(Ref*, ui::Widget::TouchEventType event) {
    // The listener hears every touch phase, so only the release counts. _ready stays true while
    // the video runs, which lets the player try again after a video that gave no reward.
    if (event != ui::Widget::TouchEventType::ENDED || !_ready) return;
    SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    // _alive is a member and dies with the box, so the weak pointer tells the callback whether its
    // raw this may still be used. The music is resumed before that test because it needs no box.
    std::weak_ptr<int> alive = _alive;
    kelvo::ad::ADManager::openAd("gift_mfzs", [this, alive](kelvo::ad::ADSourceItem*, int result) {
        SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
        // The box is gone (freed, or closed and off the stage): the result is dropped.
        if (alive.expired() || !isRunning()) return;
        if (result == 0) successVideoAd();
    });
}

void GiftLayer::successVideoAd() {
    if (!_ready) return;
    // One parcel, one reward: a later result finds nothing to open.
    _ready = false;
    if (_openButton) _openButton->setVisible(false);
    // The pointer is cleared because the removal may drop the last reference to the hand.
    if (_hand) {
        _hand->removeFromParent();
        _hand = nullptr;
    }
    if (Node* shaking = getChildByTag(kParcelTag)) shaking->removeFromParent();
    _parcel = nullptr;

    // Dealt once and kept: picture, label and grant all use this one type, so the player gets what
    // is shown.
    const E_ITEM_ID type = OffersHeler::getLotteryRewardType();
    if (Sprite* item = Sprite::create("GUI/rotary/rotary_reward_" + std::to_string(type) + ".png")) {
        item->setPosition(centre() + Vec2(0, 30));
        item->setScale(2.0f);
        addChild(item, 44);
        // The item rises from 30 to 250 above the centre, and only then is the closing layer
        // added. With a centre at y 640 it moves from 670 to 890.
        item->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(0, 220)), CallFunc::create([this] { showClickLayer(); })));
        Label* count = Label::createWithBMFont("GUI/fonts/fontLotteryResult.fnt", "*" + std::to_string(getCountByGiftType(type)));
        count->setPosition(50, 0);
        count->setScale(0.7f);
        item->addChild(count);
    } else {
        // Without a picture there is no action to end, so the closing layer is added at once and
        // the box can still be left.
        showClickLayer();
    }
    // The grant does not wait for the animations, so closing the box early cannot lose the item.
    MainLayer::getReward(type, -1);

    if (Armature* opening = parcel("open hou")) {
        opening->getAnimation()->setMovementEventCallFunc(
            [this](Armature* a, MovementEventType t, const std::string& id) { afterItemMovementEventCallFunc(a, t, id); });
        addChild(opening, 22);
    }
    scheduleOnce([this](float dt) { showStar(dt); }, 0.167f, "showStar");
    kelvo::tj::DataTJManager::bonus(10, 8);
}

void GiftLayer::afterItemMovementEventCallFunc(Armature* armature, MovementEventType type, const std::string&) {
    if (type != MovementEventType::COMPLETE) return;
    if (armature->getParent()) armature->removeFromParent();
    // Last link of the chain: this parcel has no handler and stays until the box goes.
    if (Armature* open = parcel("xunhuan")) addChild(open, 22);
}

void GiftLayer::showStar(float) {
    const Size win = Director::getInstance()->getWinSize();
    // Both effects remove themselves when they finish, so nothing has to keep a pointer to them.
    // They are centred across the window, but their heights are fixed numbers.
    if (auto* ribbons = ParticleSystemQuad::create("armature/libao/plist/caidai0.plist")) {
        ribbons->setAutoRemoveOnFinish(true);
        ribbons->setPosition(win.width / 2, 739);
        ribbons->setScale(2.0f);
        addChild(ribbons, 22);
    }
    if (auto* stars = ParticleSystemQuad::create("armature/libao/plist/star.plist")) {
        stars->setAutoRemoveOnFinish(true);
        stars->setPosition(win.width / 2, 735);
        addChild(stars, 22);
    }
}

void GiftLayer::showClickLayer() {
    // Order 23 lies just above the parcel and the particles at 22 and below the item at 44.
    if (Node* closer = LoginExitLayer::create()) addChild(closer, 23);
}

void GiftLayer::onClickClose(Ref*, ui::Widget::TouchEventType event) {
    if (event != ui::Widget::TouchEventType::ENDED) return;
    Services::get().callPlayEffect("sounds/tap.mp3");
    // The box lives to the end of the frame: the handler belongs to one of its buttons.
    retain();
    if (getParent()) removeFromParent();
    autorelease();
}
