// RewardLayer: the card-flip reward with its buy-all offer. A panel of face-down cards
// ("Panel_card"), each worth a coin amount dealt when the cards turn; a hint with the
// price; once the cards are turned, a get button that buys charge offer 8.
//
//   auto* cards = new RewardLayer();
//   if (cards->init()) { cards->autorelease(); parent->addChild(cards, 33333); } else delete cards;
//
// The flow from a card's choice to the gem reveal (RewardGemLayer) and from the purchase to
// the gem shower (RewardBuyAllGemLayer) is not connected in this design: the card, close
// and buy-all hooks do nothing. chooseCard stands for the card hook where a holder wires
// the reveal by hand (the popup registry's "RewardGemLayer"). A card carries its amount as
// its user object (an IntegerRef).
//
// Dealing stops when the amounts or the delays run out, so a panel with more cards than
// values leaves the rest face down instead of drawing from an empty list.
#pragma once

#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Widget.h"

#include <memory>
#include <vector>

namespace engine {
namespace ui {
class ImageView;
class Text;
} // namespace ui
} // namespace engine

class RewardLayer : public engine::Layer {
public:
    // The card panel's child that hideLight removes.
    static constexpr int kLightTag = 1002;

    RewardLayer() = default;

    bool init() override;
    void onExit() override;
    const char* kind() const override { return "RewardLayer"; }

    // The hooks without effect in this design.
    void onClickCard(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void showBuyAllGemLayer();

    void onClickGet(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void turnOnCard(engine::ui::ImageView* card, int amount, float delay);
    void turnOffCard(engine::ui::ImageView* card);
    void turnOnAllCards();
    void displayFoward(float dt);
    void showLight(engine::ui::ImageView* card);
    void showOpen(engine::ui::ImageView* card);
    void showBack(engine::ui::ImageView* card);
    void hideLight();
    void rewardCoins(int n);

    // What the card hook would do: `card` (a card of the panel) becomes the chosen card and
    // is dealt its amount. False when the card is not one of the panel's or no amount is left.
    bool chooseCard(engine::ui::ImageView* card);

    // The cards of the panel, in child order.
    std::vector<engine::ui::ImageView*> getCards() const;
    engine::ui::ImageView* getChosenCard() const { return _chosenCard; }
    const std::vector<int>& getCardValues() const { return _cardValues; }
    const std::vector<float>& getDelays() const { return _delays; }
    engine::ui::Widget* getPanel() const { return _panel; }
    // The amount a card carries; 0 before it is dealt.
    static int valueOf(const engine::Node* card);

private:
    engine::ui::Widget* _panel = nullptr;
    engine::ui::ImageView* _chosenCard = nullptr;
    std::vector<int> _cardValues;
    engine::ui::Widget* _cardPanel = nullptr;
    std::vector<float> _delays;
    bool _bought = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
