// LeverPlayLayer: the pre-level popup the level map opens for an unlocked level: the level's
// number, its stars, its goal items, the energy price (3), play and close, and from level 11
// a free-item button that gives one random booster for the level in exchange for a rewarded
// video. Play spends 3 energy (with 2 or less it opens the energy shop and stays), flies an
// energy spark into the popup, covers the screen with the loading screen and, once loading
// is done, starts the level with the boosters granted here.
//
// Handlers no widget binds, ready to be wired: the share of the level and its best score,
// the late check of the free-item video, the pointing hand over play, and the Facebook
// buttons (the link is hidden on a login; the others do nothing).
//
//   if (auto* popup = LeverPlayLayer::create(level, false)) map->addChild(popup, 1, 102);
#pragma once

#include "foundation/UIBaseLayer.h"
#include "screens/LifeToken.h"

#include <map>

namespace engine {
class Node;
namespace ui {
class Button;
class Widget;
} // namespace ui
} // namespace engine

class LeverPlayLayer : public UIBaseLayer {
public:
    static constexpr int kEnergyPrice = 3;
    static constexpr int kFreeItemFromLevel = 11;

    static LeverPlayLayer* create(int level, bool flag);
    virtual bool init(int level, bool flag);
    void onExit() override;
    const char* kind() const override { return "LeverPlayLayer"; }

    void onClickPlay(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);
    void onClickVideoAd(engine::Ref* sender);

    // The steps of the start.
    void showSpark(engine::Node* node);
    void onReplceGameScene(engine::Ref* levelObject);
    void preloadStart(float dt);
    void startLevel();
    void successVideoAd();

    // Handlers and steps no widget binds and no code calls or schedules.
    void onClickWXShare(engine::Ref* sender);
    // Without a "before_item" video the free item goes and play is centred; then it stops
    // being scheduled (as "checkVideoAd").
    void checkVideoAd(float dt);
    void addHand(float dt);
    void successFBLogin();
    void onClickFBLink(engine::Ref*) {}
    void onClickFBShare(engine::Ref*) {}
    void onClickFBInvite(engine::Ref*) {}

    int getLevel() const { return _level; }
    const std::map<int, int>& getBoosters() const { return _boosters; }
    bool isFreeItemAllowed() const { return _freeItemAllowed; }
    engine::Node* getRoot() const { return _root; }

private:
    LeverPlayLayer() = default;
    void buildGoalItems(engine::ui::Widget* collects);
    void hideFreeItem();

    engine::Node* _title = nullptr;
    int _level = 0;
    bool _flag = false;
    engine::Node* _root = nullptr;
    engine::ui::Button* _playButton = nullptr;
    engine::Node* _playGlow = nullptr;
    engine::ui::Button* _freeItemButton = nullptr;
    bool _freeItemAllowed = false;
    std::map<int, int> _boosters;
    LifeToken _life;
};
