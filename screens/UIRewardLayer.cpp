// The reward popup.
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
#include "screens/ScreenKit.h"

#include <utility>
#include <vector>

namespace {
// Builds and runs a modal popup around entering and leaving the stage. Creation stores the item,
// count and grant flag and lays the backdrop; the icons and the grant wait for onEnter, so an
// opener can set the icon path, delay and callback between create and addChild. A tap or the timer
// detaches the popup, and onExit then hands control to the opener's callback.
constexpr float kItemY = 584;
const char kAutoClose[] = "AutoClose";
} // namespace

UIRewardLayer* UIRewardLayer::create(E_ITEM_ID id, int count) {
    return create(id, count, true);
}

UIRewardLayer* UIRewardLayer::create(E_ITEM_ID id, int count, bool grant) {
    auto* layer = new UIRewardLayer();
    // A failed init is deleted directly, because autorelease has not been called yet.
    if (!layer->init(id, count, grant)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool UIRewardLayer::init(E_ITEM_ID id, int count, bool grant) {
    if (!Layer::init()) return false;
    _itemId = id;
    _count = count;
    _root = UITips::loadCsbFile("ui/reward.csb");
    if (_root) addChild(_root);
    _grant = grant;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // The dimming layer sits at z -1, behind the loaded layout, which is added at the default
    // order.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 178), win.width, win.height), -1);
    // Every touch is the popup's: nothing beneath it sees one.
    setTouchMode(TouchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void UIRewardLayer::onEnter() {
    Layer::onEnter();
    setTouchEnabled(true);
    // The delay is read on entering, so a value set later starts no timer; zero or less starts
    // none.
    if (_autoCloseDelay > 0) {
        scheduleOnce([this](float) { removeFromParent(); }, _autoCloseDelay, kAutoClose);
    }
    // The flag keeps a second entry from adding another set of icons over the first.
    if (!_built) {
        _built = true;
        buildItems();
    }
    // The goods are granted once: entering the stage again (a new parent) grants nothing.
    if (_grant && !_granted) {
        // Marked before the call, so the goods cannot be granted again if getReward leads back
        // here.
        _granted = true;
        MainLayer::getReward(_itemId, _count);
    }
}

void UIRewardLayer::onExit() {
    if (_closeCallback) {
        // The callback is moved out and the member cleared before it runs, so a callback that
        // causes another exit cannot fire twice.
        std::function<void()> callback = std::move(_closeCallback);
        _closeCallback = nullptr;
        callback();
    }
    Layer::onExit();
}

bool UIRewardLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    // Claiming the touch is what makes onTouchEnded arrive, where the popup closes.
    return true;
}

void UIRewardLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (getParent()) removeFromParent();
}

void UIRewardLayer::buildItems() {
    // A pack shows its contents; anything else is the one item with the popup's count.
    T_SHOPLB_DATA pack = ConfigManage::getInstance()->getShopLb()->getShopLbData(_itemId);
    std::vector<std::pair<int, int>> items;
    if (pack.getName().empty()) {
        items.emplace_back(_itemId, _count);
    } else {
        const std::vector<int>& ids = pack.getItemIds();
        const std::vector<int>& counts = pack.getCounts();
        // A pack with fewer counts than ids gives the surplus items a count of 0, which draws the
        // icon without a label.
        for (size_t i = 0; i < ids.size(); ++i) items.emplace_back(ids[i], i < counts.size() ? counts[i] : 0);
    }
    const size_t n = items.size();
    const float spacing = n == 2 ? 200.0f : 150.0f;
    const float width = engine::Director::getInstance()->getWinSize().width;
    // Centres the row: three items start at width / 2 - 150, two at width / 2 - 100, one at the
    // middle. The test for n > 0 keeps the unsigned n - 1 from wrapping on an empty pack.
    float x = width / 2 - spacing * static_cast<float>(n > 0 ? n - 1 : 0) / 2;
    engine::Node* root = _root ? _root : this;
    for (const auto& item : items) {
        const engine::Vec2 at(x, kItemY);
        const std::string icon =
            _strSpIcon.empty() ? "ui/tb/TB_tool" + std::to_string(item.first) + ".png" : _strSpIcon;
        auto* image = engine::ui::ImageView::create(icon);
        image->setPosition(at);
        // Icons at 22 lie over the burst at 18 and the glow at 17, whatever the order of adding.
        root->addChild(image, 22);

        if (auto* glow = ScreenKit::skeleton("armatureSpin/jl/jl", 20, "loop", true)) {
            glow->setPosition(at);
            root->addChild(glow, 17);
        }
        if (auto* burst = ScreenKit::particle("armatureSpin/jl/lizi/jl.plist")) {
            burst->setPosition(at);
            root->addChild(burst, 18);
        }
        if (item.second > 0) {
            auto* label = engine::Label::createWithTTF("x" + std::to_string(item.second), "ui/DFGB_Y9_3.TTF", 35);
            label->enableOutline(engine::Color4B(215, 122, 17, 255), 3);
            label->setPosition(at.x, at.y - 70);
            addChild(label, 22);
        }
        x += spacing;
    }
}
