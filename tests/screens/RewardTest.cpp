// The card-flip reward, its gem reveal and the gem shower: the values dealt to the cards
// (each at most once, however many cards the panel has), the buy-all purchase, and the
// coins the shower adds.
#include "foundation/CUserInfo.h"
#include "foundation/Pn_Utils_Static.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIHelper.h"
#include "screens/RewardBuyAllGemLayer.h"
#include "screens/RewardGemLayer.h"
#include "screens/RewardLayer.h"
#include "tests/screens/PeripheryFixture.h"

#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

using namespace engine;

namespace {

class Cards : public periphery_test::PeripheryFixture {
protected:
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
    RewardLayer* openCards() {
        auto* cards = new RewardLayer();
        EXPECT_TRUE(cards->init());
        cards->autorelease();
        return open(cards, 33333);
    }
    static std::vector<int> dealt(RewardLayer* cards) {
        std::vector<int> values;
        for (ui::ImageView* card : cards->getCards())
            if (RewardLayer::valueOf(card) > 0) values.push_back(RewardLayer::valueOf(card));
        std::sort(values.begin(), values.end());
        return values;
    }
    static bool isSubsetOfTheValues(const std::vector<int>& values) {
        std::vector<int> pool = {1, 2, 3, 4, 10, 50, 80, 100, 150};
        for (int v : values) {
            auto it = std::find(pool.begin(), pool.end(), v);
            if (it == pool.end()) return false;
            pool.erase(it);
        }
        return true;
    }
    // The sample card panel with `count` cards (the sample has nine).
    void writeCardPanel(int count) {
        std::ifstream in(std::string(GAME_DATA_DIR) + "/GUI/Moxipop_Reward_0.json");
        Json::Value layout;
        ASSERT_TRUE(Json::Reader().parse(in, layout));
        std::function<Json::Value*(Json::Value&)> seek = [&](Json::Value& node) -> Json::Value* {
            if (node["name"].asString() == "Panel_card") return &node;
            if (!node.isMember("children")) return nullptr;
            for (Json::Value& child : node["children"])
                if (Json::Value* hit = seek(child)) return hit;
            return nullptr;
        };
        Json::Value* panel = seek(layout["root"]);
        ASSERT_NE(panel, nullptr);
        for (int k = 9; k < count; ++k) {
            Json::Value card = (*panel)["children"][0];
            card["name"] = "Image_card_" + std::to_string(k);
            (*panel)["children"].append(card);
        }
        files.write("GUI/Moxipop_Reward_0.json", Json::FastWriter().write(layout));
    }
};

TEST_F(Cards, ValuesAndHintOfTheBuyAllOffer) {
    RewardLayer* cards = openCards();
    // Offer 8 sells at 3000: the values of a price other than 2000.
    EXPECT_EQ(cards->getCardValues(), (std::vector<int>{1, 2, 3, 4, 10, 50, 80, 100, 150}));
    EXPECT_EQ(cards->getDelays().size(), 8u);
    auto* hint = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(cards, "Label_hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), Pn_Utils_Static::getPriceStringByPrice(3000));
    EXPECT_EQ(cards->getCards().size(), 9u);
    EXPECT_FALSE(ui::Helper::seekNodeByName(cards, "Button_get")->isVisible());
}

TEST_F(Cards, TurningAllCardsDealsEachValueAndDelayOnce) {
    srand48(11);
    RewardLayer* cards = openCards();
    cards->turnOnAllCards();
    // Nine cards but eight delays: eight are turned, the ninth stays face down.
    const std::vector<int> values = dealt(cards);
    EXPECT_EQ(values.size(), 8u);
    EXPECT_TRUE(isSubsetOfTheValues(values));
    EXPECT_EQ(cards->getCardValues().size(), 1u);
    EXPECT_TRUE(cards->getDelays().empty());
    EXPECT_TRUE(ui::Helper::seekNodeByName(cards, "Button_get")->isVisible());
    EXPECT_FALSE(ui::Helper::seekNodeByName(cards, "Image_hint")->isVisible());
    seconds(0.6); // the last delay and both quarter turns
    int faceUp = 0;
    for (ui::ImageView* card : cards->getCards()) {
        const bool up = card->getTextureFile() == "GUI/reward/reward_gem_bg.png";
        faceUp += up;
        if (!up) {
            EXPECT_EQ(RewardLayer::valueOf(card), 0);
            continue;
        }
        const Label* amount = nullptr;
        for (Node* child : card->getChildren())
            if (auto* l = dynamic_cast<Label*>(child)) amount = l;
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->getString(), "*" + std::to_string(RewardLayer::valueOf(card)));
    }
    EXPECT_EQ(faceUp, 8);
}

TEST_F(Cards, TheChosenCardAndTheOthersShareTheValues) {
    srand48(5);
    RewardLayer* cards = openCards();
    ASSERT_TRUE(cards->chooseCard(cards->getCards()[4]));
    cards->turnOnAllCards();
    EXPECT_EQ(dealt(cards), (std::vector<int>{1, 2, 3, 4, 10, 50, 80, 100, 150}));
    EXPECT_TRUE(cards->getCardValues().empty());
    EXPECT_TRUE(cards->getDelays().empty());
}

TEST_F(Cards, MoreCardsThanValuesAreLeftFaceDown) {
    writeCardPanel(14);
    srand48(3);
    RewardLayer* cards = openCards();
    ASSERT_EQ(cards->getCards().size(), 14u);
    // Chosen: one value gone, eight left and eight delays; five cards stay face down.
    ASSERT_TRUE(cards->chooseCard(cards->getCards()[0]));
    cards->turnOnAllCards();
    EXPECT_EQ(dealt(cards).size(), 9u);
    cards->turnOnAllCards(); // again: nothing left to deal
    EXPECT_EQ(dealt(cards).size(), 9u);
    EXPECT_TRUE(isSubsetOfTheValues(dealt(cards)));
}

TEST_F(Cards, GetBuysOfferEightOnceAndCloses) {
    setCoins(100);
    RewardLayer* cards = openCards();
    cards->retain();
    cards->turnOnAllCards();
    seconds(0.6);
    toasts.clear();
    ASSERT_TRUE(tapWidget(cards, "Button_get"));
    // Offer 8 itself gives no coins (its gems were to come with the shower, which this
    // design does not open): the no-ads flag only.
    EXPECT_EQ(user()->getCoins(), 100u);
    EXPECT_TRUE(user()->getIsNoAd());
    EXPECT_EQ(toasts.size(), 1u);
    tapWidget(cards, "Button_get");
    EXPECT_EQ(toasts.size(), 1u); // bought once
    EXPECT_EQ(findKind<RewardBuyAllGemLayer>(scene()), nullptr);
    seconds(0.4);
    EXPECT_EQ(cards->getParent(), nullptr);
    cards->release();
}

TEST_F(Cards, CardAndCloseHooksDoNothing) {
    RewardLayer* cards = openCards();
    ASSERT_TRUE(tapWidget(cards, "Button_close"));
    ASSERT_TRUE(tapWidget(cards->getCards()[0]));
    seconds(0.5);
    EXPECT_EQ(cards->getParent(), screen);
    EXPECT_EQ(cards->getChosenCard(), nullptr);
    EXPECT_EQ(findKind<RewardGemLayer>(cards), nullptr);
}

TEST_F(Cards, RevealShowsTheChosenAmountAndATapTurnsTheOthers) {
    RewardLayer* cards = openCards();
    ui::ImageView* chosen = cards->getCards()[2];
    ASSERT_TRUE(cards->chooseCard(chosen));
    cards->displayFoward(0);
    EXPECT_EQ(chosen->getLocalZOrder(), 100);
    auto* reveal = findKind<RewardGemLayer>(cards);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->getLocalZOrder(), 22);
    EXPECT_EQ(reveal->getCountLabel()->getString(), "*" + std::to_string(RewardLayer::valueOf(chosen)));
    frames(1);
    tap(Vec2(30, 30)); // anywhere
    frames(1);
    EXPECT_EQ(findKind<RewardGemLayer>(cards), nullptr);
    EXPECT_EQ(dealt(cards).size(), 9u);
    EXPECT_TRUE(ui::Helper::seekNodeByName(cards, "Button_get")->isVisible());
}

TEST_F(Cards, ShowerAddsTwentyPerArrivingGemToTheCurrentCoins) {
    setCoins(1000);
    auto* shower = new RewardBuyAllGemLayer();
    ASSERT_TRUE(shower->init());
    shower->autorelease();
    shower->retain();
    screen->addChild(shower, 33333);
    // Gem k arrives 0.6 + 0.07 k s after the start.
    seconds(0.65);
    EXPECT_EQ(user()->getCoins(), 1020u);
    // Coins earned meanwhile are kept.
    user()->addCoins(7);
    seconds(1.0);
    EXPECT_NE(shower->getParent(), nullptr);
    seconds(0.4); // past 1.97 s: the shower has gone before the last gem
    EXPECT_EQ(shower->getParent(), nullptr);
    EXPECT_EQ(user()->getCoins(), 1000u + 7u + 400u);
    seconds(0.2);
    EXPECT_EQ(user()->getCoins(), 1407u);
    shower->release();
}

} // namespace
