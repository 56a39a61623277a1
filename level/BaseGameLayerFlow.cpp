// The level screen's flow: the per-settle step that drives the level state, out of moves
// with its relive, the failed popup, the victory animation and the bonus phase, the won
// popup with what a win writes, and the ways out of the level.
#include "level/BaseGameLayer.h"

#include "board/GameManage.h"
#include "board/GameTile.h"
#include "foundation/AllLevelInfo.h"
#include "foundation/CLeversInfo.h"
#include "foundation/CParticleFactory.h"
#include "foundation/CUserInfo.h"
#include "foundation/SkeletonAnimationEx.h"
#include "foundation/SoundPlayer.h"
#include "foundation/Zq_Tool.h"
#include "level/AnimalCat.h"
#include "level/GameScene.h"
#include "level/GameStateLayer.h"
#include "level/LevelAudio.h"
#include "level/LevelHooks.h"
#include "level/ftue/FTUEManager.h"
#include "level/LevelUi.h"
#include "level/LevelWinRecord.h"
#include "core/Log.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextAtlas.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "services/game/EventDataU.h"
#include "services/game/OffersHeler.h"
#include "services/tj/DataTJManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

// showPassAnimation adds the shade under this tag, and the end of the victory animation finds it
// again by the tag.
constexpr int kVictoryShadeTag = 7222;

// A bonus pick's mark on a piece: the piece is not drawn again.
class PickedMark : public Ref {
public:
    // Returned autoreleased, so the caller has no reference to give back. getNormalFruitTiles
    // tests whether a piece has a user object at all and does not read the text.
    static PickedMark* create() {
        auto* m = new PickedMark();
        m->autorelease();
        return m;
    }
    const char* text() const { return "1"; }
};

// Level 12 gives "level_12". The longest int needs 18 bytes with the terminator, so 32 hold it.
std::string levelEvent(int level) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "level_%d", level);
    return buf;
}

// Runs `f` on `node` after `delay` seconds (scaled like every action).
void runAfter(Node* node, float delay, const std::function<void()>& f) {
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(f), nullptr));
}

} // namespace

// Moves the level state on by one step. onMoveStep sets -1 when the moves run out, setWillWin sets
// 1000 while a win is pending, and the end of the victory animation sets 1. From there it goes 2,
// 3, 4: a pause, the crashing of specials with the bonus moves, and the wait for the won popup.
// States without a case wait for a scheduled callback to change them.
void BaseGameLayer::onUpdate() {
    // Cells left from a swap must not outlive the settle, or a later special on the same cell
    // would lose its effect in onCrash.
    if (!_combinedCells.empty()) _combinedCells.clear();
    // Runs before the state changes below, because praise is given in state 0 alone; the cascade
    // of the last move, already at -1, gets none.
    updateEliminate();
    if (_touchFlag == -1) _touchFlag = 0;
    // onMoveStep raises this flag, so updateStep runs when the board has settled and not while the
    // move is still crashing.
    if (_stepRefresh) {
        _stepRefresh = false;
        updateStep();
    }
    _collectedCount = 0;

    switch (_levelState) {
    // A pending win leaves everything to showPassAnimation, including the prompts, which the
    // return skips.
    case 1000: return;
    case -1:
        // Changed at once so that another settle within the half second does not schedule the step
        // again.
        _levelState = -2;
        scheduleOnce([this](float) { showStepZero(); }, 0.5f, "stepover");
        break;
    case 1:
        // The bonus phase runs 1.3 times as fast until showGameWinLayer's callback sets the speed
        // back to 1.
        settimescale(1.3f);
        if (_steps > 0) delayWin();
        _levelState = 2;
        scheduleOnce([this](float) { _levelState = 3; }, 1.0f, "delay_changesate");
        break;
    case 3:
        // crashEffectFruit starts one special and returns true, so each settle sets off the next.
        // When none is left, remaining moves go to delayWin; without moves the state becomes 4,
        // which has no case, so the won popup is scheduled once.
        if (!_bonusRunning && !crashEffectFruit()) {
            if (_steps < 1) {
                _levelState = 4;
                scheduleOnce([this](float) { showGameWinLayer(); }, 1.3f, "showwin");
            } else {
                delayWin();
            }
        }
        break;
    default: break;
    }

    if (_board) {
        const bool prompts = !FTUEManager::getInstance()->isDoingFTUE();
        if (_board->getPromptsEnabled() != prompts) _board->setPromptsEnabled(prompts);
    }
}

