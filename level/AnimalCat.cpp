// The cat mascot's animations.
#include "level/AnimalCat.h"

#include "foundation/SkeletonAnimationEx.h"
#include "platform/engine/animation/SkeletonAnimation.h"

#include <cstdlib>

using namespace engine;

// Plays the cat's animations as a small state machine. setAnimation starts one on the cat and its
// shadow together and records it in _current. The complete listener set in init then reports each
// finished run to onAnimationEnd, which picks the follower, so idling continues without outside
// calls.
AnimalCat* AnimalCat::create(BaseLevelInfo* level, BaseGameLayer* layer) {
    return initOrNull(new AnimalCat(), [&](AnimalCat* c) { return c->init(level, layer); });
}

const char* AnimalCat::nameOf(CatSkeletonIdx index) {
    static const char* const names[] = {"attack", "lose", "stand1", "stand2_start", "stand2_end",
                                        "stand2", "last",  "last",   "win"};
    // The bounds test keeps the table lookup in range; both last and last2 map to "last".
    return index >= attack && index <= win ? names[index] : "";
}

bool AnimalCat::init(BaseLevelInfo* level, BaseGameLayer* layer) {
    if (!level || !Node::init()) return false;
    _level = level;
    _layer = layer;
    _skeleton = dynamic_cast<skeleton::SkeletonAnimation*>(SkeletonAnimationEx::getInstance()->create(
        "armatureSpin/cat/Man_Export/nanmao.json", "armatureSpin/cat/Man_Export/nanmao.atlas", 1));
    setContentSize(Size(210, 210));
    if (_skeleton) {
        _skeleton->setAnchorPoint(Vec2(0.5f, 0.5f));
        _skeleton->setContentSize(Size(210, 210));
        _skeleton->setPosition(210 / 2 + 90, 210 / 2);
        _skeleton->setCompleteListener([this](skeleton::TrackEntry* e) { onAnimationEnd(e); });
        addChild(_skeleton);
    }
    return true;
}

void AnimalCat::setAnimation(CatSkeletonIdx index, bool loop) {
    // The closing pose is final: a late collect or completion cannot replace it.
    if (_current == last || _current == last2) return;
    _current = index;
    for (skeleton::SkeletonAnimation* s : {_skeleton, _shadow}) {
        if (!s) continue;
        // Each animation has its own track, so the old one would keep playing beside the new one.
        s->clearTracks();
        s->setAnimation(index, nameOf(index), loop);
    }
}

void AnimalCat::setCollect() {
    if (_current != win) setAnimation(win, false);
}

void AnimalCat::onAnimationEnd(skeleton::TrackEntry* entry) {
    // Each completion of the current animation (every loop of a looping one).
    if (!entry || entry->getTrackIndex() != _current) return;
    switch (_current) {
    case stand1:
        // Each stand1 loop has a 10 in 100 chance of the detour stand2_start, stand2, stand2_end,
        // then stand1 again.
        if (lrand48() % 100 < 10) setAnimation(stand2_start, false);
        break;
    case attack:
    case stand2_end:
    case win: setAnimation(stand1, true); break;
    case stand2_start: setAnimation(stand2, false); break;
    case stand2: setAnimation(stand2_end, false); break;
    default: break;
    }
}
