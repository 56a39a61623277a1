// The gem shower: 40 gems on cardinal splines (see the header).
#include "screens/ShopGemLayer.h"

#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Sprite.h"

#include <cstdlib>

using namespace engine;

// Each gem waits for its turn and then follows a three-point path of its own. If the picture can't
// be loaded the loop stops but init still succeeds, so the holder gets a layer without gems.
bool ShopGemLayer::init() {
    if (!Layer::init()) return false;
    const Vec2 start(100, 300);
    const Vec2 end(100, 600);
    for (int i = 0; i < kGems; ++i) {
        Sprite* gem = Sprite::create("GUI/store/gem.png");
        if (!gem) return true;
        gem->setPosition(start);
        addChild(gem);
        const bool firstWave = i < kGems / 2;
        // Counts within the wave: gem 25 has order 5, so it starts after 0.5 s, together with gem
        // 5.
        const int order = firstWave ? i : i - kGems / 2;
        const float r1 = static_cast<float>(lrand48() % 30), r2 = static_cast<float>(lrand48() % 30);
        PointArray* path = PointArray::create(3);
        path->addControlPoint(gem->getPosition());
        // The middle point bends the path: x shifts by -80 to -51 in the first wave and by 50 to
        // 79 in the second.
        path->addControlPoint(gem->getPosition() + Vec2(firstWave ? r1 - 80 : r1 + 50, r2 + 50));
        path->addControlPoint(end);
        gem->runAction(Sequence::create(DelayTime::create(0.1f * static_cast<float>(order)),
                                        CardinalSplineTo::create(0.8f, path, 0)));
    }
    return true;
}
