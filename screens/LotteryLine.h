// LotteryLine: one reel of the lottery. Idle it shows a random icon; action() spins it (the
// icon drops out, two blurred icons run down in a loop under a speed-line animation) and
// showReward() stops it on the prize's icon. A reel started with a delay waits that long
// before it spins, and waits as long again before it stops, so the three reels stop one
// after the other.
//
//   reel->action({ITEM_ID_HAMMER, 2}, 0.15f);   // spins 0.15 s from now
//   reel->showReward({ITEM_ID_HAMMER, 2});      // stops 0.15 s from now
#pragma once

#include "platform/engine/scene/Node.h"

#include <utility>

namespace engine {
class Sprite;
namespace skeleton {
class SkeletonAnimation;
}
} // namespace engine

class LotteryLine : public engine::Node {
public:
    using Prize = std::pair<int, int>; // item id, count

    static LotteryLine* create();
    bool init() override;
    const char* kind() const override { return "LotteryLine"; }

    void action(Prize prize, float delay);
    void showReward(Prize prize);

    // The icons a reel shows idle and as its second blurred row.
    static int randomIdleIcon();

    engine::Sprite* getIcon() const { return _icon; }
    bool isSpinning() const { return _blurA != nullptr; }
    float getStopDelay() const { return _stopDelay; }

private:
    LotteryLine() = default;

    engine::Sprite* _icon = nullptr;
    engine::Sprite* _blurA = nullptr;
    engine::Sprite* _blurB = nullptr;
    Prize _prize{0, 0};
    engine::skeleton::SkeletonAnimation* _speed = nullptr;
    float _stopDelay = 0;
};
