// AnimalCat: the cat mascot above the board. It stands and idles, cheers when a goal item
// is collected, keeps its "last" pose once the level is won and sulks when it is lost. Its
// shadow (a skeleton of its own, set by the level screen) plays the same animations.
//
//   AnimalCat* cat = AnimalCat::create(level, screen);
//   cat->setAnimation(AnimalCat::stand1, true);
#pragma once

#include "platform/engine/scene/Node.h"

class BaseGameLayer;
class BaseLevelInfo;

namespace engine {
namespace skeleton {
class SkeletonAnimation;
class TrackEntry;
} // namespace skeleton
} // namespace engine

class AnimalCat : public engine::Node {
public:
    // The cat's animations; each plays on the track of its index.
    enum CatSkeletonIdx { attack = 0, lose, stand1, stand2_start, stand2_end, stand2, last, last2, win };

    // Null without a record.
    static AnimalCat* create(BaseLevelInfo* level, BaseGameLayer* layer);
    virtual bool init(BaseLevelInfo* level, BaseGameLayer* layer);
    // Does nothing (the boss monster's counterpart counts moves).
    virtual void updateStep(int moves) { (void)moves; }

    // Ignored while "last" is current; otherwise both skeletons play `index`.
    void setAnimation(CatSkeletonIdx index, bool loop);
    void setWin() { setAnimation(last, true); }
    void setLose() { setAnimation(lose, true); }
    // Cheers once, unless it is cheering already.
    void setCollect();

    void setShadow(engine::skeleton::SkeletonAnimation* shadow) { _shadow = shadow; }
    engine::skeleton::SkeletonAnimation* getSkeleton() const { return _skeleton; }
    CatSkeletonIdx getCurrent() const { return _current; }
    static const char* nameOf(CatSkeletonIdx index);

    const char* kind() const override { return "AnimalCat"; }

private:
    AnimalCat() = default;
    // A completion of the cat's skeleton: what follows each animation.
    void onAnimationEnd(engine::skeleton::TrackEntry* entry);

    BaseGameLayer* _layer = nullptr;
    BaseLevelInfo* _level = nullptr;
    engine::skeleton::SkeletonAnimation* _skeleton = nullptr;
    // Set by the level screen; a sibling of the cat that lives as long as it.
    engine::skeleton::SkeletonAnimation* _shadow = nullptr;
    CatSkeletonIdx _current = stand1;
};
