// The lucky wheel: its panel and entrance, the highlight's steps and the spin's phases, the
// draw, the rewards and the video, the counters of coins and energy, and the helpers the
// wheel keeps but does not call (see the header).
#include "screens/RotaryLayer.h"

#include "foundation/CSVParser.h"
#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "foundation/Services.h"
#include "foundation/Strings.h"
#include "foundation/UITips.h"
#include "foundation/Zq_Tool.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/NotificationCenter.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextAtlas.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/UIHelper.h"
#include "screens/EnergyShopLayer.h"
#include "screens/UIRewardLayer.h"
#include "services/ad/ADManager.h"
#include "services/game/AdManagerExt.h"
#include "services/game/EventDataU.h"
#include "services/game/OffersHeler.h"
#include "services/tj/DataTJManager.h"

#include <cstdio>
#include <cstdlib>

using namespace engine;
using engine::editor::Armature;
using engine::editor::ArmatureDataManager;
using engine::editor::MovementEventType;

namespace {

const char kHandFile[] = "armature/shousi_UI_tongyong/shousi_UI_tongyong.ExportJson";
const char kFireworksFile[] = "armature/UI_zhuanpan_cat_lizi/UI_zhuanpan_cat_lizi.ExportJson";
const char kCatFile[] = "armature/UI_zhuanpan_cat/UI_zhuanpan_cat.ExportJson";
// Row 0 is skipped as a heading, so sector n is described by row n + 1: column 2 holds its count
// and column 3 its share of the draw.
const char kTable[] = "config/LotteryConfig_free.csv";
// One key serves the readiness check, the opening and the count of videos used, so the three speak
// of the same placement.
const char kVideo[] = "rotary_mfzs";
// Used when the cat enters and again when its entrance ends; the fireworks copy the cat's
// position.
const Vec2 kCatPosition(320, 850);

// The statistics bonus of a sector: item, count, price (source 12); null item for none.
struct SectorBonus {
    const char* item;
    int count;
    double price;
};
// Indexed by sector, in step with kSectorItems: moving a sector means moving its entry in both
// tables. Sectors 2, 4, 6 and 7 report no bonus from here.
const SectorBonus kBonuses[RotaryLayer::kSectors] = {
    {"bomb", 1, 48}, {"dyeing", 1, 68}, {nullptr, 0, 0}, {"life", 5, 17},
    {nullptr, 0, 0}, {"hammer", 1, 8},  {nullptr, 0, 0}, {nullptr, 0, 0},
};
// The item id that showReward hands to the reward popup. Sector 6 has -1 because it opens a video
// instead of granting an item.
const int kSectorItems[RotaryLayer::kSectors] = {0, 2, 1, 3, 35, 4, -1, 1};

// The text of a text, bitmap-text or atlas widget; other nodes are left alone.
void setText(Node* node, const std::string& text) {
    // dynamic_cast of a null node gives null, so callers may pass the result of a failed lookup
    // without checking it.
    if (auto* t = dynamic_cast<ui::Text*>(node))
        t->setString(text);
    else if (auto* b = dynamic_cast<ui::TextBMFont*>(node))
        b->setString(text);
    else if (auto* a = dynamic_cast<ui::TextAtlas*>(node))
        a->setString(text);
}

ui::Widget* seek(ui::Widget* root, const std::string& name) {
    // Passing null through lets lookups be chained: if the background is missing, so is the disc,
    // and so are the labels sought inside it.
    return root ? ui::Helper::seekWidgetByName(root, name) : nullptr;
}

// Scale 0.1 to 1.2, 0.95 and 1 (0.2, 0.167, 0.167 s): the entrance of the wheel's parts.
ActionInterval* bounceIn() {
    // Takes 0.534 s in all and ends at exactly scale 1, whatever scale the node started from.
    return Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.167f, 0.95f), ScaleTo::create(0.167f, 1.0f));
}

// The same after a delay and a fade in from nothing.
void enterAfter(Node* node, float delay) {
    if (!node) return;
    // Set at once, not after the delay, or the node would stand at full size until its entrance
    // begins.
    node->setScale(0.1f);
    node->setOpacity(0);
    node->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0.01f, 255), bounceIn()));
}

