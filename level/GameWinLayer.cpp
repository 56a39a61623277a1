// The won popup.
#include "level/GameWinLayer.h"

#include "foundation/BaseLevelInfo.h"
#include "foundation/CParticleFactory.h"
#include "foundation/CUserInfo.h"
#include "foundation/SkeletonAnimationEx.h"
#include "foundation/SoundPlayer.h"
#include "foundation/UITips.h"
#include "level/BaseGameLayer.h"
#include "level/LevelAudio.h"
#include "level/LevelHooks.h"
#include "level/ftue/FTUEManager.h"
#include "level/LevelUi.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/TextAtlas.h"
#include "services/ad/ADManager.h"
#include "services/game/AdManagerExt.h"
#include "services/game/EventDataU.h"

#include <cstdlib>

using namespace engine;

namespace {

const char* const kDoublePosition = "level_win_double";
const char* const kJiesuan = "armatureSpin/xingxing_Export/Export/jiesuan";

double draw() { return static_cast<double>(lrand48()) / 2147483648.0; }

// A number from an ad parameter, `fallback` when it is empty.
int parameter(const std::string& text, int fallback) { return text.empty() ? fallback : std::atoi(text.c_str()); }

Node* skeletonAt(Node* parent, const std::string& animation, int track) {
    auto* s = dynamic_cast<skeleton::SkeletonAnimation*>(SkeletonAnimationEx::getInstance()->create(std::string(kJiesuan) + ".json",
                                                                                  std::string(kJiesuan) + ".atlas", 1));
    if (!s) return nullptr;
    s->setPosition(320, 780);
    parent->addChild(s, 1);
    s->setAnimation(track, animation, false);
    return s;
}

} // namespace

bool GameWinLayer::offersDouble(int level) {
    if (level <= 14) return false;
    const int doubled = UserDefault::getInstance()->getIntegerForKey("LevelWinDouble", 0);
    if (doubled != 0 && lrand48() % 100 >= 20) return false;
    return AdManagerExt::isVideoReady(kDoublePosition);
}

bool GameWinLayer::opensInterstitial(int level, const std::string& startLevel, const std::string& intervalLevel) {
    const int start = parameter(startLevel, 3);
    const int interval = std::max(1, parameter(intervalLevel, 1));
    return level >= start && (level - start) % interval == 0;
}

bool GameWinLayer::init(BaseGameLayer* level) {
    if (!GameStateLayer::init(level, TYPE_WON)) return false;
    loadRoot("ui/Moxipop_Win.csb");
    _scoreLabel = LevelUi::find<ui::TextAtlas>(_root, "BitmapLabel_score");
    LevelUi::setText(_root, "BitmapLabel_lever", std::to_string(levelNumber()));
    _nextButton = LevelUi::onClick(_root, "Button_next", [this](Ref* s) { onClickNext(s); });
    if (_nextButton) _nextButton->runAction(UITips::getNormalBtnAction(1));
    LevelUi::onClick(_root, "Button_close", [this](Ref* s) { onClickClose(s); });
    _doubleButton = LevelUi::onClick(_root, "Button_xy", [this](Ref* s) { onClickDoubleVideo(s); });
    if (_doubleButton) _doubleButton->runAction(UITips::getNormalBtnAction(_doubleButton->getScale()));
    if (_doubleButton && offersDouble(levelNumber())) {
        if (!FTUEManager::getInstance()->isFTUEFinished(3001)) FTUEManager::getInstance()->showFTUE(3001, nullptr);
    } else {
        if (_doubleButton) _doubleButton->setVisible(false);
        if (_nextButton) _nextButton->setPositionX(322);
    }
    return true;
}

