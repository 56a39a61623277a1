// The failed popup.
#include "level/GameFailedLayer.h"

#include "board/ObjectHelper.h"
#include "foundation/BaseLevelInfo.h"
#include "foundation/SkeletonAnimationEx.h"
#include "foundation/SoundPlayer.h"
#include "foundation/CParticleFactory.h"
#include "foundation/UITips.h"
#include "level/BaseGameLayer.h"
#include "level/Customer.h"
#include "level/LevelUi.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/TextAtlas.h"
#include "services/ad/ADManager.h"
#include "services/game/EventDataU.h"
#include "services/game/OffersHeler.h"

using namespace engine;

bool GameFailedLayer::init(BaseGameLayer* level) {
    if (!GameStateLayer::init(level, TYPE_FAILED)) return false;
    auto* armatures = editor::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo("armature/shousi_UI_tongyong/shousi_UI_tongyong.ExportJson");
    armatures->addArmatureFileInfo("armature/UI_shengli_shibai/UI_shengli_shibai.ExportJson");
    loadRoot("ui/Moxipop_Failed.csb");

    ui::Widget* again = LevelUi::onClick(_root, "Button_tryagain", [this](Ref* s) { onClickTryAgain(s); });
    ui::Widget* help = LevelUi::onClick(_root, "Button_gl", [this](Ref* s) { onClickHelp(s); });
    if (!OffersHeler::isSupportWxShare()) {
        if (help) help->setVisible(false);
        if (again) again->setPositionX(again->getPositionX() + 100);
    }
    LevelUi::onClick(_root, "Button_close", [this](Ref* s) { onClickClose(s); });

    const float h = Director::getInstance()->getWinSize().height;
    if (_root) {
        if (auto* glow = editor::Armature::create("shousi_UI_tongyong")) {
            glow->getAnimation()->play("anniu_guang");
            if (again) glow->setPosition(again->getPosition());
            _root->addChild(glow, 22);
        }
        if (auto* cloud = editor::Armature::create("UI_shengli_shibai")) {
            cloud->getAnimation()->play("UI_shibai_cat_wuyun");
            cloud->setPosition(307, h + 30);
            cloud->runAction(MoveTo::create(0.33f, Vec2(307, h - 55)));
            _root->addChild(cloud, 22);
        }
        if (CParticleFactory* factory = CParticleFactory::create("armature/UI_shengli_shibai/yuzhu/yuzhu3.plist")) {
            if (auto* rain = dynamic_cast<ParticleSystem*>(factory->createParticle())) {
                rain->setAutoRemoveOnFinish(true);
                rain->setPosition(307, h + 30);
                _root->addChild(rain, 21);
            }
        }
        if (auto* cat = editor::Armature::create("UI_shengli_shibai")) {
            cat->getAnimation()->play("UI_shibai_cat_yu");
            cat->setPosition(307, h - 350);
            _root->addChild(cat, -2);
        }
        if (Node* image = LevelUi::find<Node>(_root, "Image_28")) {
            image->setVisible(false);
            auto* fail = dynamic_cast<skeleton::SkeletonAnimation*>(
                SkeletonAnimationEx::getInstance()->create("armatureSpin/fail_Export/fail.json", "armatureSpin/fail_Export/fail.atlas", 1));
            if (fail) {
                fail->setAnimation(0, "loop", true);
                _root->addChild(fail, image->getLocalZOrder());
            }
        }
    }
    LevelUi::setText(_root, "LabelFontEnergy", "3");
    kelvo::ad::ADManager::openAd("level_fail", [](kelvo::ad::ADSourceItem*, int result) {
        if (result == 0) EventDataU::onEventShowAd("level_fail");
    });
    addCollectInfo();
    return true;
}

void GameFailedLayer::addCollectInfo() {
    Node* bg = LevelUi::find<Node>(_root, "Image_bg_collects");
    if (!bg || !_level || !_level->getLevelInfo()) return;
    bg->removeAllChildren();
    const float w = bg->getContentSize().width, h = bg->getContentSize().height;
    const int mode = _level->getLevelInfo()->getLevelModeType();

    if (mode == LEVEL_MODE_BOSS) {
        auto* boss = dynamic_cast<BossLevelInfo*>(_level->getLevelInfo());
        if (!boss) return;
        std::vector<std::string> items;
        for (const std::string& name : boss->getDamageTypes())
            if (ObjectHelper::objectTypeOfName(name).rfind("fruit", 0) != 0) items.push_back(name);
        const float slot = items.empty() ? 0 : w / items.size();
        for (size_t i = 0; i < items.size(); ++i) {
            if (Sprite* picture = ObjectHelper::getObjectSpByName(items[i])) {
                picture->setPosition(slot * 0.5f + slot * i, h / 2 + 18);
                bg->addChild(picture, 1);
            }
        }
        return;
    }
    if (mode != LEVEL_MODE_ORDER && mode != LEVEL_MODE_ICE_CANDY && mode != LEVEL_MODE_SNAKE) return;
    const std::vector<Customer*>& customers = _level->getCustomers();
    const float slot = customers.empty() ? 0 : w / customers.size();
    for (size_t i = 0; i < customers.size(); ++i) {
        const float x = slot * 0.5f + slot * i;
        if (Sprite* frame = Sprite::create("ui/yxjm/YXJM_szkuang.png")) {
            frame->setPosition(x, h / 2 - 46);
            bg->addChild(frame, 1);
        }
        if (auto* count = ui::TextAtlas::create("/" + std::to_string(customers[i]->getCounts()),
                                                 "ui/wz/SZ_shuliang.png", 30, 38, "/")) {
            count->setScale(0.6f);
            count->setPosition(x, h / 2 - 44);
            bg->addChild(count, 2);
        }
        if (Sprite* picture = ObjectHelper::getObjectSpByType(customers[i]->getTile().toString())) {
            picture->setPosition(x, h / 2 + 18);
            bg->addChild(picture, 1);
        }
    }
}

void GameFailedLayer::onClickTryAgain(Ref*) {
    audio_touch(0);
    EventDataU::onEvent(levelEvent(), "restart");
    if (_root) _root->runAction(UITips::getCloseAction());
    runAction(Sequence::create(DelayTime::create(0.37f), CallFunc::create([this] {
                                   if (_level) _level->restartLevel();
                               }),
                               RemoveSelf::create(), nullptr));
}

void GameFailedLayer::onClickHelp(Ref*) { audio_touch(0); }

void GameFailedLayer::onClickClose(Ref* sender) {
    audio_touch(0);
    const std::string event = levelEvent();
    if (_level) _level->backToMain(sender);
    EventDataU::onEvent(event, "fail_cancel");
}
