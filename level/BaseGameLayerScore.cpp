// The level screen's counters: moves, pending moves, score with stars and score bar, combo
// praise, and the board callbacks that feed them.
#include "level/BaseGameLayer.h"

#include "board/GameManage.h"
#include "board/GameTile.h"
#include "foundation/SkeletonAnimationEx.h"
#include "foundation/SoundPlayer.h"
#include "level/LevelScore.h"
#include "level/ftue/FTUEManager.h"
#include "level/LevelUi.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/TextAtlas.h"

#include <algorithm>

using namespace engine;

namespace {

// One tag for all praises, so a new one can find and replace the last.
constexpr int kPraiseTag = 8899;

// Names of two animations in one skeleton: `start` plays once, then `loop` repeats.
struct Warning {
    const char* start;
    const char* loop;
};

// The warning of 1 to 5 moves left; 4 and 5 only before any relive.
const Warning* warningFor(int steps, int reliveCount) {
    static const Warning warnings[] = {{"1_start", "1_loop"}, {"2_start", "2_loop"}, {"3_start", "3_loop"},
                                       {"4_start", "4_loop"}, {"5_start", "5_loop"}};
    if (steps < 1 || steps > 5) return nullptr;
    if (steps >= 4 && reliveCount != 0) return nullptr;
    return &warnings[steps - 1];
}

// `word` is an animation name and is passed on unchanged, so its spelling and case matter. `voice`
// may be null for a praise without its own sound.
struct Praise {
    const char* word;
    const char* voice;
};

// The praise of a finished cascade by its combo, or null.
const Praise* praiseFor(int combo) {
    static const Praise nice{"nice", nullptr}, good{"good", "sounds/SFX/game_well_play.mp3"},
        perfect{"perfect", "sounds/SFX/game_great.mp3"}, excellent{"Excellent", "sounds/SFX/delicious.mp3"};
    // From 9 up the praise stays the same; 4, 6 and 8 fall through to null.
    if (combo >= 9) return &excellent;
    switch (combo) {
    case 3: return &nice;
    case 5: return &good;
    case 7: return &perfect;
    default: return nullptr;
    }
}

} // namespace

// Counts the move at once but leaves its consequences to onUpdate, through _levelState and
// _stepRefresh. The cascade of the last move can therefore still win the level before the
// out-of-moves step runs.
void BaseGameLayer::onMoveStep() {
    _touchFlag = -1;
    --_steps;
    LevelUi::setText(_movesLabel, std::to_string(_steps));
    if (getSteps() < 1) _levelState = -1;
    _stepRefresh = true;
    ++_usedSteps;

    if (_steps <= 5) {
        audio_stepless();
        // Removed even when no new warning follows, so an old number does not stay on screen.
        removeChildByName("skOutMoveTip");
        if (const Warning* w = warningFor(_steps, _reliveCount)) {
            auto* tip = dynamic_cast<skeleton::SkeletonAnimation*>(SkeletonAnimationEx::getInstance()->create(
                "armatureSpin/outMove/bsxh.json", "armatureSpin/outMove/bsxh.atlas", 1));
            if (tip) {
                const std::string loop = w->loop;
                // The end of `start` on track 20 begins the loop on track 21. The track test keeps
                // an end event of the loop itself from starting it again.
                tip->setEndListener([tip, loop](skeleton::TrackEntry* entry) {
                    if (entry->getTrackIndex() != 21) tip->setAnimation(21, loop, true);
                });
                tip->setAnimation(20, w->start, false);
                tip->setPosition(80, 925);
                addChild(tip, 30, "skOutMoveTip");
            }
        }
    }

    // A guide step in progress ends with the move; only when none is running may levels 4 and 9
    // ask for theirs.
    if (FTUEManager::getInstance()->isDoingFTUE()) {
        FTUEManager::getInstance()->finishFTUE(false);
    } else if (levelNumber() == 4) {
        FTUEManager::getInstance()->showFTUE(200404, nullptr);
    } else if (levelNumber() == 9) {
        FTUEManager::getInstance()->showFTUE(200902, nullptr);
    }
}

// Queues the moves, and scheduleStep counts them in every 0.1 s so that the label runs up visibly.
// The label grows only when the queue was empty, so a second call during the count does not
// restart it.
void BaseGameLayer::addSteps(int n) {
    if (_pendingSteps == 0 && _movesLabel) {
        _movesLabel->stopAllActions();
        _movesLabel->runAction(ScaleTo::create(0.2f, 1.4f));
    }
    _pendingSteps += n;
    schedule([this](float dt) { scheduleStep(dt); }, 0.1f, "scheduleStep");
    removeChildByName("skOutMoveTip");
}

// Takes one move from the queue per tick. With 5 queued, five ticks raise _steps and the sixth
// stops the schedule and shrinks the label back.
void BaseGameLayer::scheduleStep(float) {
    if (_pendingSteps >= 1) {
        --_pendingSteps;
        ++_steps;
        LevelUi::setText(_movesLabel, std::to_string(_steps));
        return;
    }
    unschedule("scheduleStep");
    if (_movesLabel) _movesLabel->runAction(ScaleTo::create(0.2f, 1.0f));
}

