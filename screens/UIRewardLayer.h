// UIRewardLayer: the popup that shows what the player just won: each item's icon with its
// count over a glow and a particle burst. Created with the grant flag set, it also grants
// the goods (MainLayer::getReward) when it first enters the stage; a tap anywhere closes
// it, and it can close itself after a delay and tell its opener when it has gone.
//
//   auto* reward = UIRewardLayer::create(ITEM_ID_COIN, 10);      // grants 10 coins on entering
//   reward->_closeCallback = [] { ... };                        // when it leaves the stage
//   panel->addChild(reward, 22);
//
// A pack id (a row of "config/ShopGift.csv" with a name) shows the pack's contents.
#pragma once

#include "foundation/ItemHelper.h"
#include "platform/engine/scene/Layer.h"

#include <functional>
#include <string>

namespace engine {
namespace ui {
class Layout;
}
} // namespace engine

class UIRewardLayer : public engine::Layer {
public:
    static UIRewardLayer* create(E_ITEM_ID id, int count);
    static UIRewardLayer* create(E_ITEM_ID id, int count, bool grant);

    virtual bool init(E_ITEM_ID id, int count, bool grant);
    virtual std::string getStrSpDes() const { return _strSpDes; }
    virtual void setStrSpDes(const std::string& path) { _strSpDes = path; }
    virtual std::string getStrSpIcon() const { return _strSpIcon; }
    virtual void setStrSpIcon(const std::string& path) { _strSpIcon = path; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kind() const override { return "UIRewardLayer"; }

    E_ITEM_ID getItemId() const { return _itemId; }
    int getCount() const { return _count; }
    bool isGrant() const { return _grant; }

    // Seconds until the popup closes itself; 0: it waits for a tap.
    float _autoCloseDelay = 0;
    // Called each time the popup leaves the stage.
    std::function<void()> _closeCallback;

private:
    UIRewardLayer() = default;
    void buildItems();

    std::string _strSpDes;
    std::string _strSpIcon;
    E_ITEM_ID _itemId = ITEM_ID_BOMB;
    int _count = 0;
    bool _grant = true;
    engine::ui::Layout* _root = nullptr;
    // The goods are granted and the items built once, however often the popup enters the
    // stage (a popup moved to another parent enters again).
    bool _shown = false;
};