void GameWinLayer::setGameStateData(T_GameStateData& data) {
    GameStateLayer::setGameStateData(data);
    const int s = data.stars;

    auto particle = [this](const char* plist, float x, float y, bool keep) -> ParticleSystem* {
        CParticleFactory* factory = CParticleFactory::create(plist);
        auto* p = factory ? dynamic_cast<ParticleSystem*>(factory->createParticle()) : nullptr;
        if (!p) return nullptr;
        // The fireworks are kept to start again every 2.2 s; the rest go when finished.
        p->setAutoRemoveOnFinish(!keep);
        p->setPosition(x, y);
        addChild(p, 22);
        return p;
    };
    particle("armatureSpin/xingxing_Export/lizi/HC.plist", 500, 780, false);
    _fireworks[0] = particle("armatureSpin/xingxing_Export/lizi/lipao.plist", 0, 780, true);
    if (_fireworks[0]) _fireworks[0]->setSkewY(180);
    _fireworks[1] = particle("armatureSpin/xingxing_Export/lizi/lipao.plist", 640, 780, true);
    schedule([this](float) { restartFireworks(); }, 2.2f, "addEffect");

    skeletonAt(this, "di", 92);
    std::vector<FiniteTimeAction*> steps;
    for (int i = 1; i <= 3; ++i) {
        LevelUi::setVisible(_root, "img_x" + std::to_string(i), false);
        LevelUi::setVisible(_root, "img_bg_x" + std::to_string(i), false);
        if (s >= i) {
            steps.push_back(DelayTime::create(0.2f * i));
            steps.push_back(CallFunc::create([this, i] { skeletonAt(this, "jiesuan" + std::to_string(i), 92 + i); }));
        }
    }
    const int n = levelNumber();
    if (opensInterstitial(n, kelvo::ad::ADManager::getAdPositionParam("level_win", "startLevel"),
                          kelvo::ad::ADManager::getAdPositionParam("level_win", "intervalLevel"))) {
        steps.push_back(DelayTime::create(0.4f));
        steps.push_back(CallFunc::create([] {
            LevelAudio::pauseMusic();
            kelvo::ad::ADManager::openAd("level_win", [](kelvo::ad::ADSourceItem*, int result) {
                LevelAudio::resumeMusic();
                if (result == 0) EventDataU::onEventShowAd("level_win");
            });
        }));
    }
    if (!steps.empty()) runAction(Sequence::create(steps));

    const BaseLevelInfo* record = _level ? _level->getLevelInfo() : nullptr;
    CUserInfo* profile = CUserInfo::sharedUserInfo();
    LevelUi::setText(_root, "LabelFontEnergy", "/0");
    if (record && s > 0 && static_cast<size_t>(s) <= record->getRewardEnergy().size()) {
        const int energy = record->getRewardEnergy()[s - 1];
        LevelUi::setText(_root, "LabelFontEnergy", "/" + std::to_string(energy));
        profile->addEnergy(energy);
    }
    LevelUi::setText(_root, "Label_MB", "/0");
    if (record && s > 0 && static_cast<size_t>(s) <= record->getReward().size()) {
        const int coins = record->getReward()[s - 1];
        LevelUi::setText(_root, "Label_MB", "/" + std::to_string(coins));
        profile->addCatCoins(coins);
    }
    LevelUi::setText(_scoreLabel, std::to_string(data.score));
}

void GameWinLayer::restartFireworks() {
    for (ParticleSystem* p : _fireworks) {
        if (!p) continue;
        p->runAction(Sequence::create(DelayTime::create(static_cast<float>(draw() * 1.9999)),
                                      CallFunc::create([p] { p->resetSystem(); }), nullptr));
    }
}

void GameWinLayer::onClickNext(Ref*) {
    audio_touch(0);
    const std::string event = levelEvent();
    if (_level) _level->nextLevel();
    EventDataU::onEvent(event, "win_next");
}

void GameWinLayer::onClickShare(Ref*) { audio_touch(0); }

void GameWinLayer::onClickDoubleVideo(Ref*) {
    if (FTUEManager::getInstance()->isDoingFTUE()) FTUEManager::getInstance()->finishFTUE(false);
    EventDataU::onEventShowAd(kDoublePosition);
    LevelAudio::pauseMusic();
    AdManagerExt::openVideoAd(kDoublePosition,
                              [alive = whileAlive([this] { successVideoAd(); })](kelvo::ad::ADSourceItem*, int result) {
                                  LevelAudio::resumeMusic();
                                  if (result != 0) return;
                                  AdManagerExt::reduceVideoNum(kDoublePosition);
                                  alive();
                              });
}

void GameWinLayer::successVideoAd() {
    const int s = _data.stars;
    const BaseLevelInfo* record = _level ? _level->getLevelInfo() : nullptr;
    if (record && s > 0 && static_cast<size_t>(s) <= record->getReward().size()) {
        const int coins = record->getReward()[s - 1];
        if (Node* reward = LevelHooks::get().callCreateRewardPopup(E_ITEM_ID(14), coins)) addChild(reward, 222);
        LevelUi::setText(_root, "Label_MB", "/" + std::to_string(coins * 2));
    }
    if (_doubleButton) {
        _doubleButton->stopAllActions();
        _doubleButton->setEnabled(false);
    }
    UserDefault::getInstance()->setIntegerForKey("LevelWinDouble", levelNumber());
}

void GameWinLayer::checkVideoAd(float) {
    if (AdManagerExt::isVideoReady(kDoublePosition)) return;
    unschedule("checkVideoAd");
    if (_doubleButton) _doubleButton->setVisible(false);
    if (_nextButton) _nextButton->setPositionX(322);
}