void playEffect(const char* path) {
    Services::get().callPlayEffect(path);
}

} // namespace

RotaryLayer::RotaryLayer() = default;

// The timers and the observers hold a bare pointer to the wheel, so they are taken off before it
// goes; a later coin or energy message would otherwise reach freed memory.
RotaryLayer::~RotaryLayer() {
    unschedule("secondChanged");
    unschedule("updateStartBtnState");
    NotificationCenter::getInstance()->removeObserver(this, "MSG_CHANGE_COIN");
    NotificationCenter::getInstance()->removeObserver(this, "MSG_CHANGE_ENERGY");
    SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
}

// The user's key is part of the name, so accounts on one device keep separate days and counts.
std::string RotaryLayer::lastPlayTimeKey() {
    return std::string("RotaryLastPlayTime") + CUserInfo::getKEYUSERINFO();
}

std::string RotaryLayer::playCountKey() {
    return std::string("rotaryPlayCount") + CUserInfo::getKEYUSERINFO();
}

// Clears the old rows first, so it can be called again at will; showReward does so before it reads
// the count. Reading stops at the first row the parser doesn't return.
void RotaryLayer::readTable() {
    CSVParser csv(kTable);
    _table.clear();
    for (int r = 0; const CSVParser::Row* row = csv[r]; ++r) _table.push_back(*row);
}

int RotaryLayer::countOfSector(int sector) const {
    // Sector 3 reads row 4, for example. A negative sector, a row past the end or a row with fewer
    // than three columns gives 0, and so does text that isn't a number.
    const size_t row = static_cast<size_t>(sector) + 1;
    if (sector < 0 || row >= _table.size() || _table[row].size() <= 2) return 0;
    return atoi(_table[row][2].c_str());
}

int RotaryLayer::itemOfSector(int sector) {
    return sector >= 0 && sector < kSectors ? kSectorItems[sector] : -1;
}

