// The reward popup: icons, counts, glow and burst, the grant on entering, the taps that close it.
#include "screens/UIRewardLayer.h"

#include "foundation/ConfigManage.h"
#include "foundation/MainLayer.h"
#include "foundation/UITips.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "screens/ScreenWidgets.h"

#include <utility>
#include <vector>

using namespace engine;

namespace {
constexpr float kItemsY = 584;
constexpr int kIconZ = 22, kGlowZ = 17, kBurstZ = 18, kCountZ = 22;
} // namespace

UIRewardLayer* UIRewardLayer::create(E_ITEM_ID id, int count) {
    return create(id, count, true);
}

UIRewardLayer* UIRewardLayer::create(E_ITEM_ID id, int count, bool grant) {
    return initOrNull(new UIRewardLayer(), [&](UIRewardLayer* l) { return l->init(id, count, grant); });
}

bool UIRewardLayer::init(E_ITEM_ID id, int count, bool grant) {
    if (!Layer::init()) return false;
    _itemId = id;
    _count = count;
    _root = UITips::loadCsbFile("ui/reward.csb");
    if (_root) addChild(_root);
    _grant = grant;
    Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 178), win.width, win.height), -1);
    setTouchMode(TouchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    return true;
}

void UIRewardLayer::onEnter() {
    Layer::onEnter();
    setTouchEnabled(true);
    if (_shown) return;
    _shown = true;
    if (_autoCloseDelay > 0)
        scheduleOnce([this](float) { removeFromParent(); }, _autoCloseDelay, "AutoClose");
    buildItems();
    if (_grant) MainLayer::getReward(_itemId, _count);
}

void UIRewardLayer::onExit() {
    if (_closeCallback) _closeCallback();
    Layer::onExit();
}

bool UIRewardLayer::onTouchBegan(Touch*, Event*) {
    return true;
}

void UIRewardLayer::onTouchEnded(Touch*, Event*) {
    if (getParent()) removeFromParent();
}

void UIRewardLayer::buildItems() {
    Node* holder = _root ? static_cast<Node*>(_root) : this;
    T_SHOPLB_DATA pack = ConfigManage::getInstance()->getShopLb()->getShopLbData(_itemId);
    std::vector<std::pair<int, int>> items;
    if (pack.getName().empty()) {
        items.emplace_back(_itemId, _count);
    } else {
        const std::vector<int>& ids = pack.getItemIds();
        const std::vector<int>& counts = pack.getCounts();
        for (size_t i = 0; i < ids.size(); ++i) items.emplace_back(ids[i], i < counts.size() ? counts[i] : 0);
    }
    const float n = static_cast<float>(items.size());
    const float spacing = items.size() == 2 ? 200.f : 150.f;
    const float firstX = Director::getInstance()->getWinSize().width / 2 - spacing * (n - 1) / 2;
    for (size_t i = 0; i < items.size(); ++i) {
        const Vec2 at(firstX + spacing * static_cast<float>(i), kItemsY);
        auto* icon = ui::ImageView::create();
        icon->loadTexture(_strSpIcon.empty() ? ScreenWidgets::toolPicture(items[i].first) : _strSpIcon);
        icon->setPosition(at);
        holder->addChild(icon, kIconZ);
        if (auto* glow = skeleton::SkeletonAnimation::createWithJsonFile("armatureSpin/jl/jl.json",
                                                                     "armatureSpin/jl/jl.atlas", 1)) {
            glow->setAnimation(20, "loop", true);
            glow->setPosition(at);
            holder->addChild(glow, kGlowZ);
        }
        if (auto* burst = ParticleSystemQuad::create("armatureSpin/jl/lizi/jl.plist")) {
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(at);
            holder->addChild(burst, kBurstZ);
        }
        if (items[i].second > 0) {
            auto* label = Label::createWithTTF("x" + std::to_string(items[i].second), "ui/DFGB_Y9_3.TTF", 35);
            label->enableOutline(Color4B(215, 122, 17, 255), 3);
            label->setPosition(at.x, at.y - 70);
            addChild(label, kCountZ);
        }
    }
}
