// The side-mode map: its five levels, its marker, its starts and its completion.
#include "screens/LeversCopyDlic.h"

#include "foundation/CUserInfo.h"
#include "foundation/Services.h"
#include "foundation/Strings.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/Widget.h"
#include "screens/KeepAlive.h"
#include "screens/OutTimesCpoyDlicLayer.h"
#include "screens/ScreenWidgets.h"
#include "screens/SideModeRoutes.h"
#include "screens/UIRewardLayer.h"
#include "services/game/EventDataU.h"
#include "services/game/OffersHeler.h"
#include "services/share/ShareManager.h"

using namespace engine;
using W = ScreenWidgets;

namespace {
// Level n sits at index n - 1. The array length and kLevelCount have to change together, because
// levelPosition checks its range against the constant and not against the array.
const Vec2 kLevels[5] = {Vec2(325, 325), Vec2(380, 480), Vec2(250, 620), Vec2(200, 760), Vec2(380, 800)};
// The marker stands 10 left of and 80 above a level's point, so level 1 at (325, 325) puts it at
// (315, 405). Both init and moveToNewLevel add it, which keeps the walk in line with the resting
// place.
const Vec2 kMarkerOffset(-10, 80);
constexpr int kLevelCount = 5;
constexpr int kStartCost = 30;
constexpr int kReward = 36;

CUserInfo* user() {
    return CUserInfo::sharedUserInfo();
}

// Half a second up and half a second down cancel out, so the node bobs around the place where it
// stood when the action began. Set its position before running this.
Action* bobForever() {
    auto* move = MoveBy::create(0.5f, Vec2(0, 10));
    return RepeatForever::create(Sequence::create(move, move->reverse()));
}
} // namespace

Vec2 LeversCopyDlic::levelPosition(int level) {
    // A level outside 1 to 5 gives a default Vec2 instead of reading past the array.
    return level >= 1 && level <= kLevelCount ? kLevels[level - 1] : Vec2();
}

LeversCopyDlic* LeversCopyDlic::create() {
    return initOrNull(new LeversCopyDlic(), [](LeversCopyDlic* l) { return l->init(); });
}

