// The gem shower of the card-flip reward's buy-all offer (see the header).
#include "screens/RewardBuyAllGemLayer.h"

#include "foundation/CUserInfo.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Sprite.h"

#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {
// Scatters gems around the screen's centre and sends them one after another to a fixed point near
// the top, each paying its coins through showGemLabelEffect() as it lands. The payment is driven
// by the animation: a gem still flying when the layer removes itself pays nothing.
constexpr int kGems = 21;
}

bool RewardBuyAllGemLayer::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    for (int k = 0; k < kGems; ++k) {
        Sprite* gem = Sprite::create("GUI/store/gem.png");
        if (!gem) break;
        // The remainders spread the gems from -55 to 54 across, -25 to 24 up and down, and -20 to
        // 19 degrees of turn.
        const long r1 = lrand48(), r2 = lrand48(), r3 = lrand48();
        gem->setScale(1.6f);
        gem->setPosition(centre + Vec2(static_cast<float>(r1 % 110 - 55), static_cast<float>(r2 % 50 - 25)));
        gem->setRotation(static_cast<float>(r3 % 40 - 20));
        // Earlier gems lie on top, from z 21 down to 1, so the first to leave is the uppermost;
        // the glow, added at the default z, stays behind them.
        addChild(gem, 21 - k);
        // Gem k lands at 0.07k + 0.6 s: gem 0 at 0.6 s, gem 19 at 1.93 s. Changing these times or
        // the layer's 1.97 s changes how many coins are paid.
        gem->runAction(Sequence::create(
            DelayTime::create(0.07f * static_cast<float>(k)),
            Spawn::create(MoveTo::create(0.6f, Vec2(426, win.height - 30)), ScaleTo::create(0.5f, 1.0f),
                          RotateTo::create(0.6f, 0)),
            CallFunc::create([this] { showGemLabelEffect(); }), RemoveSelf::create()));
    }
    _shownCoins = static_cast<float>(CUserInfo::sharedUserInfo()->getCoins());
    _step = 20;
    runAction(Sequence::create(DelayTime::create(1.97f), RemoveSelf::create()));

    if (Sprite* glow = Sprite::create("GUI/reward/fangsx.png")) {
        glow->setPosition(centre);
        glow->runAction(RepeatForever::create(RotateBy::create(3.0f, 360)));
        addChild(glow);
    }
    setTouchMode(TouchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    return true;
}

void RewardBuyAllGemLayer::onEnter() {
    Layer::onEnter();
    setTouchEnabled(true);
}

void RewardBuyAllGemLayer::onExit() {
    Layer::onExit();
}

bool RewardBuyAllGemLayer::onTouchBegan(Touch*, Event*) {
    return true;
}

void RewardBuyAllGemLayer::showGemLabelEffect() {
    const float before = std::floor(_shownCoins);
    // Taking the difference of whole parts loses no fraction: a step of 0.5 from 10 would add 0,
    // then 1.
    _shownCoins += _step;
    // The step goes onto what the profile holds now, not onto the snapshot taken at the start.
    const int added = static_cast<int>(std::floor(_shownCoins) - before);
    if (added != 0) CUserInfo::sharedUserInfo()->addCoins(added);
}
