// The slot machine: prices, the weighted draw, the reels' timing and the free video draw.
#include "screens/LotteryLayer.h"

#include "core/Utils.h"
#include "foundation/CSVParser.h"
#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "foundation/UITips.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "screens/LotteryLine.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIRewardLayer.h"
#include "services/game/AdManagerExt.h"
#include "services/game/EventDataU.h"

#include <cstdlib>

using namespace engine;
using W = ScreenWidgets;

namespace {
// Runs one draw from tap to reward. onClickStart takes the coins unless the draw is free, picks
// the prize, starts the three reels and schedules showReward and allActionDown. The prize is fixed
// before anything turns and kept in _prize, which both later steps read. _spinning is raised at
// the tap and lowered in allActionDown, and in between it blocks a second draw and the close
// button. A watched video enters through successVideoAd, which calls the same onClickStart with
// _free raised.
const char kVideo[] = "rotary_mfzs";
const char kCountKey[] = "rotaryPlayCount";
const char kLastPlayKey[] = "RotaryLastPlayTime";
const char kLastFreeKey[] = "RotaryFreeLastPlayTime";
constexpr int kTrack = 20;
constexpr int kGiftTag = 222;
const Vec2 kReelAt[3] = {Vec2(210, 583), Vec2(308, 585), Vec2(416, 580)};
constexpr float kReelDelay[3] = {0, 0.15f, 0.3f};

skeleton::SkeletonAnimation* machine(Node* parent, int z, bool visible) {
    auto* s = skeleton::SkeletonAnimation::createWithJsonFile("armatureSpin/lhj/laohuji.json", "armatureSpin/lhj/laohuji.atlas", 1);
    if (!s || !parent) return s;
    s->setVisible(visible);
    parent->addChild(s, z);
    return s;
}

// Flushes at once, so the date is written out without waiting for a later save.
void storeToday(const char* key) {
    UserDefault::getInstance()->setStringForKey(key, kelvo::utils::getDate());
    UserDefault::getInstance()->flush();
}
} // namespace

// Counts 1 and 2 share a price. The default takes in every count from 5 up, and a negative stored
// count as well, which costs 120.
int LotteryLayer::getLotteryCostByCount(int count) {
    switch (count) {
    case 0:
        return 10;
    case 1:
    case 2:
        return 30;
    case 3:
        return 60;
    case 4:
        return 90;
    default:
        return 120;
    }
}

LotteryLayer::LotteryLayer() {
    setShowColorBack(true);
}

LotteryLayer* LotteryLayer::create() {
    return initOrNull(new LotteryLayer(), [](LotteryLayer* l) { return l->init(); });
}

bool LotteryLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _root = UITips::loadCsbFile("ui/lhj.csb");
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    initUI();
    return true;
}

void LotteryLayer::onExit() {
    _life.end(); // a video that ends after the lottery closed is dropped
    UIBaseLayer::onExit();
}

// The stored play count must be read before changeBtnState, which turns it into the price on the
// button.
void LotteryLayer::initUI() {
    schedule([this](float dt) { checkVideoAd(dt); }, 1.0f, "checkVideoAd");
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    W::onClick(_root, "Button_buy", [this](Ref* sender) { onClickStart(sender); });
    _idle = machine(_root, 17, true);
    if (_idle) _idle->setAnimation(kTrack, "loop", true);
    for (int i = 0; i < 3; ++i) {
        _reels[i] = LotteryLine::create();
        _reels[i]->setScale(0.9f);
        _reels[i]->setPosition(kReelAt[i]);
        if (_root) _root->addChild(_reels[i], 17);
    }
    // The three start animations are drawn around the reels, which sit at 17: the upper one in
    // front at 18, the lower and middle ones behind at 15 and 16. They stay hidden until a draw
    // starts.
    _startUpper = machine(_root, 18, false);
    _startLower = machine(_root, 15, false);
    _startMiddle = machine(_root, 16, false);
    _playCount = UserDefault::getInstance()->getIntegerForKey(kCountKey, 0);
    changeBtnState();
    W::setVisible(_root, "Label_9", false);
    auto* free = W::find<ui::Button>(_root, "Button_relive_0");
    W::onClick(free, [this](Ref* sender) { onClickFreeLottery(sender); });
    W::showEnabled(free, false);
    // Sets the free button and the place of the buy button now, as the scheduled check first runs
    // a second later.
    checkVideoAd(0);
}