// Builds the wheel in its waiting state: observers and table first, then the widgets and their
// entrances, then the timers. Widgets missing from the layout are tolerated, except the panel
// itself. The timers come last because their callbacks use the widgets and the spin state set
// above them.
bool RotaryLayer::init() {
    if (!Layer::init()) return false;
    ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo(kHandFile);
    armatures->addArmatureFileInfo(kFireworksFile);
    armatures->addArmatureFileInfo(kCatFile);

    const std::string layout = "GUI/Moxiplay_Rotary_" + std::to_string(OffersHeler::getCurrentLanguage()) + ".json";
    _panel = editor::WidgetReader::getInstance()->widgetFromJsonFile(layout);
    // Without its panel the wheel would have no way out: it is not built.
    if (!_panel) return false;

    NotificationCenter::getInstance()->addObserver(this, &RotaryLayer::coinChange, "MSG_CHANGE_COIN");
    NotificationCenter::getInstance()->addObserver(this, &RotaryLayer::energyChange, "MSG_CHANGE_ENERGY");
    readTable();
    SimpleAudioEngine::getInstance()->stopBackgroundMusic();

    UserDefault* settings = UserDefault::getInstance();
    // Compares today's date with the one onClickStart stored. A user who has never spun has an
    // empty string stored and so normally counts as starting a new day, with the counter at 1.
    if (settings->getStringForKey(lastPlayTimeKey(), "") != Zq_Tool::sharedTool()->getDate()) {
        _newDay = true;
        _spinsCounter = 1;
    } else {
        _newDay = false;
        _spinsCounter = settings->getIntegerForKey(playCountKey(), 1);
    }

    const Size win = Director::getInstance()->getWinSize();
    if (Sprite* back = Sprite::create("GUI/rotary/zp_bj.png")) {
        back->setPosition(win.width / 2, win.height / 2);
        addChild(back, -2);
    }
    // The cat comes 0.2 s later at order -1, between the backdrop at -2 and the panel at 0.
    scheduleOnce([this](float dt) { showCat(dt); }, 0.2f, "showCat");
    addChild(_panel);

    CUserInfo* user = CUserInfo::sharedUserInfo();
    _coinLabel = seek(_panel, "BitmapLabel_currentCoin");
    setText(_coinLabel, std::to_string(user->getCoins()));
    _energyButton = seek(_panel, "Button_currentEnergy");
    if (_energyButton)
        _energyButton->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickAddEnergy(s, t); });
    if (auto* coins = seek(_panel, "Button_currentCoin"))
        coins->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickAddCoins(s, t); });
    _timerLabel = seek(_panel, "BitmapLabel_timer");
    _energyLabel = seek(_panel, "BitmapLabel_currentEnergy");
    setText(_energyLabel, std::to_string(user->getEnergys()));
    // The one-second clock is needed only while energy is still refilling; at the maximum the
    // label, clock and button are put away instead.
    if (user->getEnergys() < user->maxEnergys)
        schedule([this](float dt) { secondChanged(dt); }, 1.0f, "secondChanged");
    else
        hideEnergyCounters();

    _costImage = seek(_panel, "cost_label");
    if (_costImage) {
        // The price is that of the next spin: a counter of 1 asks getCostByCount for 2 and shows
        // "*10". The image holding it is hidden again at the end of init.
        _costLabel = Label::createWithBMFont("GUI/fonts/fontCurrentEnergy.fnt",
                                             "*" + std::to_string(getCostByCount(_spinsCounter + 1)));
        _costLabel->setScale(0.8f);
        _costLabel->setPosition(150, 12);
        if (OffersHeler::getCurrentLanguage() == 0) _costLabel->setPositionX(266);
        _costImage->addChild(_costLabel, 34);
        if (_newDay) _costImage->setVisible(false);
    }

    _startButton = seek(_panel, "Button_Chou");
    if (_startButton) {
        _startButton->setScale(0.1f);
        _startButton->setOpacity(0);
        ui::Widget* start = _startButton;
        // The pulsing action starts from the end of the entrance, because both change the button's
        // scale and would fight if they ran together. That is about 0.94 s after init.
        start->runAction(Sequence::create(DelayTime::create(0.4f), FadeTo::create(0.01f, 255), bounceIn(),
                                          CallFunc::create([this, start] { showBtnAction(start); })));
        _hand = Armature::create("shousi_UI_tongyong");
        if (_hand) {
            _hand->getAnimation()->play("shouzhi");
            if (_startButton->isVisible()) _hand->setPosition(_startButton->getPosition() + Vec2(104, -27));
            // Hidden until setStartActive shows it along with an active button.
            _hand->setVisible(false);
            _panel->addChild(_hand, 2222);
        }
        if (Armature* glow = Armature::create("shousi_UI_tongyong")) {
            glow->getAnimation()->play("anniu_guang");
            const Size size = _startButton->getContentSize();
            glow->setPosition(size.width / 2, size.height / 2);
            _startButton->addChild(glow, 22);
        }
    }

    if (auto* close = seek(_panel, "Button_Close")) {
        // The close and back buttons share one handler, so both obey the lock that openVideo puts
        // on leaving.
        close->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickClose(s, t); });
        enterAfter(close, 0.2f);
    }
    if (auto* back = seek(_panel, "Button_back"))
        back->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickClose(s, t); });

    _bg = seek(_panel, "Bg");
    if (_bg) {
        _bg->setScale(0.1f);
        _bg->runAction(bounceIn());
        _disc = seek(_bg, "Img_Pan");
        for (int sector = 0; sector < kSectors; ++sector)
            setText(seek(_disc, "BitmapLabel_RewardLabel" + std::to_string(sector)),
                    "*" + std::to_string(countOfSector(sector)));
    }
    // Sought inside the disc, which is null without a background; the label is then null too and
    // setText ignores it.
    _videosLeftLabel = seek(_disc, "Video_left_count");
    _arrow = seek(_panel, "Button_Arrow");
    enterAfter(_arrow, 0.2f);

    _light1 = seek(_panel, "Light_1");
    _light2 = seek(_panel, "Light_2");
    // Exactly one of the two lights starts visible. updateLigh swaps their states, so they
    // alternate from then on; starting both alike would stop the blinking.
    if (_light1) _light1->setVisible(false);
    if (_light2) _light2->setVisible(true);
    setLighDt(0.7f);

    // Waiting: the highlight steps by itself.
    _phaseCountdown = 0;
    // With no time left on the step, the first tick moves the highlight at once.
    _stepCountdown = 0;
    _stepInterval = 0.7f;
    _phaseIndex = 0;
    _spinning = false;
    _target = 0;
    _lit = 0;
    schedule([this](float dt) { updateRotary(dt); }, 0.02f, "updateRotary");

    // Called directly because the timer below first fires after 2 s. It then keeps polling, since
    // a video can become ready or unavailable while the wheel is open.
    updateStartBtnState(0);
    schedule([this](float dt) { updateStartBtnState(dt); }, 2.0f, "updateStartBtnState");
    if (_costImage) _costImage->setVisible(false);
    return true;
}

