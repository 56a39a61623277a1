// The card-flip reward: its panel and values, the cards' turns and faces, and the buy-all
// offer (see the header).
#include "screens/RewardLayer.h"

#include "foundation/CUserInfo.h"
#include "foundation/GameConfig.h"
#include "foundation/MainLayer.h"
#include "foundation/Pn_Utils_Static.h"
#include "foundation/UITips.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/animation/OrbitCamera.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIHelper.h"
#include "screens/IntegerRef.h"
#include "screens/RewardGemLayer.h"
#include "services/game/OffersHeler.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using engine::editor::Armature;
using engine::editor::ArmatureDataManager;

namespace {

// Armature data that init registers under this path; turnOnAllCards creates both the glow and the
// hand from it by the name "shousi_UI_tongyong".
const char kHandFile[] = "armature/shousi_UI_tongyong/shousi_UI_tongyong.ExportJson";
// Charge offer behind the whole screen: init reads its price to pick the hint and the larger
// amounts, and onClickGet charges the same id. Both uses have to name one offer, or the price
// shown and the price paid part ways.
constexpr int kBuyAllOffer = 8;

// The layout's text with its first "%d" replaced by `value`: the text is data, never a
// printf format, so other specifiers stay as they are.
std::string fillNumber(std::string text, long long value) {
    // Only the first "%d" is filled: "Get %d" with 20 gives "Get 20". A text without one comes
    // back unchanged.
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
    return text;
}

// A turn of the card by 90 degrees about the vertical axis, from `angleZ`.
OrbitCamera* quarterTurn(float angleZ) {
    // The arguments after the 0.15 s are radius 1 with no change, start angle, 90 degrees of turn
    // and no tilt. From 0 the card ends edge-on; from 270 it comes round from edge-on to face the
    // player at 360.
    return OrbitCamera::create(0.15f, 1, 0, angleZ, 90, 0, 0);
}

} // namespace

// Builds the dimmed panel, then prepares the two pools, amounts and delays, that chooseCard and
// turnOnAllCards draw from. No card is dealt or turned here. It returns false without a panel, so
// later methods may use _panel once init has succeeded.
bool RewardLayer::init() {
    if (!Layer::init()) return false;
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kHandFile);
    const Size win = Director::getInstance()->getWinSize();
    // Order -1 keeps the dark sheet behind the panel, which is added at order 0.
    addChild(LayerColor::create(Color4B(0, 0, 0, 229), win.width, win.height), -1);

    const std::string layout = "GUI/Moxipop_Reward_" + std::to_string(OffersHeler::getCurrentLanguage()) + ".json";
    _panel = editor::WidgetReader::getInstance()->widgetFromJsonFile(layout);
    if (!_panel) return false;
    addChild(_panel);
    UITips::widgetRunOpenAction(_panel);

    if (auto* close = ui::Helper::seekWidgetByName(_panel, "Button_close"))
        close->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickClose(s, t); });
    // May be null if the layout has no such panel; getCards then returns an empty list, so no card
    // can be chosen or turned.
    _cardPanel = ui::Helper::seekWidgetByName(_panel, "Panel_card");
    auto* hint = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(_panel, "Label_hint"));

    // Five small amounts exist even without the offer. With it four more follow, making nine: one
    // for the chosen card and eight for the others, which matches the eight delays below.
    _cardValues = {1, 2, 3, 4, 10};
    if (const ChargeInfo* offer = GameConfig::sharedConfig()->getChargeInfoById(kBuyAllOffer)) {
        if (hint) {
            // The price is in hundredths, so an offer price of 2000 puts 20 in the hint. For
            // language 0 the next line then replaces the entire text with a price string.
            hint->setString(fillNumber(hint->getString(), offer->price / 100));
            if (OffersHeler::getCurrentLanguage() == 0) hint->setString(Pn_Utils_Static::getPriceStringByPrice(3000));
        }
        // The larger amounts depend on the price: at 2000 the pool becomes 1, 2, 3, 4, 10, 20, 30,
        // 60, 130; at another price it ends in 50, 80, 100, 150.
        const std::vector<int> more = offer->price == 2000 ? std::vector<int>{20, 30, 60, 130}
                                                            : std::vector<int>{50, 80, 100, 150};
        _cardValues.insert(_cardValues.end(), more.begin(), more.end());
    }

    for (ui::ImageView* card : getCards())
        card->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickCard(s, t); });
    // Start delays in steps of 0.03 s. Drawing them at random without putting them back makes the
    // cards turn in a scattered order, no two at the same moment.
    _delays = {0, 0.03f, 0.06f, 0.09f, 0.12f, 0.15f, 0.18f, 0.21f};
    return true;
}

