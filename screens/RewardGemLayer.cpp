// The gem reveal of the card-flip reward (see the header).
#include "screens/RewardGemLayer.h"

#include "foundation/UITips.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/UIHelper.h"
#include "platform/engine/ui/Widget.h"
#include "screens/RewardLayer.h"
#include "services/game/OffersHeler.h"

using namespace engine;
using engine::editor::Armature;

// Shows the won gem count over a darkened screen, with a turning circle and an animated gem, until
// the player touches anywhere. The touch tells the card-flip panel that holds it to turn its other
// cards and then removes the reveal, so it has to be a direct child of that panel for the cards to
// turn.
bool RewardGemLayer::init(int count) {
    if (!Layer::init()) return false;
    editor::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/UI_zuanshi/UI_zuanshi.ExportJson");
    const Size win = Director::getInstance()->getWinSize();
    // At z -1 the dark sheet lies behind the panel, the gem and the count.
    addChild(LayerColor::create(Color4B(0, 0, 0, 229), win.width, win.height), -1);

    const int language = OffersHeler::getCurrentLanguage();
    const std::string layout = "GUI/Moxiplay_Reward_Gem_" + std::to_string(language) + ".json";
    // The panel and the gem are each optional: if one cannot be loaded, the count is still shown
    // and a touch still closes the reveal.
    if (ui::Widget* panel = editor::WidgetReader::getInstance()->widgetFromJsonFile(layout)) {
        addChild(panel);
        if (auto* circle = ui::Helper::seekWidgetByName(panel, "Image_Circle"))
            circle->runAction(RepeatForever::create(RotateBy::create(3.0f, 360)));
    }
    if (Armature* gem = Armature::create("UI_zuanshi")) {
        gem->getAnimation()->play("UI_zuanshi");
        gem->setPosition(win.width / 2, win.height / 2);
        gem->setScale(0.5f);
        gem->runAction(UITips::getOpenAction());
        addChild(gem, 22);
    }
    _countLabel = Label::createWithBMFont("GUI/fonts/fontShopCurrentGem.fnt", std::to_string(count));
    _countLabel->setPosition(457, 422);
    _countLabel->setScale(2.0f);
    // Language 0 has its own label place and a star before the number, so a count of 50 reads
    // "*50"; other languages show "50".
    if (language == 0) {
        _countLabel->setString("*" + std::to_string(count));
        _countLabel->setPosition(320, 470);
    }
    addChild(_countLabel, 33);

    setTouchMode(TouchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    return true;
}

void RewardGemLayer::onEnter() {
    Layer::onEnter();
    setTouchEnabled(true);
}

bool RewardGemLayer::onTouchBegan(Touch*, Event*) {
    // The reveal lives until this handler returns; its parent turns the other cards.
    retain();
    // The parent is asked for before the removal, which would clear it. It is tested again
    // afterwards, since turning the cards may already have taken the reveal away.
    if (auto* cards = dynamic_cast<RewardLayer*>(getParent())) cards->turnOnAllCards();
    if (getParent()) removeFromParent();
    // Balances the retain() above, but puts the release off until after the handler has returned.
    autorelease();
    return true;
}