void LotteryLayer::changeBtnState() {
    Node* buy = W::findNode(_root, "Button_buy");
    W::setVisible(buy, "Image_29", true);
    W::setVisible(buy, "AtlasLabel_35", true);
    // Shows the price of the next draw, so this has to run after each change of _playCount. With a
    // count of 3 the label reads 60.
    W::setText(buy, "AtlasLabel_35", std::to_string(getLotteryCostByCount(_playCount)));
    W::setVisible(buy, "Image_25", false);
}

void LotteryLayer::checkVideoAd(float) {
    auto* free = W::find<ui::Button>(_root, "Button_relive_0");
    Node* buy = W::findNode(_root, "Button_buy");
    const bool ready = AdManagerExt::isVideoReady(kVideo);
    W::showEnabled(free, ready);
    // With a video ready the buy button moves aside to x 172 to share the row with the free
    // button; without one it stands in the middle of the window.
    if (buy) buy->setPositionX(ready ? 172.f : Director::getInstance()->getWinSize().width / 2);
}

void LotteryLayer::onClickStart(Ref*) {
    if (_spinning) return;
    _spinning = true;
    storeToday(kLastPlayKey);
    if (!_free) {
        // The price is taken from the count before it goes up: the first paid draw finds 0 and
        // costs 10, then the count becomes 1 and the button shows 30.
        const int price = getLotteryCostByCount(_playCount);
        CUserInfo* user = CUserInfo::sharedUserInfo();
        // The purse is checked whatever the stored count says: a short purse never pays.
        if (user->getCoins() < static_cast<unsigned>(price)) {
            // This path schedules no allActionDown, so the lock must be lifted here, or buy and
            // close would stay dead.
            _spinning = false;
            MainLayer::addGiftByCtrlFlag(2, this, kGiftTag, 0);
            return;
        }
        user->addCoins(-price);
        ++_playCount;
        UserDefault::getInstance()->setIntegerForKey(kCountKey, _playCount);
        UserDefault::getInstance()->flush();
        changeBtnState();
    }
    if (_idle) _idle->setVisible(false);
    const std::pair<skeleton::SkeletonAnimation*, const char*> starts[3] = {
        {_startUpper, "start_shang"}, {_startLower, "start_xia"}, {_startMiddle, "start_zhong"}};
    for (const auto& start : starts) {
        if (!start.first) continue;
        start.first->setVisible(true);
        start.first->setAnimation(kTrack, start.second, false);
    }
    // lrand48 gives 0 to 2147483647, so the quotient covers 0 to 1 with both ends possible. The
    // draw comes before the reels start because each of them needs the prize.
    _prize = getRandomIndexByRandomNum(static_cast<float>(static_cast<double>(lrand48()) / 2147483647.0));
    for (int i = 0; i < 3; ++i) _reels[i]->action(_prize, kReelDelay[i]);
    // The reels add their own delays to these 2 seconds: they stop at about 2.0, 2.15 and 2.3 s,
    // and the last icon needs 0.1 s to slide in. The reward at 2.5 s therefore opens after the
    // last reel rests; longer reel delays need a later time here.
    scheduleOnce([this](float dt) { showReward(dt); }, 2.0f, "showReward");
    scheduleOnce([this](float dt) { allActionDown(dt); }, 2.5f, "allActionDown");
}