// True for the first caller only: 1000 is itself above 0, so a second call fails, as does one
// after the win has begun. Negative states are accepted, so a win reached by the cascade of the
// last move still counts.
bool BaseGameLayer::setWillWin() {
    if (_levelState > 0) return false;
    _levelState = 1000;
    return true;
}

// --- Out of moves, relive, failed -------------------------------------------------------------

void BaseGameLayer::showStepZero() {
    // A win may have come in during the 0.5 s before this call; it then takes precedence over the
    // popup.
    if (_levelState > 0) return;
    lockBoard();
    unscheduleUpdate();
    scheduleOnce([this](float) { showOutMovesLayer(); }, 0.7f, "showOutMoves");
}

void BaseGameLayer::showOutMovesLayer() {
    // Counted before the popup opens. From then on warningFor leaves out the warnings for 4 and 5
    // moves.
    ++_reliveCount;
    GameStateLayer* popup = GameStateLayer::create(this, GameStateLayer::TYPE_OUT_OF_MOVES);
    if (!popup) {
        showGameFailedLayer();
        return;
    }
    addChild(popup, 100);
    popup->setOnExitCallback([this] {
        for (int id : {7, 2, 4, 0, 6}) updateToolNums(id);
        // Opens the board that showStepZero locked.
        unlockBoard();
    });
}

// Brings the level back after the out-of-moves popup. The flying picture's action also carries the
// moves, so a plain node replaces a missing picture. When it lands, the state returns to 0 and the
// updates stopped by showStepZero start again.
void BaseGameLayer::addStepGoonGame(int steps) {
    lockBoard();
    Node* flyer = Sprite::create("ui/tb/TB_j5b.png");
    if (!flyer) flyer = Node::create(); // the moves still arrive without the picture
    flyer->setPosition(525, 140);
    // With the tool button on screen the flight starts there; otherwise the fixed point above
    // stays.
    if (Node* add5 = _toolContainer ? _toolContainer->getChildByTag(6) : nullptr)
        flyer->setPosition(add5->getParent()->convertToWorldSpace(add5->getPosition()));
    flyer->setScale(0.92f);
    addChild(flyer, 50);
    flyer->runAction(Sequence::create(
        Spawn::create(EaseOut::create(MoveTo::create(0.6f, Vec2(50, 1100)), 2), ScaleTo::create(0.5f, 0.644f), nullptr),
        CallFunc::create([this, steps] {
            // This only queues the moves; scheduleStep counts them in one by one, so _steps still
            // has its old value when updateStep runs below.
            addSteps(steps);
            unlockBoard();
            _levelState = 0;
            scheduleUpdate();
            updateStep();
        }),
        RemoveSelf::create(), nullptr));
}

void BaseGameLayer::showGameFailedLayer() {
    // A failed popup already open is not opened twice (two fail events in one move).
    for (Node* child : getChildren()) {
        auto* popup = dynamic_cast<GameStateLayer*>(child);
        if (popup && popup->getType() == GameStateLayer::TYPE_FAILED) return;
    }
    if (_cat) _cat->setLose();
    unscheduleUpdate();
    lockBoard();
    LevelAudio::stopMusic();
    audio_gamefail();
    // With 0 here, backToMain does not treat the level as won and asks for no guide step.
    _levelState = 0;
    if (GameStateLayer* popup = GameStateLayer::create(this, GameStateLayer::TYPE_FAILED)) addChild(popup, 100);
    kelvo::tj::DataTJManager::failLevel(Zq_Tool::sharedTool()->intToString(levelNumber()).c_str(),
                                        Zq_Tool::sharedTool()->intToString(_score).c_str());
}

// --- Win ---------------------------------------------------------------------------------------

