// The out-of-moves popups: countdown, relive for coins or a video, and the fail.
#include "level/OutMovesLayer.h"

#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "foundation/MainLooper.h"
#include "foundation/SoundPlayer.h"
#include "level/BaseGameLayer.h"
#include "level/LevelAudio.h"
#include "level/LevelUi.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/ui/TextAtlas.h"
#include "services/game/AdManagerExt.h"
#include "services/game/EventDataU.h"

#include <algorithm>

using namespace engine;

namespace {
// Offers a way to play on when the moves run out, while a timer runs. Each layer loads its own
// layout and passes it to the shared button set-up, which starts the timer. A purchase or a
// watched video ends in relive; the close button and the last tick end in onClickClose. The
// handlers stop the timer early, since a tick could otherwise close the popup in the middle of
// their work. The seconds left survive a stop, so a restarted countdown goes on from where it
// stood.
constexpr int kReliveMoves = 5;
// Given to the shop when it is opened, so that onClickBuy can find it again among this popup's
// children.
constexpr int kQuickShopTag = 1992;
// Checking, showing, counting and reporting the video all use this one key, so they refer to the
// same ad position.
const char* const kVideoPosition = "level_fail_mfzs";
} // namespace

int _OutMoves::reliveCostFor(int reliveCount) {
    static const int costs[] = {20, 40, 60, 80, 100};
    // The count is clamped before it becomes an index: 3 reads entry 2 and costs 60, 0 costs 20
    // like the first popup, and 6 or more stays at 100.
    return costs[std::clamp(reliveCount, 1, 5) - 1];
}

int _OutMoves::getReliveCost() const { return reliveCostFor(_level ? _level->getReliveCount() : 1); }

bool _OutMoves::init(BaseGameLayer* level, int) {
    if (!GameStateLayer::init(level, TYPE_OUT_OF_MOVES)) return false;
    // Must be set before setUpButtons runs, because starting the countdown shows this value at
    // once.
    _secondsLeft = 8;
    return true;
}

void _OutMoves::setUpButtons(const char* costLabel, bool countedReadiness) {
    ui::Widget* buy = LevelUi::onClick(_root, "Button_buy", [this](Ref* s) { onClickBuy(s); });
    LevelUi::setText(buy, costLabel, std::to_string(getReliveCost()));
    _reliveButton = LevelUi::onClick(_root, "Button_relive", [this](Ref* s) { onClickFreeRelieve(s); });
    LevelUi::onClick(_root, "Button_close", [this](Ref* s) { onClickClose(s); });
    startCountdown(LevelUi::find<ui::TextAtlas>(_root, "BitmapLabel_countdown"));
    if (Node* circle = LevelUi::find<Node>(_root, "CountDownCircle"))
        circle->runAction(RepeatForever::create(RotateBy::create(1.43f, 360)));
    const bool ready = countedReadiness ? AdManagerExt::isVideoReady(kVideoPosition)
                                        : AdManagerExt::isVideoReady(kVideoPosition, false);
    // One video relive per level: successVideoAd raises this count, which hides the button in the
    // level's later popups.
    const bool show = _level && _level->getVideoReliveCount() < 1 && ready;
    if (_reliveButton) _reliveButton->setVisible(show);
    // With the video button hidden, the buy button stands alone and is moved to x = 320.
    if (!show && buy) buy->setPositionX(320);
}

void _OutMoves::startCountdown(ui::TextAtlas* label) {
    // Kept for tick and for restarts, which write to the same label.
    _countdownLabel = label;
    LevelUi::setText(_countdownLabel, std::to_string(_secondsLeft));
    schedule([this](float dt) { tick(dt); }, 1.0f, "countdown");
    // The handle is kept because stopCountdown needs it to end the sound.
    _countdownSound = Zq_PLAY_EFFECT("sounds/SFX/countdown.mp3", true);
}

// Can be called twice in a row: the handle is reset to -1, so the second call stops no sound. This
// happens when time runs out, as tick and then onClickClose both call it.
void _OutMoves::stopCountdown() {
    unschedule("countdown");
    if (_countdownSound > 0) LevelAudio::stopEffect(_countdownSound);
    _countdownSound = -1;
}

bool _OutMoves::isCounting() const { return isScheduled("countdown"); }

void _OutMoves::tick(float) {
    // Starting from 8, the eighth tick reaches 0 and closes the popup as the close button would.
    --_secondsLeft;
    LevelUi::setText(_countdownLabel, std::to_string(_secondsLeft));
    if (_secondsLeft <= 0) {
        stopCountdown();
        onClickClose(nullptr);
    }
}