void BaseGameLayer::setScore(int total) {
    LevelUi::setText(_scoreLabel, std::to_string(total));
    _score = total;
    const std::vector<int>& ranks = _level->getRank();
    // The previous star count goes in along with the new score, so _score must be set first and
    // _stars is replaced here.
    _stars = LevelScore::starsFor(_score, _stars, ranks);
    if (_hud) {
        if (auto* star = dynamic_cast<ui::ImageView*>(_hud->getChildByTag(5050 + _stars))) {
            // The new tag takes the star out of reach of the lookup above. At two stars, 5052
            // becomes 5062, and later score changes at two stars do not load the picture again.
            star->setTag(5060 + _stars);
            star->loadTexture("ui/game/game_xxliang.png");
        }
    }
    if (_scoreBar) _scoreBar->setRotation(LevelScore::barRotation(_score, _stars, ranks));
}

int BaseGameLayer::crashScoreOf(GameTile* tile) { return tile ? LevelScore::crashScore(tile->getNormalType()) : 0; }

// Scores every crashed tile first, then picks the effect: covers, surfaces and obstacles by type,
// plain fruits for a reason of 1 or more, and specials for reasons 1 and 3 alone.
void BaseGameLayer::onCrash(int reason, GameTile* tile) {
    if (!tile) return;
    setScore(_score + crashScoreOf(tile));
    const TileType& type = tile->getTileType();
    const Vec2 p = convertTileToLayerPos(tile->getPos());
    if (!type.isFruit()) {
        addCreashEleEffect(p, type);
        return;
    }
    const int variant = type.variantNumber();
    const int colour = type.number();
    if (variant == 1) {
        if (reason >= 1) addCreashEffect(p, 1, colour);
        return;
    }
    if (reason != 1 && reason != 3) return;
    // A cell recorded by onSwapEffectCrash has already had its joint effect, so its own is skipped
    // once and the entry is used up. Returning right after the erase keeps the invalid iterator
    // from being used.
    for (auto it = _combinedCells.begin(); it != _combinedCells.end(); ++it) {
        if (it->distance(tile->getPos()) < 0.01f) {
            _combinedCells.erase(it);
            return;
        }
    }
    addCreashEffect(p, variant, colour);
    // Sound ids start one lower than the variants: variant 2 plays 1.
    audio_eliminate_effect(variant - 1);
}

// Fruits are counted without adding score here, while "obstacle_14_01" pieces also bring their
// crash score. onUpdate sets the count back to 0.
void BaseGameLayer::onCollect(GameTile* tile, int) {
    if (!tile) return;
    if (tile->getTileType().isFruit()) {
        ++_collectedCount;
    } else if (tile->getNormalType().rfind("obstacle_14_01", 0) == 0) {
        ++_collectedCount;
        setScore(_score + crashScoreOf(tile));
    }
}

// After updateEliminate's reset the combo is -1, so the first shape makes it 0 and plays the
// eliminate sound only for type 0. From the second shape on it sounds for any type, with the
// number capped at 10.
void BaseGameLayer::onShapeCrash(int type, int size) {
    ++_combo;
    if (type > 0) audio_create_effect(type);
    if (_combo >= 1 || type == 0) audio_eliminate(std::min(_combo, 10));
    setScore(LevelScore::withShapeBonus(_score, type, size));
}

void BaseGameLayer::updateEliminate() {
    // A negative combo means no shape has crashed since the last settle. During the victory
    // animation the combo is left as it stands.
    if (_winAnimationStarted || _combo < 0) return;
    if (_combo >= 3 && _levelState == 0) {
        if (const Praise* praise = praiseFor(_combo)) {
            removeChildByTag(kPraiseTag);
            auto* word = dynamic_cast<skeleton::SkeletonAnimation*>(SkeletonAnimationEx::getInstance()->create(
                "armatureSpin/tishiyu_Export/tishiyu.json", "armatureSpin/tishiyu_Export/tishiyu.atlas", 1));
            if (word) {
                const std::string name = praise->word;
                addChild(word, 50, kPraiseTag);
                // Removed 0.01 s after it ends, by an action of its own so that a newer
                // praise that replaced it is never touched.
                word->setEndListener([word](skeleton::TrackEntry*) {
                    word->runAction(Sequence::create(DelayTime::create(0.01f), RemoveSelf::create(), nullptr));
                });
                word->setAnimation(0, name, false);
            }
            if (praise->voice) Zq_PLAY_EFFECT(praise->voice, false);
            // Combos 3, 5 and 7 give 1, 2 and 3, and 9 or more gives 4. A combo of 8 has no praise
            // and does not get here.
            audio_combo(_combo < 8 ? (_combo - 1) / 2 : 4);
        }
    }
    // Reset even when no praise was due, so the next cascade counts from its own first shape.
    _combo = -1;
}