void BaseGameLayer::showPassAnimation() {
    // Keeps the moves left at the moment of winning, since the bonus phase spends _steps down. -1
    // means not yet recorded; showGameWinLayer reports the value.
    if (_winSteps == -1) _winSteps = getSteps();
    if (_cat) _cat->setWin();
    const Size win = Director::getInstance()->getWinSize();
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 153), win.width, win.height);
    addChild(shade, 222, kVictoryShadeTag);
    Zq_PLAY_EFFECT("sounds/SFX/gongxiguog_.mp3", false);
    if (_board) _board->setEnableElemExEffectCrash(false);
    // From here on updateEliminate gives no more praise, and kind 6 crashes show the plain effect.
    _winAnimationStarted = 1;

    // Shared by the animated and the plain ending. State 1 lets the next onUpdate begin the bonus
    // phase, and _winTime starts the 3 s that showGameWinLayer waits out.
    auto victoryOver = [this] {
        _levelState = 1;
        unlockBoardForce();
        _winTime = Clock::monotonicMillis();
        removeChildByTag(kVictoryShadeTag);
        audio_play_reward_game();
    };
    const std::string base = std::string("armatureSpin/victory_Export/victory_") +
                             (OffersHeler::getCurrentLanguage() == 1 ? "ZN" : "EN");
    auto* victory = dynamic_cast<skeleton::SkeletonAnimation*>(SkeletonAnimationEx::getInstance()->create(base + ".json", base + ".atlas", 1));
    // Tested beforehand because the win goes on from the end listener: an animation that does not
    // exist would not end, and the level would stay in state 1000.
    if (victory && victory->findAnimation("loop")) {
        addChild(victory, 222);
        victory->setEndListener([victory, victoryOver](skeleton::TrackEntry*) {
            victory->removeFromParent(); // it lives until its own update returns
            victoryOver();
        });
        victory->setAnimation(99, "loop", false);
    } else {
        // Without the animation the win still goes on.
        kelvo::log("level %d: no victory animation %s", levelNumber(), base.c_str());
        runAfter(this, 0, victoryOver);
    }
    if (CParticleFactory* factory = CParticleFactory::create("armatureSpin/victory_Export/lizi/victory.plist")) {
        if (Node* stars = factory->createParticle()) {
            stars->setPosition(win.width / 2, win.height / 2);
            addChild(stars, 233);
        }
    }
}

// Paces the bonus. While moves are left it calls bonusStep after 0.3 s and holds onUpdate back
// through _bonusRunning. With none left it clears the flag, opens the board and sets off the first
// special; onUpdate then continues with the others.
void BaseGameLayer::delayWin() {
    if (_steps > 0) {
        _bonusRunning = true;
        runAfter(this, 0.3f, [this] { bonusStep(); });
        return;
    }
    _bonusRunning = false;
    unlockBoardForce();
    if (crashEffectFruit()) LevelUi::setText(_movesLabel, "0");
}

// Turns one left-over move into one special piece and 2000 points. With 2 moves: the first call
// leaves 1 and comes back through delayWin, the second leaves 0, and delayWin then ends the phase
// with 4000 points added.
void BaseGameLayer::bonusStep() {
    if (_steps <= 0) {
        runAfter(this, 0.3f, [this] { delayWin(); });
        return;
    }
    // No plain fruit to change: the move is not spent. Clearing the flag lets onUpdate crash the
    // specials and call delayWin again for the moves still left.
    if (!createLineFruit()) {
        _bonusRunning = false;
        unlockBoard();
        crashEffectFruit();
        return;
    }
    --_steps;
    LevelUi::setText(_movesLabel, std::to_string(_steps));
    setScore(_score + 2000);
    if (_steps < 1)
        runAfter(this, 0.3f, [this] { delayWin(); });
    else
        delayWin();
    // The board stays locked between the picks; delayWin opens it by force once the moves are
    // gone.
    lockBoard();
    if (_board) _board->touchChess();
}