void RotaryLayer::onExit() {
    Layer::onExit();
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kCatFile);
}

// --- The start button ---------------------------------------------------------------------

void RotaryLayer::setStartActive(bool active) {
    if (!_startButton) return;
    _startButton->setBright(active);
    _startButton->setTouchEnabled(active);
    if (active)
        _startButton->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickStart(s, t); });
    if (_hand) _hand->setVisible(active);
}

// Refreshes the count of spins left and the button. The count reaches the player through the
// label; onClickStart checks it again before a spin.
void RotaryLayer::updateStartBtnState(float) {
    const int spins = CUserInfo::sharedUserInfo()->getVideoPlayCount();
    setText(_videosLeftLabel, std::to_string(spins));
    setStartActive(spins > 0);
    // The video's readiness decides the final state.
    setStartActive(AdManagerExt::isVideoReady(kVideo));
}

void RotaryLayer::showBtnAction(Node* node) {
    if (node) node->runAction(UITips::getNormalBtnAction(1));
}

// Takes one spin from the user and starts the wheel. It acts on the end of a touch only, and does
// nothing while a spin is running or when no spins are left.
void RotaryLayer::onClickStart(Ref*, ui::Widget::TouchEventType event) {
    if (event != ui::Widget::TouchEventType::ENDED || _spinning) return;
    CUserInfo* user = CUserInfo::sharedUserInfo();
    if (user->getVideoPlayCount() <= 0) return;
    // Set before the rest so that a second tap can't spend another spin. It stays true through the
    // spin and the reward, until readyRotary clears it.
    _spinning = true;
    UserDefault::getInstance()->setStringForKey(lastPlayTimeKey(), Zq_Tool::sharedTool()->getDate());
    UserDefault::getInstance()->flush();
    user->setVideoPlayCount(user->getVideoPlayCount() - 1);
    // The spent spin is saved before the wheel moves, so leaving halfway doesn't give it back.
    user->saveUserInfo();
    updateStartBtnState(0);
    startRotary();
}

// --- The spin -------------------------------------------------------------------------------

void RotaryLayer::startRotary() {
    EventDataU::onEvent("tap_wheel", "start");
    _phaseCountdown = 0;
    _stepCountdown = 0;
    _phaseIndex = 0;
    _phaseDuration = _phaseDurations[0];
    _stepInterval = _stepIntervals[0];
    _spinning = true;
    // Divides by the largest value lrand48 can return, so the draw lies between 0 and 1 with both
    // ends included.
    _target = getRandomIndexByRandomNum(static_cast<float>(lrand48() / 2147483647.0));
    setLighDt(0.1f);
}

// Turns the shares in column 3 into running sums, the upper bounds of the sectors. With shares
// 0.1, 0.2 and 0.3 in the first three data rows the list begins 0.1, 0.3, 0.6. The heading row
// adds 0, and its zero sum is left out, so entry k belongs to sector k.
std::vector<float> RotaryLayer::thresholds() const {
    std::vector<float> out;
    for (int k = 1; k <= kSectors; ++k) {
        float sum = 0;
        for (int row = 0; row < k && row < static_cast<int>(_table.size()); ++row)
            if (_table[row].size() > 3) sum += static_cast<float>(strtod(_table[row][3].c_str(), nullptr));
        if (sum != 0) out.push_back(sum);
    }
    // The last sector takes whatever the others leave, up to 1. This also means the list is never
    // empty, which the callers rely on when they read its first entry.
    out.push_back(1.0f);
    return out;
}

