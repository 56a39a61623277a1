// One reel of the lottery: idle, spinning, stopped on the prize.
#include "screens/LotteryLine.h"

#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/scene/Sprite.h"
#include "screens/ScreenWidgets.h"

#include <cstdlib>

using namespace engine;

namespace {
// Shows one reel as a child node per state: a sharp icon at rest, two blurred icons in a loop
// while it turns. action and showReward each run twice when there is a delay: the first pass only
// schedules the second, which does the work. _stopDelay carries the start delay over to the stop,
// so action must come before showReward. The icon and blur pointers are null whenever the reel no
// longer owns such a sprite.
constexpr int kIdleIcons[9] = {0, 1, 2, 4, 5, 7, 8, 9, 10};
constexpr int kTrack = 20;

std::string blurPicture(int itemId) {
    return "ui/lhj/D_TB_tool" + std::to_string(itemId) + ".png";
}

// A blurred icon running from `top` down to `bottom` every 0.1 s, forever.
Sprite* blur(int itemId, const Vec2& top, const Vec2& bottom) {
    Sprite* sprite = Sprite::create(blurPicture(itemId));
    // A missing picture gives an empty sprite instead of null, so the calls below and the callers
    // need no check.
    if (!sprite) sprite = Sprite::create();
    sprite->setScale(0.7f);
    sprite->setPosition(top);
    // Place puts the icon back at the top after each run; without it the second MoveTo would start
    // at its own goal and the icon would stand still.
    sprite->runAction(RepeatForever::create(Sequence::create(MoveTo::create(0.1f, bottom), Place::create(top))));
    return sprite;
}
} // namespace

int LotteryLine::randomIdleIcon() {
    // The 9 must match the length of kIdleIcons.
    return kIdleIcons[lrand48() % 9];
}

LotteryLine* LotteryLine::create() {
    return initOrNull(new LotteryLine(), [](LotteryLine* l) { return l->init(); });
}

bool LotteryLine::init() {
    _icon = Sprite::create(ScreenWidgets::toolPicture(randomIdleIcon()));
    if (!_icon) _icon = Sprite::create();
    _icon->setScale(0.7f);
    addChild(_icon, 1);
    _speed = skeleton::SkeletonAnimation::createWithJsonFile("armatureSpin/lhj/laohuji.json", "armatureSpin/lhj/laohuji.atlas", 1);
    if (_speed) {
        _speed->setVisible(false);
        addChild(_speed, 2);
    }
    return true;
}

void LotteryLine::action(Prize prize, float delay) {
    _prize = prize;
    if (delay > 0) {
        // Kept for showReward. The scheduled second pass comes with delay 0, skips this block and
        // leaves the value alone.
        _stopDelay = delay;
        scheduleOnce([this, prize](float) { action(prize, 0); }, delay, "LotteryLineStart");
        return;
    }
    if (_icon) {
        _icon->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(0, -100)), RemoveSelf::create()));
        // The old icon removes itself after its 0.1 s drop, so the pointer is given up now and
        // showReward cannot touch a sprite that is gone.
        _icon = nullptr;
    }
    if (_blurA) _blurA->removeFromParent();
    if (_blurB) _blurB->removeFromParent();
    _blurA = blur(prize.first, Vec2(0, 30), Vec2(0, -90));
    // Both rows run 120 units in 0.1 s, 40 apart, so they move at one speed. The first carries the
    // prize's picture, the second a random one.
    _blurB = blur(randomIdleIcon(), Vec2(0, 70), Vec2(0, -50));
    addChild(_blurA, 1);
    addChild(_blurB, 1);
    if (_speed) {
        _speed->setVisible(true);
        _speed->setAnimation(kTrack, "start_suduxian", true);
    }
}

void LotteryLine::showReward(Prize prize) {
    _prize = prize;
    if (_stopDelay > 0) {
        const float delay = _stopDelay;
        // Cleared before scheduling: the second pass enters this same method and would otherwise
        // wait again without end.
        _stopDelay = 0;
        scheduleOnce([this, prize](float) { showReward(prize); }, delay, "LotteryLineStop");
        return;
    }
    if (_speed) _speed->setVisible(false);
    // The icon a reel still shows (one stopped before it spun) makes way for the prize's.
    if (_icon) _icon->removeFromParent();
    _icon = Sprite::create(ScreenWidgets::toolPicture(prize.first));
    if (!_icon) _icon = Sprite::create();
    _icon->setScale(0.7f);
    // The prize's icon starts 100 above its place and slides down into it in 0.1 s.
    _icon->setPosition(0, 100);
    _icon->runAction(MoveTo::create(0.1f, Vec2(0, 0)));
    addChild(_icon, 1);
    if (_blurA) _blurA->removeFromParent();
    if (_blurB) _blurB->removeFromParent();
    // isSpinning reads _blurA, so clearing it marks the reel as stopped, and a later action does
    // not remove the old rows twice.
    _blurA = _blurB = nullptr;
}
