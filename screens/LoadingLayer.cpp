// The loading screen.
#include "screens/LoadingLayer.h"

#include "core/Log.h"
#include "foundation/CUserInfo.h"
#include "foundation/PRELOAD_RES.h"
#include "foundation/UITips.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/LoadingBar.h"
#include "screens/ScreenKit.h"
#include "services/ad/ADManager.h"

#include <algorithm>
#include <cmath>

namespace {
// Covers the screen while resources load and calls back when they are ready. A successful init
// builds the picture, the blinking dots and the bar; preloadGame then stores the callback and
// starts a scheduled step that runs updatePercent with each frame's time. Each step asks the
// loader for its percentage, shows the smaller of that and the time percentage, and ends once both
// loading and the minimum time are complete. The dots run on their own repeating action and take
// no part in the progress.
const char kUpdateKey[] = "updateLoading";
const char kTipName[] = "loading_tip";
constexpr float kAnimationY = 560;
} // namespace

bool LoadingLayer::init() {
    if (!UIBaseLayer::init()) return false;
    engine::ui::Layout* root = UITips::loadCsbFile("ui/Moxipop_Loading_1.csb");
    if (!root) return false;
    addChild(root);

    // The animation is optional: without it the layer still loads, and updatePercent checks for
    // null before moving it. The dots and the bar are required, and init fails without them.
    _progress = ScreenKit::skeleton("armatureSpin/loading_Export/loading", 99, "loop", true);
    if (_progress) {
        _progress->setPosition(100, kAnimationY);
        addChild(_progress, 1);
    }

    if (engine::Node* tip = ScreenKit::findNode(root, "Image_ts")) tip->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        _dots[i] = ScreenKit::findNode(root, "ImgPoint" + std::to_string(i + 1));
        if (!_dots[i]) {
            kelvo::log2("Screens", "ui/Moxipop_Loading_1.csb: no ImgPoint%d", i + 1);
            return false;
        }
        // The dots start transparent because the first half of the cycle fades them in.
        _dots[i]->setOpacity(0);
    }
    runDots();

    _loadingBar = ScreenKit::find<engine::ui::LoadingBar>(root, "ProgressBar_loading");
    if (!_loadingBar) {
        kelvo::log2("Screens", "ui/Moxipop_Loading_1.csb: no ProgressBar_loading");
        return false;
    }
    _loadingBar->setPercent(0);

    // Opened last, once nothing in init can fail any more, so a layer that is not built opens no
    // ad.
    if (!CUserInfo::sharedUserInfo()->getIsNoAd()) kelvo::ad::ADManager::openAd("splash_banner");
    return true;
}

// A 0.6 s cycle, forever: the dots show one after another 0.1 s apart, then hide in
// reverse 0.3 s later.
void LoadingLayer::runDots() {
    using namespace engine;
    // Fading in takes dots 0, 1, 2 with delays of 0, 0.1 and 0.2 s; fading out takes 2, 1, 0 with
    // the same delays. Both fit inside the 0.3 s that follows each call, so the two halves do not
    // overlap.
    auto fade = [this](bool in) {
        for (int i = 0; i < 3; ++i) {
            Node* dot = _dots[in ? i : 2 - i];
            ActionInterval* change = in ? static_cast<ActionInterval*>(FadeIn::create(0.01f))
                                        : static_cast<ActionInterval*>(FadeOut::create(0.01f));
            dot->runAction(i == 0 ? change : Sequence::create(DelayTime::create(0.1f * i), change, nullptr));
        }
    };
    runAction(RepeatForever::create(Sequence::create(CallFunc::create([fade] { fade(true); }), DelayTime::create(0.3f),
                                                     CallFunc::create([fade] { fade(false); }),
                                                     DelayTime::create(0.3f), nullptr)));
}

void LoadingLayer::onExit() {
    UIBaseLayer::onExit();
}

void LoadingLayer::preloadGame(std::function<void()> done) {
    _done = std::move(done);
    schedule([this](float dt) { updatePercent(dt); }, kUpdateKey);
}

void LoadingLayer::updatePercent(float seconds) {
    _elapsed += seconds;
    // A hair over the quotient so that a frame that lands on a whole percent counts it.
    const int timePercent = std::min(100, static_cast<int>(std::floor(_elapsed / kMinimumSeconds * 100 + 1e-3f)));
    // Called once per step and kept in a variable, since the call itself does a piece of the
    // loading.
    const int loadPercent = _loadStep ? _loadStep() : gg_load_res();
    // At 0.65 s the time percentage is 50; with 80 percent loaded the bar shows 50 and the
    // animation stands at x = 100 + 50 * 420 / 100 = 310.
    const int shown = std::min(timePercent, loadPercent);
    if (_progress) _progress->setPosition(100 + static_cast<float>(shown * 420) / 100, kAnimationY);
    if (_loadingBar) _loadingBar->setPercent(static_cast<float>(shown));
    if (loadPercent > 99 && _elapsed >= kMinimumSeconds) {
        // Unscheduled before the callback runs, which may take this layer down; nothing after the
        // call touches a member.
        unschedule(kUpdateKey);
        if (_done) {
            std::function<void()> done = _done; // kept until the layer goes, called once
            _done = [] {};
            done();
        }
    }
}

void LoadingLayer::setTipSpriteFile(const std::string& path) {
    // The old tip goes first, so a path that gives no sprite leaves no tip at all.
    removeChildByName(kTipName);
    if (engine::Sprite* tip = engine::Sprite::create(path)) {
        tip->setPosition(321, 467);
        addChild(tip, 22, kTipName);
    }
}