int RotaryLayer::getRandomIndexByRandomNum(float x) {
    const std::vector<float> t = thresholds();
    log("getRandomIndexByRandomNum:%f", x);
    if (x > 0 && x < t[0]) return 0;
    for (size_t k = 1; k < t.size() && k < static_cast<size_t>(kSectors); ++k)
        if (x > t[k - 1] && x <= t[k]) return static_cast<int>(k);
    return 0;
}

// Two clocks run here: the step clock moves the highlight by one sector, and during a spin the
// phase clock changes the pace. Once phase 3 has run out, the wheel goes on stepping until the
// highlight stands on the target.
void RotaryLayer::updateRotary(float dt) {
    _stepCountdown -= dt;
    if (_stepCountdown <= 0) {
        // The remainder wraps the highlight from the last sector to sector 0.
        _lit = (_lit + 1) % kSectors;
        playEffect("sounds/Wheel_move.mp3");
        // Waiting has a fixed pace of 0.8 s. Phases 0 to 2 have their own paces; phase 3 has none
        // and keeps the last one set.
        if (!_spinning)
            _stepInterval = 0.8f;
        else if (_phaseIndex <= 2)
            _stepInterval = _stepIntervals[_phaseIndex];
        _stepCountdown = _stepInterval;
        updateUIRotary();
    }
    if (!_spinning) return;
    // Phases are timed apart from the steps, so a change of phase shows only at the next step,
    // when a new interval is read.
    _phaseCountdown -= dt;
    if (_phaseCountdown > 0) return;
    if (_phaseIndex < 3) {
        ++_phaseIndex;
        // The index was just raised and can be 3 here, so the durations need an entry more than
        // the three step intervals.
        _phaseDuration = _phaseDurations[_phaseIndex];
        _phaseCountdown = _phaseDuration;
    } else if (_lit == _target) {
        // Pausing comes before the end sound, or that sound would be paused with the ticking.
        SimpleAudioEngine::getInstance()->pauseAllEffects();
        playEffect("sounds/Wheel_end.mp3");
        // Stops the highlight on the target. _spinning stays true, so the start button has no
        // effect until readyRotary runs.
        unschedule("updateRotary");
        scheduleOnce([this](float t) { showReward(t); }, 0.2f, "showReward");
    }
}

// The covers darken the sectors: the lit one is the one whose cover is hidden.
void RotaryLayer::updateUIRotary() {
    for (int sector = 0; sector < kSectors; ++sector)
        if (auto* cover = seek(_panel, "img_cover_" + std::to_string(sector))) cover->setVisible(sector != _lit);
}

// Each pace is scheduled under the same key, so that one timer drives the lights: 0.7 s while
// waiting, 0.1 s during a spin.
void RotaryLayer::setLighDt(float interval) {
    schedule([this](float dt) { updateLigh(dt); }, interval, "updateLigh");
}

void RotaryLayer::updateLigh(float) {
    if (!_light1 || !_light2) return;
    // The first light's state is kept before it is overwritten; without it both lights would end
    // up alike.
    const bool first = _light1->isVisible();
    _light1->setVisible(_light2->isVisible());
    _light2->setVisible(first);
}

// Puts the wheel back to waiting after a result: the spin flag is cleared, the highlight timer
// that updateRotary stopped is started again, and the lights slow down.
void RotaryLayer::readyRotary() {
    _spinning = false;
    _target = kSectors; // never reached while waiting
    schedule([this](float dt) { updateRotary(dt); }, 0.02f, "updateRotary");
    _stepCountdown = 0;
    _phaseCountdown = 0;
    _stepInterval = 0.7f;
    setLighDt(0.7f);
}

void RotaryLayer::closeDrawItem() {
    _spinning = false;
    readyRotary();
}

// --- Rewards and the video ---------------------------------------------------------------------

