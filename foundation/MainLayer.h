// MainLayer: the base of every screen root (start screen, level map, side-mode map, level
// screen). The most recently constructed live screen root is the current screen
// (getInstance()): it receives the message loop's messages (handleMessage) and its
// one-second tick (mainLoop), which, once the screen has entered the stage, calls the
// screen's own secondChanged and counts down the energy regeneration and the two gift
// countdowns of the profile.
//
//   class HomeMain : public MainLayer { int Tag() override { return 1; } ... };
//   Director::getInstance()->replaceScene(MainLayer::createScene(home));
//
// A subclass's onEnter calls MainLayer::onEnter first. A screen root saves the profile and
// the level list when it is destroyed.
#pragma once

#include "foundation/ItemHelper.h"
#include "platform/engine/scene/Layer.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
}

class MainLayer : public engine::Layer {
public:
    MainLayer();
    ~MainLayer() override;

    // The current screen, null before the first screen root.
    static MainLayer* getInstance() { return m_pInstance; }

    // A new scene holding `layer` as its only child; the layer and the scene are tagged.
    static engine::Scene* createScene(engine::Node* layer, int tag);
    // The same with the screen's own Tag().
    static engine::Scene* createScene(MainLayer* layer);

    // The screen's kind: 1 start screen, 2 level map, 4 side-mode map, 0 any other.
    virtual int Tag() { return 0; }
    // A message of the message loop; nothing here.
    virtual void handleMessage(int kind, int first, int second, void* object);
    // The one-second tick.
    virtual void mainLoop(float elapsed);
    // The screen's own per-second work; nothing here.
    virtual void secondChanged(int seconds);

    void onEnter() override;

    // Runs the regeneration countdown while energy is below the profile's maximum.
    void startEnergyGetter();
    // Stops it and resets the countdown to the full period (600 s, 300 s for VIP).
    void stopEnergyGetter();

    // Saves the profile and ends the engine. From another thread it is handed to the main
    // thread first.
    static void endGame();

    // Opens the gift or shop popup of `slot` as a child of `parent` (z 33333, `tag`):
    // 1 newbie gift, 2 quick coin shop, 3 limited gift (unless bought), 4 video gift box
    // (when "gift_mfzs" has a video and today's limit allows one; else the card-flip
    // reward), 5 VIP gift (unless bought), 8 shop, 10 seasonal pack. 0, or -1 for any
    // other slot, which opens the shop. `extra` has no effect.
    static int addGiftByCtrlFlag(int slot, engine::Node* parent, int tag, int extra);

    // Goods (see Goods.h): rewards by item id, charge offers, coin spending, tool orders.
    static void getReward(E_ITEM_ID id, int count);
    static void giveRewardById(int id);
    void chargeByIndex(int id, std::function<void(int, std::string)> callback);
    void chargeSuccess(int id, int unused);
    int spendCoins(int amount);
    int orderByIndex(int index);
    int orderByIndex(int index, std::function<void()> callback);

    // The last charge id (goods and rewards).
    static int s_iChargeId;

protected:
    // Kept from the last charge on this screen; dropped with the screen.
    std::function<void(int, std::string)> m_chargeCallback;
    bool m_bEnergyGetter = false;
    bool m_bEntered = false;

private:
    static MainLayer* m_pInstance;
};