void LotteryLayer::loadTable() {
    // Set before reading, so a table that turns out empty is not read again on each draw.
    _tableRead = true;
    CSVParser table("config/LotteryConfig.csv");
    // Row 0 is passed over and the loop ends at the first null row. A row with an empty first cell
    // is skipped without ending the read.
    for (int r = 1; const CSVParser::Row* row = table[r]; ++r) {
        if (CSVParser::cellOf(row, 0).empty()) continue;
        _rows.push_back({atoi(CSVParser::cellOf(row, 0).c_str()), atoi(CSVParser::cellOf(row, 3).c_str()),
                         atof(CSVParser::cellOf(row, 4).c_str())});
    }
}

LotteryLayer::Prize LotteryLayer::getRandomIndexByRandomNum(float x) {
    if (!_tableRead) loadTable();
    // Bounds: 0, the running sums of all rows but the last (in single precision, a sum of 0
    // left out), then 1. Row k wins on (bound k - 1, bound k].
    std::vector<float> bounds{0.f};
    float sum = 0;
    // The last row's own probability is not used: it gets whatever is left up to 1. With 0.2, 0.3
    // and 0.5 the bounds are 0, 0.2, 0.5 and 1, and x = 0.4 falls in (0.2, 0.5], which is the
    // second row. Writing i + 1 < size also keeps an empty table from wrapping the unsigned size
    // below zero.
    for (size_t i = 0; i + 1 < _rows.size(); ++i) {
        sum = static_cast<float>(sum + _rows[i].probability); // added as a double, kept as a float
        if (sum != 0) bounds.push_back(sum);
    }
    bounds.push_back(1.f);
    for (size_t k = 1; k < bounds.size(); ++k) {
        if (x > bounds[k - 1] && x <= bounds[k]) {
            if (k - 1 < _rows.size()) return {_rows[k - 1].itemId, _rows[k - 1].count};
            break;
        }
    }
    // Reached when x is exactly 0, which lies in no interval since the lower bounds are exclusive,
    // or when the table has no rows.
    return {0, 1};
}

void LotteryLayer::showReward(float) {
    for (LotteryLine* reel : _reels) reel->showReward(_prize);
}

void LotteryLayer::allActionDown(float) {
    if (_idle) _idle->setVisible(true);
    for (skeleton::SkeletonAnimation* start : {_startUpper, _startLower, _startMiddle})
        if (start) start->setVisible(false);
    // Without a reward popup the draw still ends: the lock below is lifted either way.
    if (auto* reward = UIRewardLayer::create(E_ITEM_ID(_prize.first), _prize.second)) addChild(reward);
    _spinning = false;
}

void LotteryLayer::onClickClose(Ref* sender) {
    // The prize is handed over only in allActionDown, so the popup has to stay until then.
    if (_spinning) return;
    UIBaseLayer::onClickClose(sender);
}

void LotteryLayer::onClickFreeLottery(Ref*) {
    EventDataU::onEventShowAd(kVideo);
    std::weak_ptr<int> watch = _life.handle();
    AdManagerExt::openVideoAd(kVideo, [this, watch](kelvo::ad::ADSourceItem*, int result) {
        // Stands before the check on the popup, so the music comes back even when the lottery has
        // been closed meanwhile.
        SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
        // The player may have closed the lottery while the video played.
        if (!!watch.expired()) return;
        // Only result 0 earns the draw; any other leaves the video count and the draw untouched.
        if (result != 0) return;
        AdManagerExt::reduceVideoNum(kVideo);
        successVideoAd();
    });
}

void LotteryLayer::successVideoAd() {
    // _free is up only during this direct call, in which onClickStart skips the purse and the play
    // count. A free draw thus does not raise the next price, and the next tap on buy pays again.
    _free = true;
    onClickStart(nullptr);
    _free = false;
    auto* free = W::find<ui::Button>(_root, "Button_relive_0");
    if (free) free->setEnabled(false);
    W::setImage(free, "Image_6", "ui/ty/TY_free01.png");
    storeToday(kLastFreeKey);
}