void RotaryLayer::showReward(float) {
    setLighDt(0.7f);
    readTable();
    if (_target == 6) {
        openVideo();
        return;
    }
    const int count = countOfSector(_target);
    const SectorBonus& bonus = kBonuses[_target];
    if (bonus.item) kelvo::tj::DataTJManager::bonus(bonus.item, bonus.count, bonus.price, 12);
    // The reward popup grants when it opens; the wheel stays stopped while it shows.
    if (UIRewardLayer* reward = UIRewardLayer::create(E_ITEM_ID(itemOfSector(_target)), count)) addChild(reward);
}

// Plays the video for sector 6 with the music paused. A result of 0 counts as watched and earns
// the coins; another result puts the wheel back to waiting with no reward.
void RotaryLayer::openVideo() {
    SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    // Closing is blocked so that the player doesn't leave before the result. The 5 s timer lifts
    // the block even if no result ever comes, or the screen would have no way out.
    _canClose = false;
    scheduleOnce([this](float dt) { forceCanClose(dt); }, 5.0f, "forceCanClose");
    std::weak_ptr<int> alive = _alive;
    AdManagerExt::openVideoAd(kVideo, [this, alive](kelvo::ad::ADSourceItem*, int result) {
        // The music comes back before the check on the wheel, because it belongs to the whole game
        // and must resume even when the wheel is gone. Nothing here touches a member until the
        // weak pointer has been tested.
        SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
        // The wheel is gone (freed, or closed and off the stage): the result is dropped.
        if (alive.expired() || !isRunning()) return;
        _canClose = true;
        if (result == 0) {
            AdManagerExt::reduceVideoNum(kVideo);
            successVideoAd();
        } else {
            closeDrawItem();
        }
    });
}

// Opens the popup for 10 coins at order 22, above the panel, and reports the same 10 to the
// statistics.
void RotaryLayer::successVideoAd() {
    if (UIRewardLayer* reward = UIRewardLayer::create(ITEM_ID_COIN, 10)) addChild(reward, 22);
    kelvo::tj::DataTJManager::bonus(10, 8);
}

void RotaryLayer::forceCanClose(float) {
    _canClose = true;
}

// Leaves the wheel, unless openVideo has locked it. The advertisement is opened after the removal,
// and not for users who have advertisements turned off.
void RotaryLayer::onClickClose(Ref*, ui::Widget::TouchEventType event) {
    if (event != ui::Widget::TouchEventType::ENDED || !_canClose) return;
    playEffect("sounds/tap.mp3");
    // The wheel lives to the end of the frame: this handler belongs to one of its buttons.
    retain();
    // Removal drops the parent's reference and could free the wheel during its own button's
    // callback. The extra retain carries it past that, and autorelease gives it back later.
    if (getParent()) removeFromParent();
    autorelease();
    if (!CUserInfo::sharedUserInfo()->getIsNoAd()) kelvo::ad::ADManager::openAd("rotary_close");
}

// --- Coins and energy -----------------------------------------------------------------------

void RotaryLayer::hideEnergyCounters() {
    if (_energyLabel) _energyLabel->setVisible(false);
    if (_timerLabel) _timerLabel->setVisible(false);
    if (_energyButton) {
        _energyButton->setBright(false);
        _energyButton->setTouchEnabled(false);
    }
}

// Shows the remaining time but doesn't count it down; the seconds are read from the user's data at
// each call. 125 seconds appear as "02:05".
void RotaryLayer::secondChanged(float) {
    const unsigned seconds = CUserInfo::sharedUserInfo()->energySeconds;
    char text[32];
    // Each part padded with zeros to two places.
    snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
    if (_timerLabel) {
        _timerLabel->setVisible(true);
        setText(_timerLabel, text);
    }
}

// Reacts to a change of energy made elsewhere. On reaching the maximum it also stops the clock,
// which would otherwise make the timer label visible again a second later.
void RotaryLayer::energyChange(Ref*) {
    CUserInfo* user = CUserInfo::sharedUserInfo();
    setText(_energyLabel, std::to_string(user->getEnergys()));
    if (user->getEnergys() < user->maxEnergys) return;
    hideEnergyCounters();
    unschedule("secondChanged");
}

