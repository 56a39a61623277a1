// LoginLayer: the daily sign-in. A grid of the days of "config/GameLogin.csv", each with one
// item and its count; the player claims one day per local calendar day, always the next
// unclaimed day, and the reward popup shows and grants it. The count of claimed days
// ("LOGIN_COUNT_KEY", 0 to 30, then 0 again) picks the next day; the date of the last claim
// ("LastLoginRewardDate", "%04d%02d%02d") says whether today's claim is used. Both are
// stored at the claim.
//
//   auto* login = LoginLayer::create();
//   map->addChild(login, 555, 106);      // the map's automatic opening; the top bar: z 555
//
// A claim with no next reward (every listed day claimed) changes nothing.
#pragma once

#include "foundation/UIBaseLayer.h"

#include <vector>

namespace engine {
namespace ui {
class Layout;
}
} // namespace engine

class LoginLayer : public UIBaseLayer {
public:
    static LoginLayer* create();
    LoginLayer();

    bool init() override;
    const char* kind() const override { return "LoginLayer"; }

    // Builds the grid and binds the buttons; may run again on the same popup.
    void initUI();
    void onClickLogin(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);

    // True when today's date is the stored date of the last claim.
    static bool isClaimedToday();
    int getNextItemId() const { return _nextItemId; }
    int getNextCount() const { return _nextCount; }
    const std::vector<engine::Node*>& getCells() const { return _cells; }

private:
    engine::ui::Layout* _root = nullptr;
    int _nextItemId = -1;
    int _nextCount = -1;
    // The day cells of the grid now shown (children of the root).
    std::vector<engine::Node*> _cells;
};
