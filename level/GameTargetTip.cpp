// The goal tip: its slide across the screen and its swallowing of touches.
#include "level/GameTargetTip.h"
#include "level/TouchBinding.h"

#include "foundation/UITips.h"
#include "platform/engine/ui/Layout.h"
#include "level/LevelUi.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/director/Director.h"

using namespace engine;

GameTargetTip* GameTargetTip::create(LevelModeType mode, int steps) {
    return initOrNull(new GameTargetTip(), [&](GameTargetTip* t) { return t->init(mode, steps); });
}

GameTargetTip::~GameTargetTip() { TouchBinding::stop(_touchListener); }

bool GameTargetTip::init(LevelModeType mode, int steps) {
    if (!UIBaseLayer::init()) return false;
    const float width = Director::getInstance()->getWinSize().width;
    Node* layout = UITips::loadCsbFile("ui/GameTargetTip.csb");
    Node* panel = nullptr;
    if (layout) {
        addChild(layout);
        const bool boss = mode == LEVEL_MODE_BOSS;
        panel = LevelUi::find<Node>(layout, boss ? "BgBoss" : "BgNormal");
        LevelUi::setVisible(layout, boss ? "BgNormal" : "BgBoss", false);
    }
    if (panel) {
        panel->setVisible(true);
        panel->setPosition(panel->getPosition() + Vec2(width, 0));
        LevelUi::setText(panel, "AtlasLabelStep", std::to_string(steps));
    }
    // The tip's life: in, still, out, then gone. Without a panel the tip still goes.
    Node* mover = panel ? panel : this;
    mover->runAction(Sequence::create(EaseExponentialOut::create(MoveBy::create(0.5f, Vec2(-width, 0))),
                                      DelayTime::create(1.0f),
                                      EaseExponentialIn::create(MoveBy::create(0.5f, Vec2(-width, 0))),
                                      CallFunc::create([this] { removeFromParent(); }), nullptr));
    return true;
}

void GameTargetTip::onEnter() {
    UIBaseLayer::onEnter();
    if (!_touchListener) _touchListener = TouchBinding::listen(this, this);
}

void GameTargetTip::onExit() {
    UIBaseLayer::onExit();
    TouchBinding::stop(_touchListener);
}

bool GameTargetTip::onTouchBegan(Touch*, Event*) { return true; }
