// UIRewardLayer: the popup that shows what the player just won: each item's icon with its
// count over a glow and a particle burst. Created with the grant flag set it also grants the
// goods, through MainLayer::getReward, when it opens (once, however often it enters the
// stage). A tap anywhere closes it; it can close itself after a delay and tell its opener
// when it has gone.
//
//   auto* reward = UIRewardLayer::create(E_ITEM_ID(1), 10);   // 10 coins, granted on opening
//   reward->_autoCloseDelay = 5;
//   reward->_closeCallback = [this] { addLeverPlayLayer(); };
//   screen->addChild(reward, 22);
//
// A pack id of "config/ShopGift.csv" shows the pack's contents, each with its own count.
#pragma once

#include "foundation/ItemHelper.h"
#include "platform/engine/scene/Layer.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

class UIRewardLayer : public engine::Layer {
public:
    static UIRewardLayer* create(E_ITEM_ID id, int count);
    static UIRewardLayer* create(E_ITEM_ID id, int count, bool grant);
    virtual bool init(E_ITEM_ID id, int count, bool grant);

    // A description picture an opener may set; kept, nothing is drawn from it.
    virtual const std::string& getStrSpDes() const { return _strSpDes; }
    virtual void setStrSpDes(const std::string& path) { _strSpDes = path; }
    // When not empty, this picture replaces every item's icon.
    virtual const std::string& getStrSpIcon() const { return _strSpIcon; }
    virtual void setStrSpIcon(const std::string& path) { _strSpIcon = path; }

    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "UIRewardLayer"; }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Seconds until it closes by itself; 0: it stays until tapped.
    float _autoCloseDelay = 0;
    // Runs once, when the popup leaves the stage (tap, timer or its opener's removal).
    std::function<void()> _closeCallback;

    E_ITEM_ID getItemId() const { return _itemId; }
    int getCount() const { return _count; }
    bool isGrant() const { return _grant; }
    bool hasGranted() const { return _granted; }

protected:
    UIRewardLayer() = default;

private:
    void buildItems();

    std::string _strSpDes;
    std::string _strSpIcon;
    E_ITEM_ID _itemId = E_ITEM_ID(0);
    int _count = 0;
    bool _grant = true;
    bool _granted = false;
    bool _built = false;
    engine::Node* _root = nullptr;
};