bool LeversCopyDlic::init() {
    if (!MainLayer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    _map = Layer::create();
    addChild(_map);
    if (Sprite* background = Sprite::create("GUI/leverCopy/MWZL_dt.png")) {
        background->setPosition(win.width / 2, win.height / 2);
        // The background hangs on the screen itself at z -1, so it is centred in the window and
        // stays behind the map layer.
        addChild(background, -1);
    }
    _marker = Sprite::create("GUI/lever/chooselayer_photo.png");
    // An empty sprite stands in for a missing picture, so the code below and moveToNewLevel can
    // use the marker without a null check.
    if (!_marker) _marker = Sprite::create();
    _marker->setVisible(false);
    _map->addChild(_marker, 10);

    const int current = user()->getCopyDlicCurLever();
    const bool passed = user()->getCopyDlicPassed();
    for (int i = 1; i <= kLevelCount; ++i) {
        const Vec2 at = levelPosition(i);
        // With current level 3 and the mode not passed, levels 1 and 2 are open and done, 3 is
        // open under the marker, and 4 and 5 are closed. Once passed, all five are open and done,
        // and the marker stays hidden because its branch is not reached.
        const bool open = i < current || passed || i == current;
        Sprite* level = Sprite::create(open ? "GUI/leverCopy/MWZL_gk_1.png" : "GUI/leverCopy/MWZL_gk_2.png");
        if (!level) level = Sprite::create();
        if (i < current || passed) {
            if (Sprite* done = Sprite::create("GUI/leverCopy/MWZL_dh.png")) {
                done->setPosition(at + Vec2(5, 60));
                _map->addChild(done, 2, "Selected" + std::to_string(i));
            }
        } else if (i == current) {
            _marker->setPosition(at + kMarkerOffset);
            _marker->setVisible(true);
            _marker->runAction(bobForever());
        }
        level->setPosition(at);
        // onEnter finds the level picture by this name to swap its texture, so the two spellings
        // must match.
        _map->addChild(level, 1, "LevelBg" + std::to_string(i));
        if (Sprite* number = Sprite::create("GUI/leverCopy/num/MWZL_sz_" + std::to_string(i) + ".png")) {
            number->setPosition(at + Vec2(0, -40));
            _map->addChild(number, 2);
        }
    }

    auto* floatLayer = Layer::create();
    addChild(floatLayer, 20, "FloatLayer");
    _float = editor::WidgetReader::getInstance()->widgetFromJsonFile(W::localized("GUI/Moxipop_Float_Copy_%d.json"));
    if (_float) floatLayer->addChild(_float);
    W::onClick(_float, "Btn_back", [this](Ref* sender) { onClickBack(sender); });
    W::onClick(_float, "Btn_start", [this](Ref* sender) { onClickStart(sender); });
    W::onClick(_float, "Btn_start_coin", [this](Ref* sender) { onClickStartCoin(sender); });
    W::onClick(_float, "Btn_share", [this](Ref* sender) { onClickShare(sender); });
    Node* start = W::findNode(_float, "Btn_start");
    Node* startCoin = W::findNode(_float, "Btn_start_coin");
    Node* share = W::findNode(_float, "Btn_share");
    // The start buttons and the share button begin hidden, and the profile state below picks which
    // one appears.
    for (Node* button : {start, startCoin, share})
        if (button) button->setVisible(false);

    const bool shareSupported = OffersHeler::isSupportWxShare();
    const int plays = user()->getCopyDlicPlayCount();
    const int shares = user()->getCopyDlicShareCount();
    // The plain start is also offered with no plays left when shares remain and sharing is
    // supported. With 0 plays and 1 share the button shows without its count, and onClickStart
    // then opens the out-of-plays layer.
    if (plays > 0 || (shares > 0 && shareSupported)) {
        W::setText(start, "LabelFnt_count", std::to_string(plays));
        if (plays <= 0) {
            W::setVisible(start, "LabelFnt_count", false);
            W::setVisible(start, "bg_count", false);
        }
        if (start) start->setVisible(true);
    } else {
        W::setText(startCoin, "AtlasLabel_cost", std::to_string(kStartCost));
        if (startCoin) startCoin->setVisible(true);
    }
    // A passed mode overrides the choice made above: neither start is offered, and the share
    // button appears if sharing is supported.
    if (passed) {
        if (start) start->setVisible(false);
        if (startCoin) startCoin->setVisible(false);
        if (share) share->setVisible(shareSupported);
    }
    return true;
}

void LeversCopyDlic::onEnter() {
    MainLayer::onEnter();
    if (!_won) return;
    // init drew the pictures from the profile, which can still hold the previous level, so the
    // level just reached may be drawn closed and is opened here.
    if (auto* level = dynamic_cast<Sprite*>(_map->getChildByName("LevelBg" + std::to_string(_levelNumber))))
        level->setTexture("GUI/leverCopy/MWZL_gk_1.png");
    if (!user()->getCopyDlicPassed()) {
        moveToNewLevel();
    } else {
        // When the mode is passed there is no walk and no next start. The level is stored and the
        // completion follows 0.2 seconds later.
        user()->setCopyDlicCurLever(_levelNumber);
        scheduleOnce([this](float dt) { finishLevers(dt); }, 0.2f, "finishLevers");
    }
}

void LeversCopyDlic::moveToNewLevel() {
    // With the buttons hidden, the player can neither leave nor start a second load while the
    // marker walks.
    for (const char* name : {"Btn_back", "Btn_start", "Btn_start_coin", "Btn_share"}) W::setVisible(_float, name, false);
    const int level = _levelNumber;
    // Level 1 has no level before it to walk from, and the profile check lets the walk run only
    // while the stored level is still behind the one reached.
    if (level > 1 && level <= kLevelCount && user()->getCopyDlicCurLever() < level) {
        // The marker goes back to the level just won, and its bobbing is stopped so that it does
        // not add to the walk.
        _marker->setPosition(levelPosition(level - 1) + kMarkerOffset);
        _marker->setVisible(true);
        _marker->stopAllActions();
        // The start after a won level uses no free play.
        _marker->runAction(Sequence::create(MoveTo::create(1.0f, levelPosition(level) + kMarkerOffset),
                                            DelayTime::create(0.4f), CallFunc::create([this] { loadLevers(); })));
        // startLevel reads the level from the profile, so the new one has to be stored before
        // loadLevers runs. Saving here also keeps the progress if the game is closed during the
        // walk.
        user()->setCopyDlicCurLever(level);
        user()->saveUserInfo();
    }
}

void LeversCopyDlic::onClickStart(Ref*) {
    EventDataU::onEvent("tap_delicious", "start");
    const int plays = user()->getCopyDlicPlayCount();
    if (plays > 0) {
        user()->setCopyDlicPlayCount(plays - 1);
        user()->saveUserInfo(); // a used play stays used after a restart
        loadLevers();
        return;
    }
    // This is reached with no plays left, which happens when the button was shown for the
    // remaining shares.
    if (auto* more = OutTimesCpoyDlicLayer::create()) addChild(more, 333);
}

void LeversCopyDlic::onClickStartCoin(Ref*) {
    EventDataU::onEvent("tap_delicious", "pay");
    // Exactly 30 coins are enough and leave 0. With 29 nothing is taken, and the gift offer opens
    // over the buttons instead.
    if (user()->getCoins() >= static_cast<unsigned>(kStartCost)) {
        user()->addCoins(-kStartCost);
        loadLevers();
        return;
    }
    Node* floatLayer = getChildByName("FloatLayer");
    MainLayer::addGiftByCtrlFlag(2, floatLayer ? floatLayer : this, 101, 0);
}

void LeversCopyDlic::loadLevers() {
    MainLayer* current = MainLayer::getInstance();
    if (!current) current = this;
    const SideModeRoutes& routes = SideModeRoutes::get();
    // Both the loading screen and the preload step are optional routes. Without a loading screen
    // the level starts at once, and without a preload step the done callback runs inside this
    // call.
    Node* loading = routes.createLoadingScreen ? routes.createLoadingScreen() : nullptr;
    if (!loading) {
        startLevel();
        return;
    }
    current->addChild(loading, 100, 111);
    const std::string tip = W::localized("strings/MWZL_tip_0_%d.png");
    // The done callback may come after this screen was replaced: it then finds no side mode.
    auto done = [] {
        // The callback captures nothing and looks the screen up again when it runs, so it never
        // touches a pointer to a screen that has gone. The cast also gives null when there is no
        // current layer.
        if (auto* copy = dynamic_cast<LeversCopyDlic*>(MainLayer::getInstance())) copy->startLevel();
    };
    if (routes.preload)
        routes.preload(loading, tip, done);
    else
        done();
}

void LeversCopyDlic::startLevel() {
    // The level is read here rather than passed along, so whatever the profile holds when loading
    // ends is what plays.
    const int level = user()->getCopyDlicCurLever();
    if (SideModeRoutes::get().startLevel)
        SideModeRoutes::get().startLevel(level);
    else
        log("side mode: level %d has no content in this build; nothing plays", level);
}

void LeversCopyDlic::onClickShare(Ref*) {
    // The share text is asked for on a worker; the share opens when it comes back.
    OffersHeler::getWxShareInfo(user()->getCopyDlicCurLever(), 0, [](kelvo::share::ShareInfo info) {
        kelvo::share::ShareManager::share(info, [](kelvo::share::ShareRetCode, std::string) {});
    });
}

void LeversCopyDlic::onClickBack(Ref*) {
    // A missing route and a route that returns no map end the same way: a log line, and the side
    // mode stays on stage.
    MainLayer* map = SideModeRoutes::get().createLevelMap ? SideModeRoutes::get().createLevelMap() : nullptr;
    if (!map) {
        log("side mode: no level map to go back to");
        return;
    }
    Director::getInstance()->replaceScene(MainLayer::createScene(map));
}

void LeversCopyDlic::finishLevers(float) {
    KeepAlive hold(this);
    EventDataU::onEvent("tap_delicious", "finish");
    // The completion shows the reward only (item 36 is not in the goods the profile keeps).
    UIRewardLayer* reward = UIRewardLayer::create(E_ITEM_ID(kReward), 1, false);
    // The toast and the sound below do not depend on the popup, so they still come when it could
    // not be made.
    if (reward) {
        // Language 0 gets the rotary caption and every other language the side-mode one.
        reward->setStrSpDes(Services::get().callGetCurrentLanguage() != 0 ? "GUI/leverCopy/MWZL_obt_gift_des.png"
                                                                          : "GUI/rotary/rotary_reward_label_00.png");
        MainLayer* current = MainLayer::getInstance();
        (current ? current : this)->addChild(reward, 100, 112);
    }
    Services::get().callShowToast(Strings::sharedStrings()->getCStringForKey("mmzl_rew_ok"), 0);
    Services::get().callPlayEffect("sounds/key_earned.mp3");
}
