// The level map's top bar: energy with its countdown, coins, cat coins, the store, the back
// button, the feature buttons in two columns, the fold-out, settings and help, and the
// cross-promotion button; refreshed on the profile's change notices, the main-loop
// messages, once a second and by the 2 s video check. Members of LeversMain.
#include "screens/LeversMain.h"

#include "core/android/CoreManager.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigManage.h"
#include "foundation/MainLayer.h"
#include "foundation/MapsLoader.h"
#include "foundation/Services.h"
#include "foundation/SoundPlayer.h"
#include "foundation/Strings.h"
#include "foundation/UITips.h"
#include "foundation/Zq_Tool.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Menu.h"
#include "screens/HomeMain.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenPopups.h"
#include "screens/ScreenText.h"
#include "screens/ThankGivingPackLayer.h"
#include "screens/UIRewardLayer.h"
#include "screens/UserObjects.h"
#include "services/ad/ADManager.h"
#include "services/game/AdManagerExt.h"
#include "services/game/EventDataU.h"
#include "services/game/OffersHeler.h"
#include "services/tj/DataTJManager.h"
#include "services/xyx/MenuItemAD.h"
#include "services/xyx/XYXConfig.h"
#include "services/xyx/XYXManager.h"

namespace {

using engine::ui::Widget;

// Popups are children of the map screen and are found again by these tags. The shop and pack
// handlers look up their tag first, so a second tap closes the popup instead of stacking another
// one.
constexpr int kStoreTag = 100;
constexpr int kCoinShopTag = 101;
constexpr int kEnergyShopTag = 104;
constexpr int kLotteryTag = 107;
constexpr int kSeasonalPackTag = 108;
constexpr int kSignInTag = 106;

void tapSound() {
    Zq_PLAY_EFFECT("sounds/tap.mp3", false);
}

// The taps share one event id, and the label alone tells the buttons apart, so a changed label
// starts a new series in the statistics.
void mapEvent(const char* label) {
    EventDataU::onEvent("tap_map", label);
}

// Forever: rotate to -10, 10, -10, 10 and 0 in 0.1 s steps, then wait 1.5 s.
engine::Action* rocking() {
    using namespace engine;
    // One cycle lasts 5 x 0.1 + 1.5 = 2 s. RotateTo takes absolute angles, so the swing ends
    // upright at 0 and no tilt builds up over the repeats. Each call builds a fresh action because
    // a running action serves a single node.
    return RepeatForever::create(Sequence::create(RotateTo::create(0.1f, -10), RotateTo::create(0.1f, 10),
                                                  RotateTo::create(0.1f, -10), RotateTo::create(0.1f, 10),
                                                  RotateTo::create(0.1f, 0), DelayTime::create(1.5f), nullptr));
}

// Couples the dimmed look with the touch state. refreshEnergy's message path sets the look alone,
// so the two can differ there.
void setBrightAndTouchable(Widget* widget, bool on) {
    if (!widget) return;
    widget->setBright(on);
    widget->setTouchEnabled(on);
}

// Accepts null, so a layout that lacks the node needs no check at the call site.
void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

// A touch handler acts on the touch's end, a click handler on a click.
void LeversMain::bindButton(const char* name, void (LeversMain::*handler)(engine::Ref*), bool touchKind) {
    // A name the layout doesn't contain is skipped silently, so a misspelt name shows up as a
    // button that does nothing. The listeners capture `this` without a guard; the widgets hang
    // below the map in the node tree.
    auto* widget = ScreenKit::find<Widget>(_topBarRoot, name);
    if (!widget) return;
    if (touchKind) {
        // A touch listener also receives the begin, move and cancel phases. The filter on ENDED
        // keeps one press from running the handler several times.
        widget->addTouchEventListener([this, handler](engine::Ref* sender, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) (this->*handler)(sender);
        });
    } else {
        widget->addClickEventListener([this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    }
}

// Order matters here: the widgets are looked up and bound, their visibility is set, the columns
// are filled, then secondChanged, sortButton and openDailySignIn run on the finished bar. The
// float argument of the scheduler is not used.
void LeversMain::onFinishLoad(float) {
    // The columns hold plain pointers to widgets of the previous bar, so they are emptied before
    // that bar is removed.
    _leftColumn.clear();
    _rightColumn.clear();
    removeChildByTag(kTopBarTag); // built once per entry of the stage
    engine::Layer* bar = engine::Layer::create();
    addChild(bar, 1, kTopBarTag);
    _topBarRoot = UITips::loadCsbFile("ui/Moxipop_Float.csb");
    if (!_topBarRoot) return;
    bar->addChild(_topBarRoot);
    CUserInfo* user = CUserInfo::sharedUserInfo();
    ConfigManage* config = ConfigManage::getInstance();

    // Energy.
    _energyButton = ScreenKit::find<Widget>(_topBarRoot, "Button_energy");
    _energyCount = ScreenKit::findNode(_topBarRoot, "EnergyCount");
    _energyTimer = ScreenKit::findNode(_topBarRoot, "BitmapLabel_timer");
    ScreenText::setText(_energyCount, std::to_string(user->getEnergys()));
    bindButton("Button_energy", &LeversMain::onClickAddEnergy, true);
    // At or above the cap there is nothing to buy and nothing to count down, so the button is
    // dimmed, takes no touches, and the count and timer are hidden.
    if (user->getEnergys() >= user->maxEnergys) {
        setBrightAndTouchable(_energyButton, false);
        show(_energyCount, false);
        show(_energyTimer, false);
    }

    // Currencies and the shops.
    _coinButton = ScreenKit::find<Widget>(_topBarRoot, "Button_coin");
    bindButton("Button_coin", &LeversMain::onClickAddCoins, true);
    bindButton("Button_CatCoin", &LeversMain::onClickAddCatCoins, true);
    bindButton("Button_store", &LeversMain::onClickStore, true);
    // The handler is bound, but the button starts both hidden and untouchable; both switches have
    // to be turned back on before a tap can reach onClickThanksGiving.
    if (auto* seasonal = ScreenKit::find<Widget>(_topBarRoot, "Button_ThanksGiving")) {
        bindButton("Button_ThanksGiving", &LeversMain::onClickThanksGiving, true);
        seasonal->setTouchEnabled(false);
        seasonal->setVisible(false);
    }
    _coinLabel = ScreenKit::findNode(_topBarRoot, "BitmapLabel_Coin");
    ScreenText::setText(_coinLabel, std::to_string(user->getCoins()));
    if (auto* gem = ScreenKit::skeleton("armatureSpin/zuanshi_Export/zuanshi", 20, "loop", true)) {
        gem->setPosition(250, 1098);
        addChild(gem, 1);
    }
    _catCoinLabel = ScreenKit::findNode(_topBarRoot, "BitmapLabel_CatCoin");
    ScreenText::setText(_catCoinLabel, std::to_string(user->getCatCoins()));

    // Navigation.
    bindButton("Button_back", &LeversMain::onClickBack, true);
    _vipButton = ScreenKit::find<Widget>(_topBarRoot, "Button_vip");
    bindButton("Button_vip", &LeversMain::onClickVipGift, true);
    bindButton("Button_dailyTask", &LeversMain::onClickDailyTask, false);
    bindButton("Button_Rank", &LeversMain::onClickRank, true);
    bindButton("Button_Login", &LeversMain::onClickLogin, false);
    show(ScreenKit::findNode(_topBarRoot, "Button_Login"),
         config->getLeverUnlock()->isUnlockByType(LEVER_UNLOCK_LOGIN, static_cast<int>(user->unlocks)));
    _leversCopyButton = ScreenKit::find<Widget>(_topBarRoot, "Button_levers_copy");
    bindButton("Button_levers_copy", &LeversMain::onClickLeverCopy, false);

    _taskNoviceButton = ScreenKit::find<Widget>(_topBarRoot, "Button_TaskNovice");
    bindButton("Button_TaskNovice", &LeversMain::onClickTaskNovice, false);
    if (_taskNoviceButton) {
        // The button shows from the moment its feature is unlocked until the last task reward has
        // been taken; the hint on it marks a reward that can be collected now. This has to be
        // settled before sortButton, which gives places by visibility.
        const bool reached = config->getLeverUnlock()->isUnlockByType(LEVER_UNLOCK_TASK_NOVICE, static_cast<int>(user->unlocks));
        _taskNoviceButton->setVisible(reached && !config->getTaskNovice()->isRewardedAll());
        show(ScreenKit::findNode(_taskNoviceButton, "img_hint"), config->getTaskNovice()->isRewardAvailable());
    }

    _starRewardButton = ScreenKit::find<Widget>(_topBarRoot, "Button_xxjl");
    bindButton("Button_xxjl", &LeversMain::onClickLevelStart, false);
    if (_starRewardButton) {
        if (auto* sparkle = ScreenKit::particle("particle/clicktip/zjm.plist")) {
            // The sparkle is a child of the button, so half the button's size puts it in the
            // centre, and it moves and hides together with the button. Auto-removal is off so that
            // the node stays after its particles run out.
            const engine::Size size = _starRewardButton->getContentSize();
            sparkle->setPosition(size.width / 2, size.height / 2);
            sparkle->setAutoRemoveOnFinish(false);
            _starRewardButton->addChild(sparkle, 2, "lizi");
        }
    }

    // The fold-out: the next tap moves it up to y 30.
    _foldOut = ScreenKit::find<Widget>(_topBarRoot, "fj");
    if (_foldOut) _foldOut->setUserObject(IntObject::create(1));
    bindButton("Button_fj", &LeversMain::onClickFuncitonTap, false);
    bindButton("Button_sz", &LeversMain::onClickSetting, false);
    bindButton("Button_bb", &LeversMain::onClickBag, false);
    bindButton("Button_bz", &LeversMain::onClickHelp, false);

    // Cross-promotion, when its list is loaded.
    _promotionButton = nullptr;
    // The promotion button stays null unless the list is loaded and the item could be created.
    // sortButton reads that pointer to decide where the left column starts.
    kelvo::XYXConfig* promotion = kelvo::XYXManager::getInstance()->getConfig();
    if (promotion && promotion->isLoaded()) {
        if (MenuItemAD* item = MenuItemAD::create(promotion)) {
            engine::Menu* menu = engine::Menu::create(item, nullptr);
            // With the menu at the origin, the item's position below is in screen coordinates.
            menu->setPosition(0, 0);
            addChild(menu);
            item->setPosition(55, 1000);
            item->runAction(rocking());
            _promotionButton = item;
        }
    }

    _freeGemButton = ScreenKit::find<Widget>(_topBarRoot, "Button_FreeGem");
    bindButton("Button_FreeGem", &LeversMain::onClickFreeGem, true);
    if (_freeGemButton) {
        // Hidden until checkVideoAd finds a video ready; the rocking action is attached now and
        // needs no restart when the button appears.
        _freeGemButton->setVisible(false);
        _freeGemButton->runAction(rocking());
    }

    _activityButton = ScreenKit::find<Widget>(_topBarRoot, "Button_Activity");
    // Without an activity address the button would lead nowhere. Hidden, it also gives up its
    // place in the left column.
    if (_activityButton && kelvo::activity::getUrl().empty()) {
        _activityButton->setTouchEnabled(false);
        _activityButton->setVisible(false);
    }

    _rotaryButton = ScreenKit::find<Widget>(_topBarRoot, "Button_Rotary");
    if (auto* rotary = dynamic_cast<engine::ui::Button*>(_rotaryButton)) {
        // For a language value other than 0 the same picture replaces the normal, pressed and
        // disabled textures.
        if (OffersHeler::getCurrentLanguage() != 0)
            rotary->loadTextures("GUI/lever/level_rotary_free.png", "GUI/lever/level_rotary_free.png",
                                 "GUI/lever/level_rotary_free.png");
        rotary->setVisible(true);
    }
    bindButton("Button_Rotary", &LeversMain::onClickRotary, true);

    _freeEnergyButton = ScreenKit::find<Widget>(_topBarRoot, "Button_freeEnergy");
    if (_freeEnergyButton) {
        // The handler is bound only while the free energy is not yet redeemed and there is a time
        // window to show; otherwise both kinds of listener are cleared. The button is hidden in
        // either case.
        if (!user->freegetRedeemed && !OffersHeler::getTimesegment().empty()) {
            bindButton("Button_freeEnergy", &LeversMain::onClickFreegetEnergy, true);
        } else {
            _freeEnergyButton->addTouchEventListener(nullptr);
            _freeEnergyButton->addClickEventListener(nullptr);
        }
        _freeEnergyButton->setVisible(false);
    }

    _fullEnergyPanel = ScreenKit::findNode(_topBarRoot, "Bg_FullEnergyTime");
    _fullEnergyTimer = ScreenKit::findNode(_fullEnergyPanel, "LabelTimerFullEnergy");
    show(_fullEnergyPanel, false);
    // The gift countdown sits inside the novice-task button, so it moves and hides with it.
    // placeColumn leaves extra room below the button while this panel is visible.
    _taskGiftPanel = ScreenKit::findNode(_taskNoviceButton, "Bg_TaskGiftTime");
    _taskGiftTimer = ScreenKit::findNode(_taskGiftPanel, "LabelTimerTask");
    show(_taskGiftPanel, false);

    // The keys give the order from top to bottom, whatever the order of these lines. They must run
    // from 1 without gaps, because placeColumn walks from 1 to the column's size; a null widget
    // may hold a key and is skipped.
    _leftColumn[1] = _activityButton;
    _leftColumn[2] = _taskNoviceButton;
    _leftColumn[4] = _starRewardButton;
    _leftColumn[3] = _leversCopyButton;
    _rightSecondButton = ScreenKit::find<Widget>(_topBarRoot, "Button_xxjl_0");
    _rightColumn[1] = _rotaryButton;
    _rightColumn[2] = _rightSecondButton;
    _rightColumn[3] = _freeGemButton;

    // These stay hidden for the life of the map.
    show(_vipButton, false);
    show(_leversCopyButton, false);
    show(_rightSecondButton, false);

    // secondChanged comes first because it shows or hides the gift panel, whose visibility
    // sortButton needs for the spacing. The argument 1 has no effect.
    secondChanged(1);
    sortButton();
    openDailySignIn();
}

// The daily sign-in opens by itself on the first qualifying entry of a local day.
void LeversMain::openDailySignIn() {
    CUserInfo* user = CUserInfo::sharedUserInfo();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The profile's key is part of the name, so players sharing a device have separate dates.
    const std::string dateKey = std::string("LAST_PLAY_TIME_DATE_KEY") + CUserInfo::getKEYUSERINFO();
    const std::string today = Zq_Tool::sharedTool()->getDate();
    // Due means: not signed in yet, not opened on today's date, not a first play, the sign-in
    // feature unlocked, and no new level waiting to be presented. The first-play flag defaults to
    // true, so a profile without a stored value doesn't qualify.
    const bool due = !user->getLogined() && store->getStringForKey(dateKey, "") != today &&
                     !store->getBoolForKey(std::string("FirstPlayGame") + CUserInfo::getKEYUSERINFO(), true) &&
                     ConfigManage::getInstance()->getLeverUnlock()->isUnlockByType(LEVER_UNLOCK_LOGIN,
                                                                                    static_cast<int>(user->unlocks)) &&
                     !user->getIsUnlockNewLever();
    if (!due) return;
    // The automatic pre-level popup has precedence. In that case the date is not stored, so a
    // later entry on the same day can still open the sign-in.
    if (!getChildByTag(kSignInTag) && !_autoShowLeverPlay) {
        if (engine::Node* signIn = ScreenPopups::create("LoginLayer")) {
            // The date is stored once the popup exists; if creating it fails, the day stays open
            // for another try.
            store->setStringForKey(dateKey, today);
            addChild(signIn, 555, kSignInTag);
        }
    } else {
        removeChildByTag(kSignInTag);
    }
}

// Two ways to refresh: the profile's change notice sets look, touch and visibility in both
// directions, while the main-loop messages update the count and handle the full case alone.
void LeversMain::refreshEnergy(bool fromMessage) {
    CUserInfo* user = CUserInfo::sharedUserInfo();
    const bool full = user->getEnergys() >= user->maxEnergys;
    if (fromMessage) {
        // Messages 2 and 3: the count, and the dimmed look at the cap.
        if (!_energyButton) return;
        ScreenText::setText(_energyCount, std::to_string(user->getEnergys()));
        if (full) {
            // Only the look changes here, not the touch state. If the button was touchable before,
            // a tap still reaches onClickAddEnergy, which answers with the "energy_full" toast.
            _energyButton->setBright(false);
            show(_energyCount, false);
            show(_energyTimer, false);
        }
        return;
    }
    // Unlike the message path, this also undoes the full state: once energy drops below the cap,
    // the button lights up, takes touches again, and the count and timer return.
    setBrightAndTouchable(_energyButton, !full);
    show(_energyCount, !full);
    show(_energyTimer, !full);
    if (!full) ScreenText::setText(_energyCount, std::to_string(user->getEnergys()));
}

// The object is ignored and the amount is read from the profile, which is why handleMessage can
// pass null and why a repeated notice gives the same label.
void LeversMain::coinChange(engine::Ref*) {
    ScreenText::setText(_coinLabel, std::to_string(CUserInfo::sharedUserInfo()->getCoins()));
}

void LeversMain::catCoinChange(engine::Ref*) {
    ScreenText::setText(_catCoinLabel, std::to_string(CUserInfo::sharedUserInfo()->getCatCoins()));
}

void LeversMain::energyChange(engine::Ref*) {
    refreshEnergy(false);
}

// The messages carry no values used here; each case reads the current state again from the profile
// or the task list. Kinds without a case are ignored.
void LeversMain::handleMessage(int kind, int, int, void*) {
    switch (kind) {
    case 1:
        coinChange(nullptr);
        break;
    case 2:
    case 3:
        refreshEnergy(true);
        break;
    case 4:
        // Retires the free-energy button: it is hidden and loses both listener kinds, so it stays
        // dead even if something shows it again before the bar is rebuilt.
        if (_freeEnergyButton) {
            _freeEnergyButton->setVisible(false);
            _freeEnergyButton->addTouchEventListener(nullptr);
            _freeEnergyButton->addClickEventListener(nullptr);
        }
        refreshEnergy(true);
        break;
    case 5:
        if (engine::Node* hint = ScreenKit::findNode(_taskNoviceButton, "img_hint"))
            hint->setVisible(ConfigManage::getInstance()->getTaskNovice()->isRewardAvailable());
        break;
    default:
        break;
    }
}

// The countdowns are read from the profile on each call and not counted here, so the seconds
// argument isn't needed and a late tick causes no drift. onFinishLoad calls it once so that the
// labels are right before the first tick.
void LeversMain::secondChanged(int) {
    CUserInfo* user = CUserInfo::sharedUserInfo();
    if (_energyTimer) {
        ScreenText::setText(_energyTimer, ScreenText::clock(user->energySeconds, false));
        // This checks the energy itself, not the remaining seconds, so the timer is hidden at the
        // cap whatever value energySeconds holds.
        _energyTimer->setVisible(user->getEnergys() < user->maxEnergys);
    }
    const bool unlimited = user->getOneDayFullEnergy();
    show(_fullEnergyPanel, unlimited);
    if (unlimited) ScreenText::setText(_fullEnergyTimer, ScreenText::clock(user->getSecondFullEnergyLeft(), true));
    const bool noviceGift = user->getTaskNoviceGift();
    show(_taskGiftPanel, noviceGift);
    if (noviceGift) ScreenText::setText(_taskGiftTimer, ScreenText::clock(user->getSecondTaskGift(), true));
}

// The free-gem button is visible and touchable exactly when a video is ready, so a tap doesn't
// meet an empty ad slot that this check already knew about.
void LeversMain::checkVideoAd(float) {
    const bool ready = AdManagerExt::isVideoReady("home_mfzs");
    if (_freeGemButton) {
        _freeGemButton->setVisible(ready);
        _freeGemButton->setTouchEnabled(ready);
    }
    // Showing or hiding the button changes who has a place in the right column. The columns are
    // laid out again on a change of readiness, not on each check.
    if (ready != _videoReadySeen) {
        _videoReadySeen = ready;
        sortButton();
    }
}

// A visible button takes the next place down; a hidden one is parked below the column.
void LeversMain::placeColumn(const std::map<int, Widget*>& column, float startY, bool withNoviceGap) {
    // Null widgets still count as entries, which affects where hidden buttons are parked but not
    // the places of the visible ones.
    const int entries = static_cast<int>(column.size());
    float y = startY;
    int placed = 0;
    for (int key = 1; key <= entries; ++key) {
        auto it = column.find(key);
        if (it == column.end() || !it->second) continue;
        Widget* button = it->second;
        // Example with the left column from 990, activity and side levels hidden, novice tasks and
        // star reward visible, gift panel showing: activity is parked at 990 - 4 x 120 = 510,
        // novice tasks go to 990, the next place is 990 - 120 - 35 = 835, side levels are parked
        // at 835 - 3 x 120 = 475, and the star reward takes 835.
        if (button->isVisible()) {
            button->setPositionY(y);
            ++placed;
            y -= 120;
            // The gift countdown needs 35 more below its button, or the next button would sit too
            // close to it.
            if (withNoviceGap && button == _taskNoviceButton && _taskGiftPanel && _taskGiftPanel->isVisible()) y -= 35;
        } else {
            button->setPositionY(y - static_cast<float>(entries - placed) * 120);
        }
    }
}

void LeversMain::sortButton() {
    // The promotion button stands at y 1000, so with it the left column starts one 120 step lower,
    // at 870 instead of 990. Call this after a column button's visibility changes, since the
    // places don't follow by themselves.
    placeColumn(_leftColumn, _promotionButton ? 870.0f : 990.0f, true);
    placeColumn(_rightColumn, 1000.0f, false);
}

void LeversMain::onClickAddEnergy(engine::Ref*) {
    mapEvent("life");
    tapSound();
    CUserInfo* user = CUserInfo::sharedUserInfo();
    // Below the cap a tap opens or closes the energy shop; at the cap it gives a toast and opens
    // nothing.
    if (user->getEnergys() < user->maxEnergys) {
        if (getChildByTag(kEnergyShopTag)) {
            removeChildByTag(kEnergyShopTag);
            return;
        }
        if (engine::Node* shop = ScreenPopups::create("EnergyShopLayer")) addChild(shop, 2, kEnergyShopTag);
    } else {
        Services::get().callShowToast(Strings::sharedStrings()->getCStringForKey("energy_full"), 1);
    }
}

void LeversMain::onClickAddCoins(engine::Ref*) {
    tapSound();
    mapEvent("diamond");
    // The tag is shared with the cat-coin shop, so this button also closes that one and the two
    // are not open together through these handlers.
    if (getChildByTag(kCoinShopTag)) {
        removeChildByTag(kCoinShopTag);
        return;
    }
    MainLayer::addGiftByCtrlFlag(2, this, kCoinShopTag, 0);
}

void LeversMain::onClickAddCatCoins(engine::Ref*) {
    // The event is sent after the early return, so closing the shop is not counted, unlike in
    // onClickAddCoins, which reports each tap.
    tapSound();
    if (getChildByTag(kCoinShopTag)) {
        removeChildByTag(kCoinShopTag);
        return;
    }
    PopupRequest request;
    request.arg = 1; // the cat-coin tab
    if (engine::Node* shop = ScreenPopups::create("UIShopLayer", request)) addChild(shop, 3, kCoinShopTag);
    mapEvent("catCoins");
}

void LeversMain::onClickStore(engine::Ref*) {
    mapEvent("shop");
    tapSound();
    if (getChildByTag(kStoreTag)) {
        removeChildByTag(kStoreTag);
        return;
    }
    if (engine::Node* shop = ScreenPopups::create("UIShopLayer")) addChild(shop, 333, kStoreTag);
}

void LeversMain::onClickThanksGiving(engine::Ref*) {
    mapEvent("thanksgiving");
    tapSound();
    if (getChildByTag(kSeasonalPackTag)) {
        removeChildByTag(kSeasonalPackTag);
        return;
    }
    if (ThankGivingPackLayer* pack = ThankGivingPackLayer::create()) addChild(pack, 333, kSeasonalPackTag);
}

// Back to the start screen at once; the "home" ad plays over it.
void LeversMain::onClickBack(engine::Ref*) {
    tapSound();
    mapEvent("retuen");
    engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    // The callback captures nothing, because the map may be gone by the time the ad ends. It
    // resumes the music whatever the result, and counts the ad as shown only for result 0.
    kelvo::ad::ADManager::openAd("home", [](kelvo::ad::ADSourceItem*, int result) {
        engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
        if (result == 0) EventDataU::onEventShowAd("home");
    });
    backToHome();
}

void LeversMain::backToHome() {
    // If init fails, the new screen is deleted and the map simply stays. autorelease comes after
    // that check: once the pool holds the object, a direct delete would free it twice.
    auto* home = new HomeMain();
    if (!home->init(false)) {
        delete home;
        return;
    }
    home->autorelease();
    engine::Director::getInstance()->replaceScene(MainLayer::createScene(home));
}

void LeversMain::onClickVipGift(engine::Ref*) {
    if (engine::Node* gift = ScreenPopups::create("VipGiftLayer")) addChild(gift, 3);
    mapEvent("vip");
}

void LeversMain::onClickDailyTask(engine::Ref*) {
    if (engine::Node* panel = ScreenPopups::create("UIDailyTaskLayer")) addChild(panel, 3);
    mapEvent("dailytask");
}

void LeversMain::onClickRank(engine::Ref*) {}

void LeversMain::showVipGiftLayer(float) {
    MainLayer::addGiftByCtrlFlag(5, this, 0, 0);
}

void LeversMain::onClickMoveToBottom(engine::Ref*) {
    // With true the marker goes to the player's unlocked level, so only the view travels to level
    // 1.
    setcurrentPos(1, true);
}

void LeversMain::onClickMoveToTop(engine::Ref*) {
    setcurrentPos(MapsLoader::sharedLoader()->mapCount(), true);
}

void LeversMain::onClickActivity(engine::Ref*, Widget::TouchEventType type) {
    // This handler takes the touch phase itself, so its signature doesn't fit bindButton and it
    // has to filter for the end of the touch on its own.
    if (type != Widget::TouchEventType::ENDED) return;
    tapSound();
    kelvo::activity::open();
}

void LeversMain::freshCoins(int coins) {
    // Changes the label alone, not the profile; the next coinChange writes the real amount over
    // it.
    ScreenText::setText(_coinLabel, std::to_string(coins));
}

void LeversMain::onClickLogin(engine::Ref*) {
    tapSound();
    mapEvent("signin");
    // A tap opens the sign-in regardless of the stored date and leaves that date alone, so it
    // doesn't use up the automatic opening in openDailySignIn.
    if (engine::Node* signIn = ScreenPopups::create("LoginLayer")) addChild(signIn, 555);
}

void LeversMain::onClickLeverCopy(engine::Ref*) {
    mapEvent("delicious");
    // Once the copy flag is set, the map is replaced by the side-level screen; before that an
    // introduction opens over the map. createScene needs a MainLayer, so if the cast fails the map
    // stays.
    if (CUserInfo::sharedUserInfo()->getCopyDlicPassed()) {
        if (auto* side = dynamic_cast<MainLayer*>(ScreenPopups::create("LeversCopyDlic")))
            engine::Director::getInstance()->replaceScene(MainLayer::createScene(side));
    } else if (engine::Node* intro = ScreenPopups::create("PlayCopyDlicLayer")) {
        addChild(intro, 333);
    }
}

void LeversMain::onClickTaskNovice(engine::Ref*) {
    tapSound();
    if (engine::Node* panel = ScreenPopups::create("UIJnhLayer")) addChild(panel, 2);
    mapEvent("newTask");
}

void LeversMain::onClickLevelStart(engine::Ref*) {
    tapSound();
    if (engine::Node* panel = ScreenPopups::create("UILevelStartLayer")) addChild(panel, 200);
    mapEvent("starAward");
}

// The fold-out moves up to y 30 or down to y -100; taps while it moves are ignored.
void LeversMain::onClickFuncitonTap(engine::Ref*) {
    // The stored state changes only at the end of the move, so a tap in between would read the old
    // state and start a second move in the same direction.
    if (!_foldOut || _foldOut->getNumberOfRunningActions() > 0) return;
    // 1 means the next tap raises the panel, -1 that it lowers it. From 1: up is true, the panel
    // moves to y 30 and -1 is stored; the next tap moves it to -100 and stores 1 again. Without a
    // stored object it counts as lowered.
    const int state = IntObject::valueOf(_foldOut->getUserObject(), 1);
    const bool up = state == 1;
    auto* button = ScreenKit::find<engine::ui::Button>(_topBarRoot, "Button_fj");
    engine::ui::Widget* panel = _foldOut;
    // The state and the button's picture are switched by the last step of the sequence, after the
    // 0.2 s move, so they match where the panel has arrived.
    _foldOut->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, engine::Vec2(_foldOut->getPositionX(), up ? 30.0f : -100.0f)),
        engine::CallFunc::create([panel, button, up] {
            panel->setUserObject(IntObject::create(up ? -1 : 1));
            if (button) button->loadTextureNormal(up ? "ui/gk/AN_zhankai.png" : "ui/gk/AN_zhankai_1.png");
        }),
        nullptr));
}