void RewardLayer::onExit() {
    Layer::onExit();
}

// Built afresh from the panel's children at each call, so it follows changes in the panel.
// Children that are not image views are passed over.
std::vector<ui::ImageView*> RewardLayer::getCards() const {
    std::vector<ui::ImageView*> cards;
    if (!_cardPanel) return cards;
    for (Node* child : _cardPanel->getChildren())
        if (auto* card = dynamic_cast<ui::ImageView*>(child)) cards.push_back(card);
    return cards;
}

int RewardLayer::valueOf(const Node* card) {
    return IntegerRef::valueOf(card, 0);
}

void RewardLayer::onClickCard(Ref*, ui::Widget::TouchEventType) {}

void RewardLayer::onClickClose(Ref*, ui::Widget::TouchEventType) {}

void RewardLayer::showBuyAllGemLayer() {}

// Draws an amount at random, removes it from the pool and stores it on the card, but doesn't turn
// the card. Call it before turnOnAllCards, which skips the chosen card and shares out what is
// left, and before displayFoward, which reads the amount stored here.
bool RewardLayer::chooseCard(ui::ImageView* card) {
    const std::vector<ui::ImageView*> cards = getCards();
    if (!card || std::find(cards.begin(), cards.end(), card) == cards.end() || _cardValues.empty()) return false;
    // lrand48 is never negative, so the remainder is a valid index; the pool was found not to be
    // empty just above, which also keeps the divisor from being zero.
    const size_t index = static_cast<size_t>(lrand48()) % _cardValues.size();
    IntegerRef::attach(card, _cardValues[index]);
    _cardValues.erase(_cardValues.begin() + static_cast<long>(index));
    _chosenCard = card;
    return true;
}

// Deals each card but the chosen one a random amount and delay from what remains, starts its turn,
// and then brings up the get button with its glow and hand. With no chosen card the first eight
// cards use up the delays.
void RewardLayer::turnOnAllCards() {
    for (ui::ImageView* card : getCards()) {
        if (card == _chosenCard) continue;
        // Invariant: every amount and every delay is dealt at most once.
        if (_cardValues.empty() || _delays.empty()) break;
        const size_t value = static_cast<size_t>(lrand48()) % _cardValues.size();
        const int amount = _cardValues[value];
        // The amount is copied out before the erase, as the index names another entry afterwards.
        // The delay below is handled the same way.
        _cardValues.erase(_cardValues.begin() + static_cast<long>(value));
        const size_t slot = static_cast<size_t>(lrand48()) % _delays.size();
        const float delay = _delays[slot];
        _delays.erase(_delays.begin() + static_cast<long>(slot));
        turnOnCard(card, amount, delay);
    }

    if (auto* hint = ui::Helper::seekWidgetByName(_panel, "Image_hint")) hint->setVisible(false);
    // Looked up after the deal, so a layout without this button still gets its cards turned; it
    // just has no offer to show.
    auto* get = ui::Helper::seekWidgetByName(_panel, "Button_get");
    if (!get) return;
    get->setVisible(true);
    get->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickGet(s, t); });
    get->runAction(UITips::getNormalBtnAction(0.8f));
    if (Armature* glow = Armature::create("shousi_UI_tongyong")) {
        glow->getAnimation()->play("anniu_guang");
        glow->setPosition(get->getPosition());
        glow->setScale(0.8f);
        // The glow and the hand are children of the panel, not of the button, so they take the
        // button's position in panel coordinates and don't follow its pulsing scale.
        _panel->addChild(glow, 22);
    }
    if (Armature* hand = Armature::create("shousi_UI_tongyong")) {
        hand->getAnimation()->play("shouzhi");
        hand->setPosition(get->getPosition() + Vec2(104, -27));
        _panel->addChild(hand, 22);
    }
    if (OffersHeler::getCurrentLanguage() == 0) {
        Label* price = Label::createWithSystemFont(Pn_Utils_Static::getPriceStringByPrice(3000), "arial", 30,
                                                   Size::ZERO, TextHAlignment::CENTER, TextVAlignment::TOP);
        price->setColor(Color3B(168, 63, 10));
        price->setPosition(320, 180);
        _panel->addChild(price);
    }
}

