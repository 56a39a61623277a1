// The platform services' steps of the application's launch, filled when the library is
// loaded: the ad, social, share, statistics, cross-promotion and push starts, and the two
// callbacks the launch hands over that ignore what they get (coin grants reported by the
// ad side, push custom actions).
#include "foundation/LaunchSteps.h"
#include "services/ad/ADManager.h"
#include "services/push/PushManager.h"
#include "services/share/ShareManager.h"
#include "services/social/SocialManager.h"
#include "services/tj/DataTJManager.h"
#include "services/xyx/XYXManager.h"

namespace {

const bool registered = [] {
    LaunchSteps& steps = LaunchSteps::get();
    steps.adIgnoreAddGameCoin = [] {
        kelvo::ad::ADManager::setAddGameCoinCallback([](kelvo::ad::ADSourceItem*, int, int, std::string) {});
    };
    steps.adInit = [] { kelvo::ad::ADManager::init(); };
    steps.socialInit = [] { kelvo::social::SocialManager::init(); };
    steps.shareInit = [] { kelvo::share::ShareManager::init(); };
    steps.tjInit = [] { kelvo::tj::DataTJManager::init(); };
    steps.xyxInit = [] { kelvo::XYXManager::getInstance()->init(); };
    steps.pushInit = [] { kelvo::push::PushManager::init(); };
    steps.pushIgnoreCustomAction = [] {
        kelvo::push::PushManager::setCustomActionCallback([](std::unordered_map<std::string, std::string>) {});
    };
    return true;
}();

} // namespace
