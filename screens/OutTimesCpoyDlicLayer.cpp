// The side mode's more-plays popup: a start bought with coins or given for a share.
#include "screens/OutTimesCpoyDlicLayer.h"

#include "core/Thread.h"
#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "foundation/Services.h"
#include "platform/engine/base/Log.h"
#include "screens/KeepAlive.h"
#include "screens/LeversCopyDlic.h"
#include "screens/ScreenWidgets.h"
#include "services/game/EventDataU.h"
#include "services/game/OffersHeler.h"
#include "services/share/ShareManager.h"

#include <memory>

using namespace engine;
using W = ScreenWidgets;

namespace {
// Offers one more side-mode start by two routes that both end in startOnCurrentScreen(). Buying is
// immediate: the coins are checked, taken, and the level is started. Sharing is a chain of
// callbacks: the text is fetched, the share is made, its result is moved to the main thread, and a
// short timer then starts the level. Each link that can arrive late carries a weak handle beside
// the raw pointer and tests it before using the popup.
constexpr int kStartCost = 30;
const char kShareDone[] = "share_func_qq";

void startOnCurrentScreen() {
    // The cast gives null when there is no current screen or it is not the side-mode map, and then
    // nothing is started.
    if (auto* copy = dynamic_cast<LeversCopyDlic*>(MainLayer::getInstance())) copy->loadLevers();
}
} // namespace

OutTimesCpoyDlicLayer* OutTimesCpoyDlicLayer::create() {
    return initOrNull(new OutTimesCpoyDlicLayer(), [](OutTimesCpoyDlicLayer* l) { return l->init(); });
}

bool OutTimesCpoyDlicLayer::init() {
    if (!initWithLayout("GUI/Moxipop_OutTimes_Copy_%d.json")) return false;
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    W::onClick(_root, "Btn_buy", [this](Ref* sender) { onClickBuy(sender); });
    W::onClick(_root, "Btn_share", [this](Ref* sender) { onClickShare(sender); });
    return true;
}

void OutTimesCpoyDlicLayer::onClickBuy(Ref*) {
    Services::get().callPlayEffect("sounds/tap.mp3");
    EventDataU::onEvent("tap_delicious", "buy");
    CUserInfo* user = CUserInfo::sharedUserInfo();
    // Exactly 30 coins are enough; with 29 the quick charge opens and nothing is deducted.
    if (user->getCoins() < static_cast<unsigned>(kStartCost)) {
        MainLayer::addGiftByCtrlFlag(2, this, 101, 0);
        return;
    }
    // Starting the level may change the screen under the popup, so it is held until the function
    // ends, and its parent is tested before the removal.
    KeepAlive hold(this);
    user->addCoins(-kStartCost);
    startOnCurrentScreen();
    if (getParent()) removeFromParent();
}

void OutTimesCpoyDlicLayer::onClickShare(Ref*) {
    Services::get().callPlayEffect("sounds/tap.mp3");
    EventDataU::onEvent("tap_delicious", "share");
    std::weak_ptr<int> alive = _life.handle();
    const int plays = CUserInfo::sharedUserInfo()->getCopyDlicPlayCount();
    // The share text comes from the share server on a worker; its reply is back on the main
    // thread here.
    OffersHeler::getWxShareInfo(plays, 0, [this, alive](kelvo::share::ShareInfo info) {
        // This test has to come first, because shareCallback() reads the popup's own _life.
        if (alive.expired()) return;
        kelvo::share::ShareManager::share(info, shareCallback());
    });
}

kelvo::share::ShareCallback OutTimesCpoyDlicLayer::shareCallback() {
    std::weak_ptr<int> alive = _life.handle();
    return [this, alive](kelvo::share::ShareRetCode code, std::string) {
        // Only the main thread touches the popup, and only while it is there.
        kelvo::Thread::runOnAppMainThread([this, alive, code] {
            if (!alive.expired()) onShareResult(code);
        });
    };
}

void OutTimesCpoyDlicLayer::onShareResult(int code) {
    if (code != kelvo::share::SHARE_RET_SUCCESS) return;
    // Clearing the pending timer restarts the wait: successes at 0 s and 0.1 s give one start, at
    // 0.3 s.
    unschedule(kShareDone);
    scheduleOnce([this](float dt) { shareSucceeded(dt); }, 0.2f, kShareDone);
}

void OutTimesCpoyDlicLayer::shareSucceeded(float) {
    KeepAlive hold(this);
    log("Share=Success==");
    if (getParent()) removeFromParent();
    startOnCurrentScreen();
    CUserInfo* user = CUserInfo::sharedUserInfo();
    // The share is used up here, not at the tap, so a failed or cancelled share costs nothing; the
    // new count is then saved.
    user->setCopyDlicShareCount(user->getCopyDlicShareCount() - 1);
    user->saveUserInfo();
}