void RotaryLayer::coinChange(Ref*) {
    setText(_coinLabel, std::to_string(CUserInfo::sharedUserInfo()->getCoins()));
}

// Opens the energy shop, or closes it if it is already open; with full energy it shows a message
// instead.
void RotaryLayer::onClickAddEnergy(Ref*, ui::Widget::TouchEventType event) {
    if (event != ui::Widget::TouchEventType::ENDED) return;
    playEffect("sounds/tap.mp3");
    CUserInfo* user = CUserInfo::sharedUserInfo();
    if (user->getEnergys() >= user->maxEnergys) {
        Services::get().callShowToast(Strings::sharedStrings()->getCStringForKey("energy_full"), 0);
        return;
    }
    // The tag is how a second tap finds the open shop, so the shop must be added under the same
    // one.
    if (Node* shop = getChildByTag(kEnergyShopTag)) {
        shop->removeFromParent();
        return;
    }
    auto* shop = new EnergyShopLayer();
    // Set before init, so the choice is already in place when the shop builds itself.
    shop->setShowColorBack(true);
    if (!shop->init()) {
        delete shop;
        return;
    }
    shop->autorelease();
    addChild(shop, 2, kEnergyShopTag);
}

void RotaryLayer::onClickAddCoins(Ref*, ui::Widget::TouchEventType event) {
    if (event != ui::Widget::TouchEventType::ENDED) return;
    playEffect("sounds/tap.mp3");
    // Works as a toggle like the energy button: addGiftByCtrlFlag is given the tag by which the
    // next tap looks for the offer.
    if (Node* shop = getChildByTag(kQuickChargeTag)) {
        shop->removeFromParent();
        return;
    }
    MainLayer::addGiftByCtrlFlag(2, this, kQuickChargeTag, 0);
}

// --- The cat ----------------------------------------------------------------------------------

void RotaryLayer::showCat(float) {
    _cat = Armature::create("UI_zhuanpan_cat");
    if (!_cat) return;
    _cat->getAnimation()->play("come");
    // The callback is what moves the cat from "come" to "stand" once the entrance is complete.
    _cat->getAnimation()->setMovementEventCallFunc(
        [this](Armature* a, MovementEventType type, const std::string& id) { itemMovementEventCallFunc(a, type, id); });
    _cat->setPosition(kCatPosition);
    addChild(_cat, -1);
}

void RotaryLayer::itemMovementEventCallFunc(Armature* armature, MovementEventType type, const std::string& movement) {
    // Only the end of "come" matters. The end of "stand" or "cheer" passes through here too and is
    // ignored.
    if (type != MovementEventType::COMPLETE || movement != "come") return;
    armature->getAnimation()->play("stand");
    armature->setPosition(kCatPosition);
}

// The first spin costs nothing, the second 10, the third 15, the fourth 20, the fifth 25 and later
// ones 30. Zero or less is answered with 10, which also keeps the index from going negative.
int RotaryLayer::getCostByCount(int n) {
    if (n <= 0) return 10;
    static const int kCosts[] = {0, 10, 15, 20, 25};
    return n <= 5 ? kCosts[n - 1] : 30;
}

// --- Helpers nothing in the wheel calls -------------------------------------------------------

float RotaryLayer::getRandomAngleByRandomNum(float x) {
    const std::vector<float> t = thresholds();
    if (x > 0 && x < t[0]) {
        const bool flip = lrand48() % 2 == 1;
        const long r = lrand48();
        // Sector 0 lies across the zero mark, so its angle comes from one of two pieces: 337 to
        // 359 or 0 to 21.
        return static_cast<float>(flip ? 337 + r % 23 : r % 22);
    }
    for (size_t k = 1; k < t.size() && k < static_cast<size_t>(kSectors); ++k)
        if (x > t[k - 1] && x < t[k]) return static_cast<float>(22 + 45 * (static_cast<long>(k) - 1) + lrand48() % 45);
    return 0;
}