void LeversMain::onClickSetting(engine::Ref*) {
    tapSound();
    // Opens the same panel as onClickHelp, but sends no tap event.
    if (engine::Node* help = ScreenPopups::create("UIHelpLayer")) addChild(help, 300);
}

void LeversMain::onClickHelp(engine::Ref*) {
    tapSound();
    if (engine::Node* help = ScreenPopups::create("UIHelpLayer")) addChild(help, 300);
    mapEvent("help");
}

void LeversMain::onClickBag(engine::Ref*) {
    tapSound();
    if (engine::Node* bag = ScreenPopups::create("BagLayer")) addChild(bag, 333);
    mapEvent("bag");
}

void LeversMain::onClickFreeGem(engine::Ref*) {
    tapSound();
    engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    // The video can outlast the map, so the callback tests this weak handle before it touches
    // `this`. New code in the callback that uses a member belongs after that test.
    std::weak_ptr<int> alive = _life.handle();
    AdManagerExt::openVideoAd("home_mfzs", [this, alive](kelvo::ad::ADSourceItem*, int result) {
        engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
        // A result other than 0 ends here: the music is back, but there is no reward and no count
        // is reduced.
        if (result != 0) return;
        // Done before the branch, so a finished video is counted whether or not the map still
        // exists.
        AdManagerExt::reduceVideoNum("home_mfzs");
        if (!alive.expired()) {
            successVideoAd();
            return;
        }
        // The map left while the video played: the coins are still the player's.
        MainLayer::getReward(E_ITEM_ID(1), 10);
        // Repeats the bookkeeping of successVideoAd without using the map. The item, the amount of
        // 10 and the counter have to be kept the same in both places.
        CUserInfo* user = CUserInfo::sharedUserInfo();
        user->setVideoPlayCount(user->getVideoPlayCount() - 1);
        kelvo::tj::DataTJManager::bonus(10, 8);
    });
    // Sent for each request, whatever the video's result turns out to be.
    mapEvent("diamond_free");
    EventDataU::onEventShowAd("home_mfzs");
}