// The amount is attached before the action starts because showOpen, run halfway through the turn,
// reads it back from the card.
void RewardLayer::turnOnCard(ui::ImageView* card, int amount, float delay) {
    if (!card) return;
    IntegerRef::attach(card, amount);
    // After its delay the card turns edge-on in 0.15 s, changes face while it can't be seen, and
    // comes round in another 0.15 s. With a delay of 0.06 s the new face appears at 0.21 s and the
    // turn ends at 0.36 s.
    card->runAction(Sequence::create(DelayTime::create(delay), quarterTurn(0),
                                     CallFunc::create([this, card] { showOpen(card); }), quarterTurn(270)));
}

// The same turn without a delay, swapping to the back. The card keeps its attached amount, so
// valueOf still answers for it face down.
void RewardLayer::turnOffCard(ui::ImageView* card) {
    if (!card) return;
    card->runAction(
        Sequence::create(quarterTurn(0), CallFunc::create([this, card] { showBack(card); }), quarterTurn(270)));
}

void RewardLayer::showOpen(ui::ImageView* card) {
    card->loadTexture("GUI/reward/reward_gem_bg.png");
    // Clearing the children first keeps a card opened twice from stacking a second spark, gem and
    // label.
    card->removeAllChildren();
    // Read after the new texture is loaded, so the children are centred on the face now showing.
    const Size size = card->getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    if (auto* spark = ui::ImageView::create("GUI/reward/reward_gem_spark.png")) {
        spark->setPosition(centre);
        spark->runAction(RepeatForever::create(RotateBy::create(4.0f, 360)));
        card->addChild(spark);
    }
    Label* amount = Label::createWithBMFont("GUI/fonts/fontShopCurrentGem.fnt", "*" + std::to_string(valueOf(card)));
    amount->setPosition(centre + Vec2(10, -35));
    amount->setScale(1.8f);
    // Order 33 draws the amount over the gem, though the gem is added later.
    card->addChild(amount, 33);
    if (auto* gem = ui::ImageView::create("GUI/store/gem.png")) {
        gem->setPosition(centre);
        gem->setScale(1.2f);
        card->addChild(gem);
    }
}

void RewardLayer::showBack(ui::ImageView* card) {
    card->loadTexture("GUI/reward/jinganniu.png");
    card->removeAllChildren();
}

// Lifts the chosen card above its neighbours in the card panel and opens the reveal with its
// amount. Without a chosen card nothing happens.
void RewardLayer::displayFoward(float) {
    if (!_chosenCard) return;
    _chosenCard->setLocalZOrder(100);
    showLight(_chosenCard);
}

void RewardLayer::showLight(ui::ImageView* card) {
    if (!card) return;
    auto* gems = new RewardGemLayer();
    // Until autorelease the layer belongs to this method alone, so a failed init has to delete it
    // here.
    if (!gems->init(valueOf(card))) {
        delete gems;
        return;
    }
    gems->autorelease();
    // The reveal reaches turnOnAllCards through its parent, so it must be a child of this layer.
    // Order 22 puts it over the panel.
    addChild(gems, 22);
}

void RewardLayer::hideLight() {
    if (_cardPanel)
        if (Node* light = _cardPanel->getChildByTag(kLightTag)) light->removeFromParent();
}

void RewardLayer::rewardCoins(int n) {
    CUserInfo::sharedUserInfo()->addCoins(n);
}

void RewardLayer::onClickGet(Ref*, ui::Widget::TouchEventType event) {
    // One purchase: the popup closes 0.37 s after it, and a tap meanwhile buys nothing.
    if (event != ui::Widget::TouchEventType::ENDED || _bought) return;
    MainLayer* screen = MainLayer::getInstance();
    if (!screen) {
        log("RewardLayer: no current screen to charge offer %d", kBuyAllOffer);
        return;
    }
    // The charge may answer after this layer is freed. The weak pointer expires together with
    // _alive, and the callback checks it before touching any member.
    std::weak_ptr<int> alive = _alive;
    screen->chargeByIndex(kBuyAllOffer, [this, alive](int code, std::string) {
        if (code != 1 || alive.expired()) return;
        // Set only when the charge succeeds with code 1, so a refused or cancelled purchase leaves
        // the button usable for another try.
        _bought = true;
        if (_panel) _panel->runAction(UITips::getCloseAction());
        // The panel plays its closing action while the layer waits 0.37 s. The hook runs before
        // RemoveSelf because it is called on this layer, which may be freed by the removal.
        runAction(Sequence::create(DelayTime::create(0.37f), CallFunc::create([this] { showBuyAllGemLayer(); }),
                                   RemoveSelf::create()));
    });
}