int RotaryLayer::getRewardTypeByAngle(float angle) {
    // The fraction is dropped and full turns are taken off: 820.7 becomes 820, then 100, which
    // falls between 67.5 and 112.5 and gives 2. A negative remainder matches no range and gives 0.
    const float b = static_cast<float>(static_cast<long>(angle) % 360);
    if ((b >= 0 && b < 22.5f) || (b > 337.5f && b <= 360)) return 0;
    if (b >= 22.5f && b < 67.5f) return 1;
    if (b >= 67.5f && b < 112.5f) return 2;
    if (b >= 112.5f && b < 157.5f) return 1;
    if (b >= 157.5f && b < 202.5f) return 4;
    if (b >= 202.5f && b < 247.5f) return 3;
    if (b >= 247.5f && b < 292.5f) return 35;
    if (b >= 292.5f && b <= 337.5f) return 7;
    return 0;
}

// Starts the cheer a moment later through a timer and returns the wheel to waiting straight away,
// so the cat celebrates while the highlight is already stepping.
void RotaryLayer::cheerCat() {
    playEffect("sounds/Fireworks_01.mp3");
    scheduleOnce([this](float dt) { cheerCatAction(dt); }, 0.01f, "cheerCatAction");
    closeDrawItem();
}

void RotaryLayer::cheerCatAction(float) {
    // The cat exists only after showCat has run and its armature could be created.
    if (!_cat) return;
    _cat->getAnimation()->play("cheer");
    if (Armature* fireworks = Armature::create("UI_zhuanpan_cat_lizi")) {
        fireworks->getAnimation()->play("yanhua");
        // The fireworks remove themselves when their movement completes; without this each cheer
        // would leave a finished armature on the wheel.
        fireworks->getAnimation()->setMovementEventCallFunc(
            [this](Armature* a, MovementEventType type, const std::string& id) {
                itemRemoveMovementEventCallFunc(a, type, id);
            });
        fireworks->setPosition(_cat->getPosition());
        // Order 22 draws them in front of the panel, while the cat stands behind it.
        addChild(fireworks, 22);
    }
}

void RotaryLayer::itemRemoveMovementEventCallFunc(Armature* armature, MovementEventType type, const std::string&) {
    // The parent is checked because the armature may already have been taken off by the time its
    // movement completes.
    if (type == MovementEventType::COMPLETE && armature->getParent()) armature->removeFromParent();
}

void RotaryLayer::changeLight(Node* node) {
    if (!node) return;
    // One round lasts 2 s, a second with each texture, and repeats for as long as the node runs
    // its actions. Nodes that aren't image views go through the same rounds without changing.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([this, node] { changeLightLight(node); }),
                                                           DelayTime::create(1.0f),
                                                           CallFunc::create([this, node] { changeLightDark(node); }),
                                                           DelayTime::create(1.0f))));
}

void RotaryLayer::changeLightLight(Node* node) {
    if (auto* image = dynamic_cast<ui::ImageView*>(node)) image->loadTexture("GUI/rotary/zp_sd_2.png");
}

void RotaryLayer::changeLightDark(Node* node) {
    if (auto* image = dynamic_cast<ui::ImageView*>(node)) image->loadTexture("GUI/rotary/zp_sd_1.png");
}

void RotaryLayer::playLight(Node* node) {
    if (auto* armature = dynamic_cast<Armature*>(node)) armature->getAnimation()->resume();
}

void RotaryLayer::shakeArrow(Node* node) {
    // Swings between 35 and 25 degrees, 0.1 s each way. These are absolute angles, so the swing
    // doesn't drift however long it runs.
    if (node)
        node->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.1f, 35), RotateTo::create(0.1f, 25))));
}

void RotaryLayer::arrowBack(Node*) {}

void RotaryLayer::addHand() {
    if (_hand) _hand->setVisible(true);
}

void RotaryLayer::showFreeBg() {
    if (!_freeBg) return; // the wheel sets no such widget
    _freeBg->setVisible(true);
    // Shrunk before it starts, so the entrance grows from a small size as it does for the
    // background.
    _freeBg->setScale(0.1f);
    _freeBg->runAction(bounceIn());
}
