// The pre-level popup, and the level-progress look-up every screen uses.
#include "screens/LeverPlayLayer.h"

#include "core/Log.h"
#include "foundation/AllLevelInfo.h"
#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "foundation/SoundPlayer.h"
#include "foundation/UITips.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextAtlas.h"
#include "screens/BoardObjects.h"
#include "screens/LevelScene.h"
#include "screens/LoadingLayer.h"
#include "screens/MapTutorial.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenPopups.h"
#include "screens/ScreenText.h"
#include "screens/UIRewardLayer.h"
#include "screens/UserObjects.h"
#include "services/ad/ADManager.h"
#include "services/game/EventDataU.h"
#include "services/game/OffersHeler.h"
#include "services/share/ShareManager.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Builds the pre-level popup from its layout and runs the start of the level as a chain of steps.
// A play click charges the energy and animates it; then the loading layer covers the screen, the
// preload runs, and the scene is replaced or the charge undone. The rewarded video picks a booster
// and, on success, joins the same chain as if play had been clicked. The steps share the level
// number and the booster map, and callbacks that may come late test a handle of the life token
// before they touch the popup.
constexpr int kLoadingTag = 111;
constexpr int kEnergyShopTag = 104;
constexpr float kCentreX = 322;
// Booster ids the free item is drawn from, picked by position: a remainder of 3 gives id 0, the
// bomb.
const int kFreeBoosters[] = {7, 4, 2, 0, 6};

using engine::Vec2;

} // namespace