// Picks a random plain fruit, sends a beam to it and turns it into a line special when the beam
// lands. False means there was nothing to pick, and then nothing has changed.
bool BaseGameLayer::createLineFruit() {
    std::vector<GameObject*> candidates = getNormalFruitTiles();
    if (candidates.empty() || !_board) return false;
    const double n = static_cast<double>(candidates.size());
    // lrand48 gives 0 to 2^31 - 1, so the quotient lies in [0, 1). With 5 candidates the product
    // stays below 4.9999 and the floor is 0 to 4; the min below guards the upper end again.
    size_t index = static_cast<size_t>(std::floor(static_cast<double>(lrand48()) / 2147483648.0 * (n - 0.0001)));
    index = std::min(index, candidates.size() - 1);
    GameObject* piece = candidates[index];
    // getNormalFruitTiles passes over marked pieces, so a later pick cannot choose this one while
    // it still waits for its beam.
    piece->setUserObject(PickedMark::create());
    Zq_PLAY_EFFECT("sounds/SFX/lingt_.mp3", false);

    const Vec2 cell = piece->getPos();
    const Vec2 target = convertTileToLayerPos(cell);
    const Vec2 from(80, 1050);
    std::string type = piece->getNormalType();
    // The last digit selects the variant: "fruit_03_01" becomes "fruit_03_03" when the random
    // value in [-1, 1) is above 0, else "fruit_03_02".
    if (!type.empty()) type.back() = static_cast<double>(lrand48()) / 2147483648.0 * 2 - 1 > 0 ? '3' : '2';

    // Held by the step below; let go with it when the screen goes first.
    piece->retain();
    // The deleter pairs with the retain above. It runs when the last copy of `turn` is destroyed,
    // whether the action ran or was dropped. Holding the piece also keeps its address from being
    // reused, so the pointer comparison in `turn` really means the same piece.
    std::shared_ptr<GameObject> held(piece, [](GameObject* p) { p->release(); });
    auto turn = [this, held, cell, type] {
        playSkeletonOnce(this, "armatureSpin/jiesuan_Export/jiesuan", "animation", 99, 19, convertTileToLayerPos(cell));
        // Only the picked piece turns: the cell may have changed during the flight.
        if (_board && _board->getObjectOf(cell) == held.get()) {
            _board->removeObjectOf(cell);
            _board->insertObject(cell, type);
        }
    };
    auto* beam = editor::Armature::create("jianglishike");
    if (beam) {
        beam->getAnimation()->play("shexian");
        beam->setAnchorPoint(Vec2(0.9f, 0.5f));
        beam->setPosition(from);
        // Rotation counts clockwise, so the y difference is taken from start to target. A target
        // at (480, 650) is 400 right of and 400 below the start and gives 45 degrees.
        beam->setRotation(static_cast<float>(
            static_cast<int>(std::atan2(from.y - target.y, target.x - from.x) * 180 / 3.1415)));
        addChild(beam, 20);
        beam->runAction(Sequence::create(EaseOut::create(MoveTo::create(0.15f, target), 2), CallFunc::create(turn),
                                         RemoveSelf::create(), nullptr));
    } else {
        // Without the beam the piece still turns after the same 0.15 s.
        runAfter(this, 0.15f, turn);
    }
    audio_step_special();
    return true;
}

// Crashes the first special found and stops; false tells onUpdate that none is left. Pieces
// already crashing are passed over, since counting them again would start a second crash.
bool BaseGameLayer::crashEffectFruit() {
    if (!_board) return false;
    _board->touchChess();
    for (const auto& entry : _board->getAllObjects()) {
        GameObject* piece = entry.second;
        if (!piece || !piece->getTileType().isFruit() || _board->isCrashing(piece)) continue;
        const std::string variant = piece->getTileType().thirdValue();
        if (variant == "02" || variant == "03" || variant == "04") {
            _board->crashObject(piece, 0.2f, 3, "", "");
            return true;
        }
    }
    return false;
}

// Unlike crashEffectFruit, this takes every fruit whose variant is not "01" and does not leave out
// crashing ones. They are collected first, so that crashing cannot disturb the walk over the
// board's pieces.
bool BaseGameLayer::crashAllEffectFruit() {
    if (!_board) return false;
    std::vector<GameObject*> specials;
    for (const auto& entry : _board->getAllObjects()) {
        GameObject* piece = entry.second;
        if (piece && piece->getTileType().isFruit() && piece->getTileType().thirdValue() != "01") specials.push_back(piece);
    }
    for (GameObject* piece : specials) _board->crashObject(piece, 0.2f, 3, "", "");
    return !specials.empty();
}