void LeversMain::successVideoAd() {
    // On the map the reward goes through a popup with the same item and amount that the callback
    // in onClickFreeGem otherwise gives directly.
    if (UIRewardLayer* reward = UIRewardLayer::create(E_ITEM_ID(1), 10)) addChild(reward, 22);
    CUserInfo* user = CUserInfo::sharedUserInfo();
    user->setVideoPlayCount(user->getVideoPlayCount() - 1);
    kelvo::tj::DataTJManager::bonus(10, 8);
}

void LeversMain::onClickRotary(engine::Ref*) {
    tapSound();
    // An open lottery makes the tap do nothing, instead of closing it as the shop buttons do. The
    // test comes before the event and the ad, so repeated taps trigger neither.
    if (getChildByTag(kLotteryTag)) return;
    mapEvent("wheel");
    // Players with the no-ad flag skip the ad. The lottery doesn't wait for the ad's result and
    // opens in the same call.
    if (!CUserInfo::sharedUserInfo()->getIsNoAd()) kelvo::ad::ADManager::openAd("rotary");
    if (engine::Node* lottery = ScreenPopups::create("LotteryLayer")) addChild(lottery, 2, kLotteryTag);
}

void LeversMain::onClickFreegetEnergy(engine::Ref*) {
    PopupRequest request;
    request.text = OffersHeler::getTimesegment(); // the free-energy time windows
    if (engine::Node* box = ScreenPopups::create("FreegetEnergyLayer", request)) addChild(box, 3);
    mapEvent("freeEnergy");
}