LeverPlayLayer* LeverPlayLayer::create(int level, bool flag) {
    auto* layer = new LeverPlayLayer();
    if (!layer->init(level, flag)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LeverPlayLayer::init(int level, bool flag) {
    if (!UIBaseLayer::init()) return false;
    _level = level;
    _flag = flag;
    // Both armature files are registered before use: the first serves the play button's glow and
    // the hand, the second the spark effect in showSpark.
    ScreenKit::addArmatureFile("armature/shousi_UI_tongyong/shousi_UI_tongyong.ExportJson");
    ScreenKit::addArmatureFile("armature/UI_tili/UI_tili.ExportJson");

    _root = UITips::loadCsbFile("ui/YXJM.csb");
    if (!_root) return false;
    addChild(_root);
    UITips::widgetRunOpenAction(_root);

    // The title's own text says where the number goes.
    _title = ScreenKit::findNode(_root, "BitmapLabel_lever");
    if (_title) {
        ScreenText::setText(_title, ScreenText::fillNumber(ScreenText::getText(_title), level));
        if (auto* text = dynamic_cast<engine::ui::Text*>(_title)) text->enableOutline(engine::Color4B(168, 82, 30, 255), 3);
    }

    _playButton = ScreenKit::find<engine::ui::Button>(_root, "Button_play");
    if (_playButton) {
        // The button carries the level number as its user object; onClickPlay takes it from the
        // sender and hands it on to onReplceGameScene.
        _playButton->setUserObject(IntObject::create(level));
        _playButton->addClickEventListener([this](engine::Ref* sender) { onClickPlay(sender); });
        _playButton->runAction(UITips::getNormalBtnAction(1));
        if (auto* glow = ScreenKit::armature("shousi_UI_tongyong", "anniu_guang")) {
            glow->setPosition(_playButton->getPosition());
            // The glow is a sibling of the button, so the two share coordinates; hideFreeItem has
            // to move both to keep them together.
            _root->addChild(glow, 22);
            _playGlow = glow;
        }
    }
    if (auto* close = ScreenKit::find<engine::ui::Button>(_root, "Button_close"))
        close->addClickEventListener([this](engine::Ref* sender) { onClickClose(sender); });

    const LeverItemInfo* record = CLeversInfo::getItemByLever(static_cast<unsigned>(level));
    // A level without a record counts as 0 stars, which hides all three pictures; with 2 stars,
    // the first two show and the third is hidden.
    const int stars = record ? record->star : 0;
    for (int i = 1; i <= 3; ++i)
        if (engine::Node* star = ScreenKit::findNode(_root, "Image_star" + std::to_string(i))) star->setVisible(stars >= i);

    if (auto* energy = ScreenKit::find<engine::ui::TextAtlas>(_root, "LabelFontEnergy"))
        energy->setString(std::to_string(kEnergyPrice));

    if (auto* collects = ScreenKit::find<engine::ui::Widget>(_root, "Image_collects")) buildGoalItems(collects);

    if (auto* fb = ScreenKit::find<engine::ui::Widget>(_root, "Button_FBLink")) {
        fb->setVisible(false);
        fb->setTouchEnabled(false);
    }

    _freeItemButton = ScreenKit::find<engine::ui::Button>(_root, "Button_FreeItem");
    if (_freeItemButton) {
        _freeItemButton->addClickEventListener([this](engine::Ref* sender) { onClickVideoAd(sender); });
        _freeItemButton->runAction(UITips::getNormalBtnAction(1));
    }
    _freeItemAllowed = level >= kFreeItemFromLevel;
    // Below level 11 the test stops at the first condition and the ad is not asked for. From level
    // 11 on, a ready video keeps the button, and tutorial 2001 is shown until it is finished.
    if (!_freeItemAllowed || !kelvo::ad::ADManager::isAdReady("before_item")) {
        hideFreeItem();
    } else if (!MapTutorial::isFinished(2001)) {
        MapTutorial::show(2001, nullptr);
    }
    return true;
}

// No free item: its button goes and play stands in the centre.
void LeverPlayLayer::hideFreeItem() {
    if (_freeItemButton) _freeItemButton->setVisible(false);
    if (_playButton) _playButton->setPositionX(kCentreX);
    if (_playGlow) _playGlow->setPositionX(kCentreX);
}

// The level's goal items by its mode, spread evenly over the width of "Image_collects".
void LeverPlayLayer::buildGoalItems(engine::ui::Widget* collects) {
    BaseLevelInfo* info = AllLevelInfo::getInstance()->getBaseLevelInfoByNum(_level);
    if (!info) return;
    std::vector<std::string> names;
    std::vector<int> counts;
    const int mode = info->getLevelModeType();
    if (mode == LEVEL_MODE_ORDER || mode == LEVEL_MODE_SNAKE) {
        if (auto* order = dynamic_cast<OrderLevelInfo*>(info)) {
            names = order->getTargetTypes();
            counts = order->getTargetCounts();
        }
    } else if (mode == LEVEL_MODE_ICE_CANDY) {
        if (auto* snack = dynamic_cast<SnackLevelInfo*>(info)) {
            names = snack->getTargetTypes();
            counts = snack->getTaskTarget()->getTargetCounts();
        }
    } else if (mode == LEVEL_MODE_BOSS) {
        // Only what is not a fruit: the boss's other damage types, without a count frame.
        if (auto* boss = dynamic_cast<BossLevelInfo*>(info)) {
            for (const std::string& damage : boss->getDamageTypes()) {
                const std::string type = BoardObjects::typeOfName(damage);
                // The part before the first underscore is the type's family, so "fruit_2" would be
                // left out. Without an underscore, find returns npos and the whole name is
                // compared.
                if (type.substr(0, type.find('_')) != "fruit") {
                    names.push_back(damage);
                    // A count of -1 marks a goal without a number; the loop below then skips both
                    // the frame and the label.
                    counts.push_back(-1);
                }
            }
        }
    }
    // Leaving here also keeps the slot width below from being divided by zero.
    if (names.empty()) return;
    const engine::Size size = collects->getContentSize();
    const float slot = size.width / static_cast<float>(names.size());
    const float pictureY = (mode == LEVEL_MODE_BOSS ? size.height / 2 : size.height / 2 + 12) + 8;
    for (size_t i = 0; i < names.size(); ++i) {
        // Pictures stand in the middle of equal slots: with a width of 300 and three names, a slot
        // is 100 wide and the centres are 50, 150 and 250.
        const float x = slot * 0.5f + slot * static_cast<float>(i);
        const int count = i < counts.size() ? counts[i] : 0;
        if (count >= 0) {
            if (auto* frame = engine::Sprite::create("ui/yxjm/YXJM_szkuang.png")) {
                frame->setPosition(x, size.height / 2 - 40);
                collects->addChild(frame, 1);
            }
            // The atlas starts at "/", the character just before "0" in ASCII, so one picture
            // strip supplies both the slash and the digits.
            auto* number = engine::ui::TextAtlas::create("/" + std::to_string(count), "ui/wz/SZ_shuliang.png", 30, 38, "/");
            number->setPosition(Vec2(x, size.height / 2 - 38));
            number->setScale(0.6f);
            collects->addChild(number, 2);
        }
        if (engine::Sprite* picture = BoardObjects::spriteOfName(names[i])) {
            picture->setPosition(x, pictureY);
            picture->setScale(0.9f);
            collects->addChild(picture, 1);
        }
    }
}

// The token ends when the popup leaves the scene, not when it is destroyed, so guarded callbacks
// stop even while something still holds a reference to it.
void LeverPlayLayer::onExit() {
    _life.end(); // a late ad result or timer of this popup does nothing now
    UIBaseLayer::onExit();
}

void LeverPlayLayer::onClickPlay(engine::Ref* sender) {
    if (MapTutorial::isDoing()) MapTutorial::finishShown();
    CUserInfo* user = CUserInfo::sharedUserInfo();
    // Exactly 3 energy is enough and leaves 0. With less, nothing is charged and the popup stays
    // open behind the shop.
    if (user->getEnergys() < static_cast<unsigned>(kEnergyPrice)) {
        MainLayer* screen = MainLayer::getInstance();
        // The tag lookup keeps repeated clicks from stacking several shops on the screen.
        if (screen && !screen->getChildByTag(kEnergyShopTag)) {
            if (engine::Node* shop = ScreenPopups::create("EnergyShopLayer")) screen->addChild(shop, 2, kEnergyShopTag);
        }
        return;
    }
    user->addEnergy(-kEnergyPrice);
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;

    // The energy flies from the top bar into the popup; the level follows.
    button->setTouchEnabled(false);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* spark = engine::Sprite::create("ui/yxjm/sd.png");
    // An empty sprite stands in for a missing picture, because the steps that start the level run
    // as actions on this node.
    if (!spark) spark = engine::Sprite::create();
    spark->setScale(0.8f);
    spark->setPosition(60, win.height - 50);
    addChild(spark);
    auto* path = engine::PointArray::create(3);
    path->addControlPoint(spark->getPosition());
    path->addControlPoint(Vec2(198, 402));
    path->addControlPoint(Vec2(340, 442));
    engine::Ref* levelObject = button->getUserObject();
    // Held until the last callback of the sequence, since the button may drop its user object
    // during the animation. The release there runs whether or not the popup is still alive.
    if (levelObject) levelObject->retain();
    std::weak_ptr<int> alive = _life.handle();
    spark->runAction(engine::ScaleTo::create(1.2f, 1.0f));
    // Runs alongside the scaling: 1.2 s of flight, the effect on arrival, then a 0.4 s pause, so
    // the level step comes about 1.6 s after the click.
    spark->runAction(engine::Sequence::create(
        engine::CardinalSplineTo::create(1.2f, path, 0), engine::CallFunc::create([this, spark] { showSpark(spark); }),
        engine::DelayTime::create(0.4f), engine::CallFunc::create([this, alive, levelObject] {
            if (!alive.expired()) onReplceGameScene(levelObject);
            if (levelObject) levelObject->release();
        }),
        nullptr));
}

void LeverPlayLayer::showSpark(engine::Node*) {
    engine::Node* parent = _root ? _root : this;
    if (auto* spark = ScreenKit::armature("UI_tili", "tili")) {
        // Close to the end of the flight path at (340, 442), so the burst appears where the spark
        // arrives.
        spark->setPosition(340, 440);
        parent->addChild(spark, 33);
    }
    if (auto* stars = ScreenKit::particle("armature/UI_tili/tili/tili_xing.plist")) {
        stars->setPosition(340, 440);
        parent->addChild(stars, 33);
    }
    SoundPlayer::getInstance()->play("sounds/SFX/power_consume.mp3", false);
}

void LeverPlayLayer::onReplceGameScene(engine::Ref* levelObject) {
    _level = IntObject::valueOf(levelObject, _level);
    MainLayer* screen = MainLayer::getInstance();
    auto* loading = new LoadingLayer();
    if (!loading->init()) {
        delete loading;
        loading = nullptr;
    } else {
        loading->autorelease();
    }
    // The loading layer goes on the screen, not on this popup, because hiding the popup in the
    // next step would hide its children too. Its order of 3 puts it above the energy shop's 2.
    if (screen && loading) screen->addChild(loading, 3, kLoadingTag);
    setVisible(false);
    // A delay of 0 still waits for the scheduler, so preloading starts outside the action callback
    // that led here.
    scheduleOnce([this](float dt) { preloadStart(dt); }, 0, "preloadStart");
}

void LeverPlayLayer::preloadStart(float) {
    MainLayer* screen = MainLayer::getInstance();
    auto* loading = screen ? dynamic_cast<LoadingLayer*>(screen->getChildByTag(kLoadingTag)) : nullptr;
    if (!loading) return;
    std::weak_ptr<int> alive = _life.handle();
    // Loading may finish after the popup has gone; the handle is tested first so that startLevel
    // does not run on a dead object.
    loading->preloadGame([this, alive] {
        if (!alive.expired()) startLevel();
    });
}

void LeverPlayLayer::startLevel() {
    const std::map<int, int> boosters = _boosters;
    if (engine::Scene* scene = LevelScene::create(_level, boosters)) {
        engine::Director::getInstance()->replaceScene(scene);
        return;
    }
    // The level could not be built: the popup comes back and the price is returned.
    kelvo::log2("Screens", "level %d did not start", _level);
    if (MainLayer* screen = MainLayer::getInstance()) screen->removeChildByTag(kLoadingTag);
    CUserInfo::sharedUserInfo()->addEnergy(kEnergyPrice);
    setVisible(true);
    // Undoes the lock set by onClickPlay; without this the restored popup could not be played
    // again.
    if (_playButton) _playButton->setTouchEnabled(true);
}

void LeverPlayLayer::onClickClose(engine::Ref*) {
    Zq_PLAY_EFFECT("sounds/tap.mp3", false);
    if (_root) _root->runAction(UITips::getCloseAction());
    // The wait gives the closing action on the root time to play before the popup removes itself.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.37f), engine::RemoveSelf::create(true), nullptr));
}

// One booster, shown first; the video that pays for it opens when the reward popup closes.
void LeverPlayLayer::onClickVideoAd(engine::Ref*) {
    const int booster = kFreeBoosters[lrand48() % 5];
    _boosters.clear();
    _boosters[booster] = 1;
    if (_freeItemButton) {
        _freeItemButton->stopAllActions();
        _freeItemButton->setEnabled(false);
    }
    UIRewardLayer* reward = UIRewardLayer::create(E_ITEM_ID(booster), 1, false);
    if (!reward) return;
    std::weak_ptr<int> alive = _life.handle();
    reward->_closeCallback = [this, alive] {
        if (alive.expired()) return;
        EventDataU::onEventShowAd("before_item");
        engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
        kelvo::ad::ADManager::openAd("before_item", [this, alive](kelvo::ad::ADSourceItem*, int result) {
            // The music resumes before the life test, so it comes back even if the popup closed
            // during the video.
            engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
            if (alive.expired()) return; // the popup has gone: nothing more
            // Any result other than 0 leaves the popup open without starting the level.
            if (result == 0) successVideoAd();
        });
        if (MapTutorial::isDoing()) MapTutorial::finishShown();
    };
    addChild(reward, 222);
}

void LeverPlayLayer::successVideoAd() {
    // The play button is passed as the sender because onClickPlay reads the level from it and
    // locks it. The usual energy price still applies.
    onClickPlay(_playButton);
}

// The share text is asked for on a worker; the share opens when it comes back.
void LeverPlayLayer::onClickWXShare(engine::Ref*) {
    const LeverItemInfo* record = CLeversInfo::getItemByLever(static_cast<unsigned>(_level));
    OffersHeler::getWxShareInfo(_level, record ? record->highest : 0, [](kelvo::share::ShareInfo info) {
        kelvo::share::ShareManager::share(info, [](kelvo::share::ShareRetCode, std::string) {});
    });
}

void LeverPlayLayer::checkVideoAd(float) {
    if (kelvo::ad::ADManager::isAdReady("before_item")) return;
    hideFreeItem();
    // The check goes on while a video is ready and stops itself the first time none is, after the
    // free item has been hidden.
    unschedule("checkVideoAd");
}

void LeverPlayLayer::addHand(float) {
    if (!_root) return;
    auto* hand = ScreenKit::armature("shousi_UI_tongyong", "shouzhi");
    if (!hand) return;
    if (_playButton && _playButton->isVisible())
        hand->setPosition(_playButton->getPosition() + Vec2(104, -27));
    else
        hand->setVisible(false);
    _root->addChild(hand, 22);
}

void LeverPlayLayer::successFBLogin() {
    if (auto* fb = ScreenKit::find<engine::ui::Widget>(_root, "Button_FBLink")) {
        fb->setVisible(false);
        fb->setTouchEnabled(false);
    }
}