void BaseGameLayer::showGameWinLayer() {
    unscheduleUpdate();
    lockBoard();
    // No sooner than 3 s after the victory animation ended, on the monotonic clock so that
    // a clock set back never holds the popup.
    const int64_t since = Clock::monotonicMillis() - _winTime;
    // 1000 ms after the animation's end this leaves 2000, so 2 s; after 5000 ms the difference is
    // negative and becomes 0.
    const int64_t waitMillis = std::clamp<int64_t>(3000 - since, 0, 3000);
    scheduleOnce(
        [this](float) {
            settimescale(1.0f);
            LevelAudio::stopMusic();
            audio_gamewin();
            const std::vector<int>& energy = _level->getRewardEnergy();
            // Stars count from 1 and the table from 0: two stars read energy[1]. No stars, or more
            // stars than entries, give 0.
            const int reward = _stars >= 1 && static_cast<size_t>(_stars) <= energy.size() ? energy[_stars - 1] : 0;
            GameStateLayer* popup = GameStateLayer::create(this, GameStateLayer::TYPE_WON);
            if (popup) {
                T_GameStateData data{_score, _stars, reward};
                popup->setGameStateData(data);
            }
            const int n = levelNumber();
            Zq_Tool* tool = Zq_Tool::sharedTool();
            kelvo::tj::DataTJManager::finishLevel(tool->intToString(n).c_str(), tool->intToString(_score).c_str());
            EventDataU::onEvent(levelEvent(n), "score", _score);
            // _winSteps and not _steps, which the bonus has spent by now.
            EventDataU::onEvent(levelEvent(n), "level_left_step", _winSteps);
            EventDataU::onEvent(levelEvent(n), "level_used_step", _usedSteps);
            kelvo::tj::DataTJManager::setUserLevel(n);
            // The win is written before the popup is put on the stage, and also when the popup
            // could not be created.
            LevelWinRecord::write(n, _level->getLevelModeType(), _score, _stars);
            if (popup) addChild(popup, 100);
        },
        static_cast<float>(waitMillis) / 1000.0f, "winwait");
}

// --- Leaving the level ---------------------------------------------------------------------------

void BaseGameLayer::startGame(BaseLevelInfo* level) {
    if (!level) return;
    if (Scene* scene = GameScene::createScene(level->getNum())) Director::getInstance()->replaceScene(scene);
}

void BaseGameLayer::restartLevel() { startGame(AllLevelInfo::getInstance()->getBaseLevelInfoByNum(levelNumber())); }

void BaseGameLayer::nextLevel() {
    // Must be set before backToMain, which reads it to open the map on the next level.
    CUserInfo::sharedUserInfo()->setLevelMotion(LEVEL_MOTION_NEXT);
    backToMain(nullptr);
}

void BaseGameLayer::backToMain(Ref*) {
    CLeversInfo::sharedLeversList();
    const int n = levelNumber();
    const bool motion = CUserInfo::sharedUserInfo()->getLevelMotion() == LEVEL_MOTION_NEXT;
    // After level 7 with the next motion the map is asked for level 8; otherwise for the level
    // just left.
    MainLayer* map = LevelHooks::get().callCreateLevelMap(static_cast<unsigned>(motion ? n + 1 : n), motion);
    if (!map) {
        kelvo::log("level %d: no level map to go back to; the level stays", n);
        return;
    }
    int step = 0;
    // A state above 0 means the level was won; leaving during play or after a failure asks for no
    // guide step. Levels other than 4, 8 and 11 have none either.
    if (_levelState > 0) step = n == 4 ? 1041 : n == 8 ? 1091 : n == 11 ? 1115 : 0;
    if (step) {
        // Shown once the map is on the stage, so the overlay lands on the map's scene.
        map->setOnEnterCallback([step] {
            Director::getInstance()->getScheduler()->performFunctionInMainThread([step] { FTUEManager::getInstance()->showFTUE(step, nullptr); });
        });
    }
    Director::getInstance()->replaceScene(MainLayer::createScene(map, 3));
}