void _OutMoves::onClickBuy(Ref*) {
    audio_touch(0);
    // Stopped before the coins are checked, so the time cannot run out behind an open shop.
    stopCountdown();
    const int cost = getReliveCost();
    CUserInfo* profile = CUserInfo::sharedUserInfo();
    if (static_cast<int>(profile->getCoins()) < cost) {
        MainLayer::addGiftByCtrlFlag(2, this, kQuickShopTag, 0);
        ui::TextAtlas* label = _countdownLabel;
        // If a shop was opened, the countdown resumes when it leaves the stage; if none appeared,
        // it resumes at once, or the popup would stand still. whileAlive guards against the shop
        // outliving this popup.
        if (Node* shop = getChildByTag(kQuickShopTag))
            shop->setOnExitCallback(whileAlive([this, label] { startCountdown(label); }));
        else
            startCountdown(label);
        return;
    }
    // Spent through addCoins, so the tasks hear of the spending as of any other.
    profile->addCoins(-cost);
    // The lower balance is saved before the message that grants the moves is posted.
    profile->saveUserInfo();
    relive(cost);
    EventDataU::onEvent(levelEvent(), "resurgence");
}

void _OutMoves::relive(int paid) {
    MainLooper::sharedLooper()->sendMessage(new MainLooper::_Message{MSG_KIND_RELIVE, nullptr, kReliveMoves, paid});
    // Leaves through an action instead of at once, as the callers are still running: onClickBuy
    // calls levelEvent() after this returns.
    runAction(RemoveSelf::create());
}

void _OutMoves::onClickFreeRelieve(Ref*) {
    stopCountdown();
    if (!AdManagerExt::isVideoReady(kVideoPosition, false)) {
        // No video to show: the countdown goes on instead of standing still.
        startCountdown(_countdownLabel);
        return;
    }
    LevelAudio::pauseMusic();
    // Only the success step is tied to this popup's life. Resuming the music and reducing the
    // video count use no member, so they still run if the popup has gone by the time the ad ends.
    AdManagerExt::openVideoAd(kVideoPosition, [alive = whileAlive([this] { successVideoAd(); })](
                                                  kelvo::ad::ADSourceItem*, int result) {
        LevelAudio::resumeMusic();
        // Any result but 0 grants no moves and leaves the video count as it is.
        if (result != 0) return;
        AdManagerExt::reduceVideoNum(kVideoPosition);
        alive();
    });
    EventDataU::onEventShowAd(kVideoPosition);
}

void _OutMoves::successVideoAd() {
    if (_level) _level->setVideoReliveCount(_level->getVideoReliveCount() + 1);
    stopCountdown();
    EventDataU::onEventUse("video_relive", 1, getReliveCost());
    // The price paid is 0 here, which sets a video relive apart from a bought one in the message.
    relive(0);
}

void _OutMoves::checkVideoAd(float) {
    if (_reliveButton) _reliveButton->setVisible(AdManagerExt::isVideoReady(kVideoPosition));
}

// The sender is not used, so tick can pass null.
void _OutMoves::onClickClose(Ref*) {
    EventDataU::onEvent(levelEvent(), "relive_cancel");
    audio_touch(0);
    stopCountdown();
    retain(); // the fail below may come from inside this popup's own timer
    if (_level) _level->showGameFailedLayer();
    removeFromParent();
    release();
}

bool OutMovesLayer::init(BaseGameLayer* level) {
    if (!_OutMoves::init(level, TYPE_OUT_OF_MOVES)) return false;
    // The layout has to be loaded before setUpButtons, which looks up its widgets under _root.
    loadRoot("ui/End.csb");
    setUpButtons("AtlasLabel_34_0", false);
    return true;
}

bool OutMovesBossLayer::init(BaseGameLayer* level) {
    if (!_OutMoves::init(level, TYPE_OUT_OF_MOVES)) return false;
    loadRoot("ui/Moxipop_OutMovesBoss_1.csb");
    setUpButtons("AtlasLabel_34", true);
    _buyButton = LevelUi::find<ui::Widget>(_root, "Button_buy");
    // The boss's hit points come with the boss mode; until then the layout's text stays.
    _hpText = LevelUi::find<ui::Widget>(_root, "BitmapLabel_blood");
    return true;
}
